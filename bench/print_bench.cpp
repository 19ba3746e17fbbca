// How long the print button takes, against LibreOffice printing on its own.
//
// Run inside tests/print/with-scheduler.sh (bench/run-print-bench.sh does).
// The parent starts this executable again as a child several times; each
// child runs the program (modals edition, its document editions/modals/P1.doc)
// under the offscreen platform, presses Start, chooses a queue and "все", then
// presses Print a number of times. Two cases: the raw "capture" queue, whose
// paper sizes cannot be learnt (each page goes out as it is: an A4 job and an
// A3 job), and "paper-a4", which has no A3, with the question about the A3
// page answered "На двух листах A4" (the A4 job and the two cut sheets). The
// first press comes a second after the table is first drawn, as a quick
// user's would. A press is timed from the click
// on Button1 until Button1Click has returned, which happens once the print
// system has accepted the last job: the whole late-bound path, printer
// selection included, on CLOCK_MONOTONIC. The first press of a process also
// pays for the document's PDF export, so it is reported apart from the rest.
//
// The yardstick, in the same run: `soffice --headless --convert-to pdf` of the
// same .doc with a private profile (made warm by one unmeasured run first),
// followed by `lp -d capture` of the result; both spawned directly, no shell.
//
// usage: print_bench [--runs N] [--presses N] [--yardstick-runs N] [--work DIR]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <cups/cups.h>
#include <QTimer>

#include "app/ProgramBody.h"
#include "app/Startup.h"
#include "bench/Measure.h"
#include "main_window/Main.h"
#include "platform/forms/MessageBox.h"
#include "platform/wordprocessor/objects/OversizePrompt.h"
#include "platform/wordprocessor/view/PageView.h"
#include "start_dialog/StartDialog.h"

extern char** environ;
namespace fs = std::filesystem;

namespace {

using bench::nowNs;

double median(std::vector<double> values) { return bench::median(std::move(values), 0); }

// The first press comes this long after the table is first drawn: the time a
// quick user takes to choose a printer and the pages.
constexpr std::int64_t UserPauseNs = 1'000'000'000;

// The modal-verbs document has an A4 page and an A3 page: two jobs a press in
// either case.
constexpr int JobsPerPress = 2;

int queueJobs(const std::string& queue) {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    return count;
}

// Runs a program without a shell; returns its exit status, its output
// (stdout and stderr) going to `log`.
int spawnAndWait(const std::vector<std::string>& argv, const std::string& log, std::string* output = nullptr) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", args[0], std::strerror(rc));
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (output) {
        std::FILE* f = std::fopen(log.c_str(), "r");
        output->clear();
        if (f) {
            char chunk[4096];
            std::size_t n;
            while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
                output->append(chunk, n);
            std::fclose(f);
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// ---- child: the program, printing ---------------------------------------------

int runChild(int argc, char** argv, int presses, const std::string& queue) {
    app::Startup startup(argc, argv);
    // The question a page larger than the paper raises, answered as the
    // default button would.
    wordprocessor::setOversizePrompt(
        [](QWidget*, const wordprocessor::OversizeQuestion&) { return moravel::printing::Oversize::TwoSheets; });
    std::vector<double> pressMs;
    QStringList messages;
    int jobsBefore = 0, jobsAfter = 0;
    {
        app::ProgramBody body(startup.server());
        forms::SetMessageSink([&](const QString& text) { messages.append(text); });
        body.CreateForms();

        int step = 0;
        std::int64_t drawnAt = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (step == 0 && Form2->isVisible()) {
                step = 1;
                Form2->Button1->click();  // returns once the document is presented
                if (auto* view = Form1->findChild<wordprocessor::PageView*>())
                    QObject::connect(view, &wordprocessor::PageView::visibleAreaDrawn, [&] {
                        if (!drawnAt)
                            drawnAt = nowNs();
                    });
            } else if (step == 1 && drawnAt && nowNs() - drawnAt > UserPauseNs) {
                step = 2;
                Form1->ComboBox1->setCurrentIndex(Form1->ComboBox1->findText(QString::fromStdString(queue)));
                Form1->RadioGroup1->SetItemIndex(0);
                jobsBefore = queueJobs(queue);
                for (int i = 0; i < presses && messages.isEmpty(); ++i) {
                    const std::int64_t start = nowNs();
                    Form1->Button1->click();
                    pressMs.push_back((nowNs() - start) / 1e6);
                }
                jobsAfter = queueJobs(queue);
                Form1->close();
            }
        });
        poll.start(10);
        body.Run();
    }
    startup.finish(0);

    if (!messages.isEmpty()) {
        std::fprintf(stderr, "the program said: %s\n", messages.join(QStringLiteral(" | ")).toStdString().c_str());
        return 1;
    }
    if (jobsAfter - jobsBefore != presses * JobsPerPress) {
        std::fprintf(stderr, "%d presses on %s made %d jobs\n", presses, queue.c_str(), jobsAfter - jobsBefore);
        return 1;
    }
    std::printf("presses");
    for (double v : pressMs)
        std::printf(" %.3f", v);
    std::printf("\n");
    return 0;
}

// ---- parent ----------------------------------------------------------------------

struct Options {
    int runs = 3;
    int presses = 6;
    int yardstickRuns = 5;
    fs::path work;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0)
        return runChild(1, argv, std::atoi(argv[2]), argv[3]);

    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--runs")
            o.runs = std::max(1, std::atoi(argv[i + 1]));
        else if (key == "--presses")
            o.presses = std::max(2, std::atoi(argv[i + 1]));
        else if (key == "--yardstick-runs")
            o.yardstickRuns = std::max(1, std::atoi(argv[i + 1]));
        else if (key == "--work")
            o.work = argv[i + 1];
        else {
            std::fprintf(stderr, "unknown option %s\n", key.c_str());
            return 64;
        }
    }
    if (!std::getenv("MORAVEL_CAPTURE_DIR")) {
        std::fprintf(stderr, "run this inside tests/print/with-scheduler.sh (see bench/run-print-bench.sh)\n");
        return 2;
    }
    if (o.work.empty())
        o.work = fs::temp_directory_path() / "moravel-print-bench";
    fs::create_directories(o.work);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    const std::string self = fs::read_symlink("/proc/self/exe").string();
    struct Case {
        const char* name;
        const char* queue;
        std::vector<double> first, repeated;
    };
    std::vector<Case> cases{{"each page as it is (capture)", "capture", {}, {}},
                            {"A3 page on two A4 sheets (paper-a4)", "paper-a4", {}, {}}};
    for (Case& c : cases) {
        for (int r = 0; r < o.runs; ++r) {
            std::string out;
            const int status = spawnAndWait({self, "--child", std::to_string(o.presses), c.queue},
                                            (o.work / "child.log").string(), &out);
            std::istringstream lines(out);
            std::string line;
            std::vector<double> values;
            while (std::getline(lines, line)) {
                if (line.rfind("presses ", 0) != 0)
                    continue;
                std::istringstream fields(line.substr(8));
                for (double v; fields >> v;)
                    values.push_back(v);
            }
            if (status != 0 || values.size() != static_cast<std::size_t>(o.presses)) {
                std::fprintf(stderr, "%s, run %d failed (status %d):\n%s\n", c.name, r + 1, status, out.c_str());
                return 1;
            }
            std::printf("%s, run %d: first %.1f ms, then", c.name, r + 1, values[0]);
            for (std::size_t i = 1; i < values.size(); ++i)
                std::printf(" %.1f", values[i]);
            std::printf(" ms\n");
            c.first.push_back(values[0]);
            c.repeated.insert(c.repeated.end(), values.begin() + 1, values.end());
        }
    }

    // The yardstick: convert, then hand the PDF to the same queue.
    const fs::path profile = o.work / "soffice-profile";
    const fs::path outDir = o.work / "soffice-out";
    fs::create_directories(outDir);
    const std::string document = MORAVEL_BENCH_DOCUMENT;
    const fs::path pdf = outDir / (fs::path(document).stem().string() + ".pdf");
    const std::vector<std::string> convert{
        "soffice",       "--headless", "-env:UserInstallation=file://" + profile.string(),
        "--convert-to",  "pdf",        "--outdir",
        outDir.string(), document};
    const std::vector<std::string> print{"lp", "-d", "capture", "-t", "yardstick", pdf.string()};
    std::vector<double> yardstick;
    for (int r = 0; r <= o.yardstickRuns; ++r) {  // run 0 warms the profile
        fs::remove(pdf);
        const std::int64_t start = nowNs();
        const int converted = spawnAndWait(convert, (o.work / "soffice.log").string());
        const int printed = converted == 0 && fs::exists(pdf) ? spawnAndWait(print, (o.work / "lp.log").string()) : -1;
        const double elapsed = (nowNs() - start) / 1e6;
        if (converted != 0 || printed != 0) {
            std::fprintf(stderr, "yardstick run failed (soffice %d, lp %d); see %s\n", converted, printed,
                         o.work.c_str());
            return 1;
        }
        if (r == 0) {
            std::printf("yardstick warm-up: %.1f ms\n", elapsed);
            continue;
        }
        std::printf("yardstick run %d: %.1f ms\n", r, elapsed);
        yardstick.push_back(elapsed);
    }

    const double y = median(yardstick);
    std::printf("\ndocument: %s\n", document.c_str());
    for (const Case& c : cases) {
        std::printf("%s\n", c.name);
        std::printf("  first print     median %8.1f ms over %zu runs    ratio %.3f\n", median(c.first), c.first.size(),
                    median(c.first) / y);
        std::printf("  repeated prints median %8.1f ms over %zu presses ratio %.3f\n", median(c.repeated),
                    c.repeated.size(), median(c.repeated) / y);
    }
    std::printf("yardstick       median %8.1f ms over %zu runs (soffice --convert-to pdf + lp)\n", y, yardstick.size());
    std::printf("target: ratio <= 0.05\n");
    return 0;
}
