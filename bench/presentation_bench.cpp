// How long the user waits to see the document, and what that costs in memory.
//
// The parent process runs the real program body (app::Run, modals edition)
// several times, each time in a fresh child process of this executable under
// the offscreen platform, sharing one warm engine profile. Every child reports
// one line; the parent prints per-run values, medians, peak RSS, and compares
// the document's appearance with LibreOffice converting the same document to
// PDF on its own (soffice --headless --convert-to pdf, warm private profile).
//
// What a child measures, all on CLOCK_MONOTONIC:
//   dialog  spawn (the parent's timestamp just before posix_spawn) until the
//           start dialog's first paint has been handled: the first Paint event
//           that reaches Form2, plus a zero-timer so that the reading is taken
//           once the whole window (children included) has been painted and
//           flushed to the backing store.
//   paint   Start (just before Form2->Button1->click()) until the first paint
//           of the page view's viewport that covers part of the first page,
//           with everything in view rendered, has been handled, read the same
//           way (zero-timer after the event).
//   picture Start until the first paint of the page view that showed the
//           saved first view, read the same way. The warm-up child saves it,
//           so every Start at once in the shared cache finds one; a first run
//           (empty cache) has none and shows the live view only.
// Start is pressed a fixed delay after the dialog has been painted: 0 ms is a
// user who hits Enter at once, 1000 ms one who reads the dialog first, giving
// the engine that started in the background time to finish.
//   own     the first page's own paint time, the yardstick for Start after
//           1 s: the engine drawing what the view showed, page by page in one
//           call each, in a fresh process with the engine started and the
//           document loaded (as cold as the program's first paint), plus the
//           view's paint event that showed it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QTimer>

#include "app/Startup.h"
#include "bench/Measure.h"
#include "main_window/Main.h"
#include "platform/forms/MessageBox.h"
#include "platform/wordprocessor/engine/Engine.h"
#include "platform/wordprocessor/view/PageView.h"
#include "platform/wordprocessor/view/TileGrid.h"
#include "start_dialog/StartDialog.h"

extern char** environ;

namespace {

using bench::maxRssKiB;
using bench::ms;
using bench::nowNs;

double cpuMs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

constexpr const char* kChildVar = "MORAVEL_BENCH_CHILD";
constexpr const char* kSpawnVar = "MORAVEL_BENCH_SPAWN_NS";
constexpr const char* kDelayVar = "MORAVEL_BENCH_DELAY_MS";
// Diagnosis only: the engine is kept from starting, so that the start dialog's
// own cost can be told from the background start competing with it. The child
// then quits at the dialog instead of pressing Start.
constexpr const char* kNoEngineVar = "MORAVEL_BENCH_NO_ENGINE";
// Quit during the engine's start: once the dialog is painted (the engine has
// just been asked to start), the child quits with the Quit button ("button")
// or by SIGTERM to itself ("sigterm"); the parent times it until it is gone.
constexpr const char* kQuitVar = "MORAVEL_BENCH_QUIT";
// The first page's own paint time: a child that only starts the engine, loads
// the document and draws, in one call per page, what the view of an earlier
// child showed: "page:width:height:x:y:w:h;..." in that view's device pixels.
constexpr const char* kOwnPaintVar = "MORAVEL_BENCH_OWN_PAINT";
constexpr int kChildBoundSeconds = 120;

// ---------------------------------------------------------------- the child

namespace child {

// Taken while the executable's statics are built: the loader's share of start-up.
const std::int64_t staticInitNs = nowNs();

std::int64_t spawnNs = 0;
int delayMs = 0;
std::int64_t qappNs = 0;
std::int64_t form1ShowNs = 0;
std::int64_t form2ShowNs = 0;
std::int64_t dialogPaintNs = 0;
double dialogMainCpuMs = -1;     // CPU time of the main thread (loader included) until the dialog is painted
double dialogProcessCpuMs = -1;  // the same for every thread, the engine's start included
std::int64_t dialogDoneNs = 0;
std::int64_t startNs = 0;
std::int64_t clickReturnedNs = 0;
std::int64_t viewPaintNs = 0;
std::int64_t viewDoneNs = 0;
std::int64_t pictureDoneNs = 0;  // a saved first view shown, if one was
std::atomic<std::int64_t> engineReadyNs{0};
std::atomic<bool> finished{false};
std::thread engineWaiter;
int viewPaints = 0;
std::string viewShown = "none";  // what the view showed, as kOwnPaintVar takes it
QString messages;

void report(const char* error = nullptr) {
    const auto since = [](std::int64_t t) { return t ? ms(t - spawnNs) : -1.0; };
    std::printf(
        "BENCH delay_ms=%d dialog_ms=%.2f paint_ms=%.2f static_init_ms=%.2f qapp_ms=%.2f "
        "dialog_paint_begin_ms=%.2f engine_ready_ms=%.2f engine_start_ms=%.2f click_ms=%.2f "
        "after_click_ms=%.2f view_paint_handler_ms=%.2f view_paints_before=%d rss_kib=%ld form1_show_ms=%.2f "
        "form2_show_ms=%.2f dialog_main_cpu_ms=%.2f dialog_process_cpu_ms=%.2f view_shown=%s picture_ms=%.2f "
        "error=%s messages=%s\n",
        delayMs, dialogDoneNs ? ms(dialogDoneNs - spawnNs) : -1.0, viewDoneNs ? ms(viewDoneNs - startNs) : -1.0,
        since(staticInitNs), since(qappNs), since(dialogPaintNs), since(engineReadyNs.load()),
        wordprocessor::Engine::startMilliseconds(), clickReturnedNs ? ms(clickReturnedNs - startNs) : -1.0,
        viewPaintNs && clickReturnedNs ? ms(viewPaintNs - clickReturnedNs) : -1.0,
        viewDoneNs ? ms(viewDoneNs - viewPaintNs) : -1.0, viewPaints, maxRssKiB(), since(form1ShowNs),
        since(form2ShowNs), dialogMainCpuMs, dialogProcessCpuMs, viewShown.c_str(),
        pictureDoneNs ? ms(pictureDoneNs - startNs) : -1.0, error ? error : "none",
        messages.isEmpty() ? "none" : QString(messages).replace(u' ', u'_').toUtf8().constData());
    std::fflush(stdout);
}

// The device pixels of every page in view, in kOwnPaintVar's form.
std::string shownPages(const wordprocessor::PageView& view) {
    const double dpr = view.viewport()->devicePixelRatioF();
    std::string shown;
    for (int i = 0; i < view.pageCount(); ++i) {
        const QRect page = view.pageRectInViewport(i);
        const QRect visible = (page & view.viewport()->rect()).translated(-page.topLeft());
        if (visible.isEmpty())
            continue;
        const QRect device(
            QPoint(std::floor(visible.left() * dpr), std::floor(visible.top() * dpr)),
            QPoint(std::ceil((visible.right() + 1) * dpr) - 1, std::ceil((visible.bottom() + 1) * dpr) - 1));
        char part[128];
        std::snprintf(part, sizeof part, "%s%d:%d:%d:%d:%d:%d:%d", shown.empty() ? "" : ";", i,
                      static_cast<int>(std::lround(page.width() * dpr)),
                      static_cast<int>(std::lround(page.height() * dpr)), device.x(), device.y(), device.width(),
                      device.height());
        shown += part;
    }
    return shown.empty() ? "none" : shown;
}

// The kOwnPaintVar child: no window, only the engine drawing what `shown` names.
int runOwnPaint(const char* shown) {
    try {
        std::ifstream in(MORAVEL_BENCH_DOCUMENT, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::unique_ptr<wordprocessor::EngineDocument> document = wordprocessor::Engine::instance().load(bytes);
        double total = 0;
        std::istringstream pages(shown);
        for (std::string part; std::getline(pages, part, ';');) {
            int page = 0, pw = 0, ph = 0, x = 0, y = 0, w = 0, h = 0;
            if (std::sscanf(part.c_str(), "%d:%d:%d:%d:%d:%d:%d", &page, &pw, &ph, &x, &y, &w, &h) != 7)
                throw std::runtime_error("cannot read " + part);
            const wordprocessor::TileGrid grid(page, QSize(pw, ph), 1);
            const QRect twips = grid.twips(QRect(x, y, w, h), document->pageRect(page));
            const std::int64_t begin = nowNs();
            document->renderRegion(twips, QSize(w, h));
            total += ms(nowNs() - begin);
        }
        std::printf("BENCH-OWN own_paint_ms=%.2f\n", total);
        std::fflush(stdout);
        document.reset();
        wordprocessor::Engine::shutdown();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "own paint: %s\n", e.what());
        return 1;
    }
}

void pressStart() {
    startNs = nowNs();
    Form2->Button1->click();
    clickReturnedNs = nowNs();
}

class Watcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (!form1ShowNs && Form1 && watched == Form1)
                form1ShowNs = nowNs();
            if (!form2ShowNs && Form2 && watched == Form2)
                form2ShowNs = nowNs();
        }
        if (event->type() != QEvent::Paint)
            return false;
        if (!dialogPaintNs && Form2 && watched == Form2) {
            dialogPaintNs = nowNs();
            QTimer::singleShot(0, [] {
                dialogDoneNs = nowNs();
                dialogMainCpuMs = cpuMs(CLOCK_THREAD_CPUTIME_ID);
                dialogProcessCpuMs = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
                if (std::getenv(kNoEngineVar)) {
                    report();
                    finished = true;
                    Form2->Button2->click();
                    return;
                }
                if (const char* quit = std::getenv(kQuitVar)) {
                    // The warm-up was queued by the same paint; quit once it has run.
                    QTimer::singleShot(0, [quit] {
                        finished = true;
                        std::printf("BENCH-QUIT quit_ns=%lld engine_started=%d\n", static_cast<long long>(nowNs()),
                                    wordprocessor::Engine::startFinished() ? 1 : 0);
                        std::fflush(stdout);
                        if (std::strcmp(quit, "sigterm") == 0)
                            ::kill(::getpid(), SIGTERM);
                        else
                            Form2->Button2->click();
                    });
                    return;
                }
                // The program asks its engine to start once the dialog is on
                // screen; this thread only notes when it is ready, so that a
                // slow Start can be told from a slow engine. Asking earlier
                // would start the engine itself.
                engineWaiter = std::thread([] {
                    try {
                        wordprocessor::Engine::instance();
                    } catch (...) {
                    }
                    engineReadyNs = nowNs();
                });
                QTimer::singleShot(delayMs, pressStart);
            });
            return false;
        }
        if (startNs && !viewPaintNs) {
            auto* view = qobject_cast<wordprocessor::PageView*>(watched->parent());
            if (!view || view->viewport() != watched)
                return false;
            // Start at once with a saved view: the picture is on screen once
            // a paint has shown it, read the same way.
            if (!pictureDoneNs)
                QTimer::singleShot(0, view, [view] {
                    if (!pictureDoneNs && view->showingSavedView())
                        pictureDoneNs = nowNs();
                });
            const QRect first = view->pageRectInViewport(0);
            // The view renders off the user interface thread: its first
            // paints may show the pages before their text has come.
            if (!first.intersects(static_cast<QPaintEvent*>(event)->rect()) || !view->visibleAreaRendered()) {
                ++viewPaints;  // painted, but not yet with the document on it
                return false;
            }
            viewPaintNs = nowNs();
            viewShown = shownPages(*view);
            QTimer::singleShot(0, [] {
                viewDoneNs = nowNs();
                report();
                finished = true;
                Form1->close();
            });
        }
        return false;
    }
};

void onApplicationCreated() {
    if (!std::getenv(kChildVar))
        return;
    qappNs = nowNs();
    qApp->installEventFilter(new Watcher(qApp));
}

int run(int argc, char** argv) {
    spawnNs = std::strtoll(std::getenv(kSpawnVar) ? std::getenv(kSpawnVar) : "0", nullptr, 10);
    if (!spawnNs)
        spawnNs = staticInitNs;
    delayMs = std::atoi(std::getenv(kDelayVar) ? std::getenv(kDelayVar) : "0");
    // A message box would wait for a click nobody gives; its text is reported.
    forms::SetMessageSink([](const QString& text) { messages += text + u'|'; });
    std::thread([] {
        for (int i = 0; i < kChildBoundSeconds * 10 && !finished; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!finished) {
            report("timeout");
            std::_Exit(3);
        }
    }).detach();

    // A closed engine ignores the program's request to start it in the background.
    if (std::getenv(kNoEngineVar))
        wordprocessor::Engine::shutdown();
    const int code = app::Run(argc, argv);
    if (std::getenv(kQuitVar))
        return code;
    if (engineWaiter.joinable())
        engineWaiter.join();
    if (!finished)
        report("ended-before-first-page");
    // The peak after the engine closed, for the parent's record.
    std::printf("BENCH-EXIT code=%d rss_kib=%ld\n", code, maxRssKiB());
    std::fflush(stdout);
    return finished ? code : 2;
}

}  // namespace child

}  // namespace

static void benchApplicationCreated() { child::onApplicationCreated(); }
Q_COREAPP_STARTUP_FUNCTION(benchApplicationCreated)

namespace {

// --------------------------------------------------------------- the parent

struct Spawned {
    bool ok = false;
    int status = 0;
    double wallMs = 0;
    long maxRssKiB = 0;      // of the child and every descendant it waited for
    std::int64_t endNs = 0;  // when the child was gone, CLOCK_MONOTONIC
    std::string out;
};

// Runs `argv` without a shell, stdout captured, stderr to `errLog`.
Spawned spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv, const std::string& errLog,
              int boundSeconds) {
    Spawned result;
    int pipeFd[2];
    if (pipe2(pipeFd, O_CLOEXEC) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);

    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        const bool replaced = std::any_of(extraEnv.begin(), extraEnv.end(),
                                          [&](const std::string& x) { return x.substr(0, x.find('=')) == name; });
        if (!replaced)
            envStrings.push_back(entry);
    }
    envStrings.insert(envStrings.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp, args;
    for (std::string& s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStrings = argv;
    for (std::string& s : argStrings)
        args.push_back(s.data());
    args.push_back(nullptr);

    // The spawn timestamp goes in last, as close to the spawn as it can be.
    std::string spawnEntry = std::string(kSpawnVar) + "=";
    envp.insert(envp.end() - 1, nullptr);
    const std::int64_t begin = nowNs();
    spawnEntry += std::to_string(begin);
    envp[envp.size() - 2] = spawnEntry.data();
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFd[1]);
    if (rc != 0) {
        close(pipeFd[0]);
        std::fprintf(stderr, "cannot run %s: %s\n", args[0], std::strerror(rc));
        return result;
    }

    const std::int64_t deadline = begin + std::int64_t(boundSeconds) * 1'000'000'000;
    char buffer[4096];
    bool timedOut = false;
    for (;;) {
        pollfd p{pipeFd[0], POLLIN, 0};
        const int left = static_cast<int>(std::max<std::int64_t>(0, (deadline - nowNs()) / 1'000'000));
        const int n = poll(&p, 1, left);
        if (n == 0) {
            timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        const ssize_t got = read(pipeFd[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        result.out.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeFd[0]);
    rusage usage{};
    int status = 0;
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    result.endNs = nowNs();
    result.wallMs = ms(result.endNs - begin);
    result.status = status;
    result.maxRssKiB = usage.ru_maxrss;
    result.ok = !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

std::map<std::string, std::string> parseLine(const std::string& out, const std::string& tag) {
    std::map<std::string, std::string> values;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(tag + " ", 0) != 0)
            continue;
        std::istringstream fields(line.substr(tag.size() + 1));
        std::string field;
        while (fields >> field) {
            const auto eq = field.find('=');
            if (eq != std::string::npos)
                values[field.substr(0, eq)] = field.substr(eq + 1);
        }
    }
    return values;
}

double number(const std::map<std::string, std::string>& values, const std::string& key) {
    auto it = values.find(key);
    return it == values.end() ? -1.0 : std::atof(it->second.c_str());
}

double median(std::vector<double> v) { return bench::median(std::move(v), NAN); }

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

struct Options {
    int runs = 5;
    std::vector<int> delays{0, 1000};
    std::string document = MORAVEL_BENCH_DOCUMENT;
    std::string soffice = "soffice";
    std::string workDir;
    bool keep = false;
    bool noEngine = false;
    bool yardstick = true;
};

void usage() {
    std::fprintf(stderr,
                 "usage: presentation_bench [--runs N] [--delays MS,MS...] [--document P1.doc]\n"
                 "                          [--soffice PATH] [--work DIR] [--keep] [--no-engine] [--no-yardstick]\n"
                 "  --work DIR  reuse DIR for the warm profiles (kept); default: a fresh temporary folder\n"
                 "  --no-engine diagnosis: start dialog only, with the engine kept from starting\n"
                 "  --no-yardstick  leave out soffice --convert-to pdf (and the targets relative to it)\n");
}

std::optional<Options> parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc)
                return std::nullopt;
            return std::string(argv[++i]);
        };
        std::optional<std::string> v;
        if (a == "--no-engine") {
            o.noEngine = true;
            continue;
        }
        if (a == "--no-yardstick") {
            o.yardstick = false;
            continue;
        }
        if (a == "--keep") {
            o.keep = true;
            continue;
        }
        if (a == "--help" || a == "-h" || !(v = value()))
            return std::nullopt;
        if (a == "--runs")
            o.runs = std::max(1, std::atoi(v->c_str()));
        else if (a == "--delays") {
            o.delays.clear();
            std::istringstream in(*v);
            std::string part;
            while (std::getline(in, part, ','))
                o.delays.push_back(std::max(0, std::atoi(part.c_str())));
            if (o.delays.empty())
                return std::nullopt;
        } else if (a == "--document")
            o.document = *v;
        else if (a == "--soffice")
            o.soffice = *v;
        else if (a == "--work") {
            o.workDir = *v;
            o.keep = true;
        } else
            return std::nullopt;
    }
    return o;
}

struct ChildRun {
    bool ok = false;
    std::map<std::string, std::string> values;
    double peakMiB = 0;
    std::string failure;
};

ChildRun runChild(const std::string& self, const std::string& cache, int delay, const std::string& log,
                  bool noEngine = false) {
    ChildRun run;
    std::vector<std::string> env{std::string(kChildVar) + "=1", "QT_QPA_PLATFORM=offscreen", "XDG_CACHE_HOME=" + cache,
                                 std::string(kDelayVar) + "=" + std::to_string(delay)};
    if (noEngine)
        env.push_back(std::string(kNoEngineVar) + "=1");
    Spawned s = spawn({self}, env, log, kChildBoundSeconds + 30);
    run.values = parseLine(s.out, "BENCH");
    const auto exitValues = parseLine(s.out, "BENCH-EXIT");
    run.peakMiB =
        std::max({double(s.maxRssKiB), number(run.values, "rss_kib"), number(exitValues, "rss_kib")}) / 1024.0;
    const std::string error = run.values.count("error") ? run.values["error"] : "no-report";
    run.ok = s.ok && error == "none" && (noEngine || number(run.values, "paint_ms") >= 0);
    if (!run.ok)
        run.failure = "status " + std::to_string(s.status) + ", error " + error + ", messages " +
                      (run.values.count("messages") ? run.values["messages"] : "?") + " (stderr in " + log + ")";
    return run;
}

// The first page's own paint time for what `run` showed; negative on failure.
double runOwnPaint(const std::string& self, const std::string& cache, const ChildRun& run, const std::string& log) {
    const auto shown = run.values.find("view_shown");
    if (!run.ok || shown == run.values.end() || shown->second == "none")
        return -1;
    Spawned s = spawn({self}, {std::string(kOwnPaintVar) + "=" + shown->second, "XDG_CACHE_HOME=" + cache}, log,
                      kChildBoundSeconds);
    const double own = number(parseLine(s.out, "BENCH-OWN"), "own_paint_ms");
    return s.ok && own >= 0 ? own + number(run.values, "view_paint_handler_ms") : -1;
}

struct QuitRun {
    bool ok = false;
    double goneMs = 0;  // from the quit until the process was gone
    bool engineStarted = false;
};

// A child that quits as soon as its start dialog is painted, while the engine
// starts; `how` is "button" or "sigterm".
QuitRun runQuitChild(const std::string& self, const std::string& cache, const std::string& how,
                     const std::string& log) {
    Spawned s = spawn({self},
                      {std::string(kChildVar) + "=1", "QT_QPA_PLATFORM=offscreen", "XDG_CACHE_HOME=" + cache,
                       std::string(kQuitVar) + "=" + how},
                      log, kChildBoundSeconds + 30);
    const auto values = parseLine(s.out, "BENCH-QUIT");
    QuitRun run;
    const double quitNs = number(values, "quit_ns");
    run.ok = s.ok && quitNs > 0;
    run.goneMs = run.ok ? ms(s.endNs - static_cast<std::int64_t>(quitNs)) : -1;
    run.engineStarted = number(values, "engine_started") == 1;
    return run;
}

struct SofficeRun {
    bool ok = false;
    double ms = 0;
    double peakMiB = 0;
};

SofficeRun runSoffice(const Options& o, const std::string& work, const std::string& log) {
    const std::string outDir = work + "/pdf";
    std::filesystem::create_directories(outDir);
    const std::string pdf = outDir + "/" + std::filesystem::path(o.document).stem().string() + ".pdf";
    std::filesystem::remove(pdf);
    Spawned s = spawn({o.soffice, "-env:UserInstallation=file://" + work + "/soffice-profile", "--headless",
                       "--norestore", "--convert-to", "pdf", "--outdir", outDir, o.document},
                      {}, log, 180);
    SofficeRun run;
    std::error_code ec;
    run.ok = s.ok && std::filesystem::file_size(pdf, ec) > 0 && !ec;
    run.ms = s.wallMs;
    run.peakMiB = s.maxRssKiB / 1024.0;
    return run;
}

const char* verdict(bool pass) { return pass ? "PASS" : "MISS"; }

int runParent(int argc, char** argv) {
    std::optional<Options> parsed = parseOptions(argc, argv);
    if (!parsed) {
        usage();
        return 64;
    }
    Options o = *parsed;
    o.document = std::filesystem::absolute(o.document).string();
    if (!std::filesystem::is_regular_file(o.document)) {
        std::fprintf(stderr, "no document at %s\n", o.document.c_str());
        return 66;
    }
    std::string work = o.workDir;
    if (work.empty()) {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/presentation-bench-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            return 73;
        }
        work = pattern;
    }
    work = std::filesystem::absolute(work).string();
    std::filesystem::create_directories(work);
    const std::string cache = work + "/cache";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string childLog = work + "/child-stderr.log";
    const std::string sofficeLog = work + "/soffice-stderr.log";

    std::printf("presentation_bench: %d runs per delay, document %s\n", o.runs, o.document.c_str());
    std::printf("work folder %s; load average at start %s; %u cores\n", work.c_str(), loadAverage().c_str(),
                std::thread::hardware_concurrency());

    if (o.noEngine) {
        runChild(self, cache, 0, childLog, true);  // the font and plugin caches warm
        std::vector<double> a, mainCpu;
        for (int i = 0; i < o.runs; ++i) {
            ChildRun r = runChild(self, cache, 0, childLog, true);
            if (!r.ok) {
                std::printf("%-4d failed: %s\n", i + 1, r.failure.c_str());
                continue;
            }
            const auto& v = r.values;
            a.push_back(number(v, "dialog_ms"));
            mainCpu.push_back(number(v, "dialog_main_cpu_ms"));
            std::printf(
                "%-4d without engine: (a) %.1f ms; loader %.1f, QApplication %.1f, Form1 shown %.1f, dialog "
                "paint begins %.1f; main thread CPU %.1f ms; RSS %.1f MiB\n",
                i + 1, number(v, "dialog_ms"), number(v, "static_init_ms"), number(v, "qapp_ms"),
                number(v, "form1_show_ms"), number(v, "dialog_paint_begin_ms"), number(v, "dialog_main_cpu_ms"),
                r.peakMiB);
        }
        std::printf("load average at end %s\nwithout engine: (a) median %.1f ms, main thread CPU median %.1f ms\n",
                    loadAverage().c_str(), median(a), median(mainCpu));
        if (!o.keep) {
            std::error_code ignored;
            std::filesystem::remove_all(work, ignored);
        }
        return 0;
    }

    // Both profiles warm before anything counts.
    std::printf("warming the engine profile and the soffice profile...\n");
    std::fflush(stdout);
    ChildRun warm = runChild(self, cache, 0, childLog);
    if (!warm.ok) {
        std::printf("the program did not show the document: %s\n", warm.failure.c_str());
        return 1;
    }
    if (o.yardstick && !runSoffice(o, work, sofficeLog).ok) {
        std::printf("soffice did not convert the document (stderr in %s)\n", sofficeLog.c_str());
        return 1;
    }

    std::map<int, std::vector<ChildRun>> byDelay;
    std::vector<ChildRun> firstRuns;
    std::map<std::string, std::vector<QuitRun>> quits;
    std::vector<SofficeRun> yardstick;
    std::vector<double> ownPaints;  // the first page's own paint time, after each Start after 1 s
    std::printf("\n%-4s %-6s %9s %9s | %8s %8s %8s %8s %8s %8s %8s | %7s\n", "run", "delay", "(a)dlg", "(b)paint",
                "loader", "qapp", "engRdy", "engStrt", "click", "toPaint", "paintEv", "RSS MiB");
    std::fflush(stdout);
    // Interleaved, so that a change in the machine's load falls on every series alike.
    for (int i = 0; i < o.runs; ++i) {
        for (int delay : o.delays) {
            ChildRun r = runChild(self, cache, delay, childLog);
            if (!r.ok) {
                std::printf("%-4d %-6d failed: %s\n", i + 1, delay, r.failure.c_str());
            } else {
                const auto& v = r.values;
                std::printf("%-4d %-6d %9.1f %9.1f | %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f | %7.1f\n", i + 1, delay,
                            number(v, "dialog_ms"), number(v, "paint_ms"), number(v, "static_init_ms"),
                            number(v, "qapp_ms"), number(v, "engine_ready_ms"), number(v, "engine_start_ms"),
                            number(v, "click_ms"), number(v, "after_click_ms"), number(v, "view_paint_handler_ms"),
                            r.peakMiB);
                std::printf(
                    "     (a) in detail: Form1 shown %.1f, Form2 shown %.1f, dialog paint begins %.1f ms after "
                    "spawn; CPU until then: main thread %.1f ms, all threads %.1f ms\n",
                    number(v, "form1_show_ms"), number(v, "form2_show_ms"), number(v, "dialog_paint_begin_ms"),
                    number(v, "dialog_main_cpu_ms"), number(v, "dialog_process_cpu_ms"));
            }
            if (delay == 1000) {
                const double own = runOwnPaint(self, cache, r, childLog);
                std::printf("     the first page's own paint: %.1f ms%s\n", own, own < 0 ? " FAILED" : "");
                ownPaints.push_back(own);
            }
            std::fflush(stdout);
            byDelay[delay].push_back(std::move(r));
        }
        // A new user: an empty cache, Start at once.
        const std::string firstCache = work + "/first-run-" + std::to_string(i + 1);
        ChildRun first = runChild(self, firstCache, 0, childLog);
        std::error_code ignored;
        std::filesystem::remove_all(firstCache, ignored);
        if (first.ok)
            std::printf("%-4d first run (empty cache), Start at once: %.1f ms to the first page; RSS %.1f MiB\n", i + 1,
                        number(first.values, "paint_ms"), first.peakMiB);
        else
            std::printf("%-4d first run failed: %s\n", i + 1, first.failure.c_str());
        firstRuns.push_back(std::move(first));
        for (const char* how : {"button", "sigterm"}) {
            QuitRun q = runQuitChild(self, cache, how, childLog);
            std::printf("%-4d quit by %-7s while the engine starts: %s %.1f ms until gone%s\n", i + 1, how,
                        q.ok ? "" : "FAILED", q.goneMs, q.engineStarted ? " (engine had already started)" : "");
            quits[how].push_back(q);
        }
        std::fflush(stdout);
        if (!o.yardstick)
            continue;
        SofficeRun s = runSoffice(o, work, sofficeLog);
        std::printf("%-4d soffice --convert-to pdf: %s %.1f ms (RSS %.1f MiB)\n", i + 1, s.ok ? "" : "FAILED", s.ms,
                    s.peakMiB);
        std::fflush(stdout);
        if (s.ok)
            yardstick.push_back(s);
    }

    std::vector<double> yard;
    for (const SofficeRun& s : yardstick)
        yard.push_back(s.ms);
    const double c = median(yard);

    std::printf(
        "\nColumns: (a)dlg = spawn to start dialog painted; (b)paint = Start to first page painted;\n"
        "loader = spawn to static init; qapp = spawn to QApplication; engRdy = spawn to engine ready;\n"
        "engStrt = engine's own start time; click = Start's synchronous part (load, view, automation);\n"
        "toPaint = end of Start to first page paint; paintEv = that paint event (the engine draws before it,\n"
        "off the user interface thread).\n");
    std::printf("\nload average at end %s\n", loadAverage().c_str());
    std::printf("(c) soffice --convert-to pdf median: %.1f ms over %zu runs\n\n", c, yard.size());

    bool allPass = true;
    double peak = 0;
    for (const auto& [delay, runs] : byDelay) {
        std::vector<double> a, b, click, toPaint, paintEv, engReady, loader, qapp, f1, f2, mainCpu, procCpu;
        for (const ChildRun& r : runs) {
            if (!r.ok)
                continue;
            a.push_back(number(r.values, "dialog_ms"));
            b.push_back(number(r.values, "paint_ms"));
            click.push_back(number(r.values, "click_ms"));
            toPaint.push_back(number(r.values, "after_click_ms"));
            paintEv.push_back(number(r.values, "view_paint_handler_ms"));
            engReady.push_back(number(r.values, "engine_ready_ms"));
            loader.push_back(number(r.values, "static_init_ms"));
            qapp.push_back(number(r.values, "qapp_ms"));
            f1.push_back(number(r.values, "form1_show_ms"));
            f2.push_back(number(r.values, "form2_show_ms"));
            mainCpu.push_back(number(r.values, "dialog_main_cpu_ms"));
            procCpu.push_back(number(r.values, "dialog_process_cpu_ms"));
            peak = std::max(peak, r.peakMiB);
        }
        const bool complete = a.size() == runs.size() && !runs.empty();
        const double ma = median(a), mb = median(b);
        const bool passA = complete && ma <= 150.0;
        const bool passB = complete && !yard.empty() && mb <= 0.6 * c;
        std::printf("Start pressed %d ms after the dialog (%zu/%zu runs ok):\n", delay, a.size(), runs.size());
        std::printf("  (a) start dialog shown    median %8.1f ms   target <= 150 ms        %s\n", ma, verdict(passA));
        std::printf(
            "      stages (medians, ms after spawn): loader done %.1f, QApplication %.1f, Form1 shown %.1f,\n"
            "      Form2 shown %.1f; CPU until the dialog is painted: main thread %.1f ms, all threads %.1f ms\n",
            median(loader), median(qapp), median(f1), median(f2), median(mainCpu), median(procCpu));
        std::printf("  (b) first page painted    median %8.1f ms   target <= 0.6 x (c) = %.1f ms  ratio %.2f  %s\n", mb,
                    0.6 * c, mb / c, verdict(passB));
        std::printf(
            "      stages (medians): engine ready at %.1f ms after spawn; Start's own work %.1f ms;\n"
            "      then %.1f ms to the first page paint, of which the paint event %.1f ms\n",
            median(engReady), median(click), median(toPaint), median(paintEv));
    }
    // The targets of a first start as quick as a warm one, a Start that
    // feels instant and a prompt exit; ratios are taken within this run.
    const auto medianOf = [](const std::vector<ChildRun>& runs, const char* key, bool* complete) {
        std::vector<double> v;
        for (const ChildRun& r : runs)
            if (r.ok)
                v.push_back(number(r.values, key));
        *complete = !runs.empty() && v.size() == runs.size();
        return median(v);
    };
    bool warmNowOk = false, warmLaterOk = false, firstOk = false, dialogOk = false, paintOk = false;
    const double warmNow = medianOf(byDelay[0], "paint_ms", &warmNowOk);
    const double warmLater = medianOf(byDelay[1000], "paint_ms", &warmLaterOk);
    paintOk = !ownPaints.empty() && std::none_of(ownPaints.begin(), ownPaints.end(), [](double v) { return v < 0; });
    const double ownPaint = median(ownPaints);
    const double first = medianOf(firstRuns, "paint_ms", &firstOk);
    std::vector<ChildRun> all;
    for (const auto& [delay, runs] : byDelay)
        all.insert(all.end(), runs.begin(), runs.end());
    const double dialog = medianOf(all, "dialog_ms", &dialogOk);
    for (const ChildRun& r : firstRuns)
        peak = std::max(peak, r.peakMiB);

    std::printf("\nTargets (medians over %d runs):\n", o.runs);
    const bool passFirst = firstOk && warmNowOk && first <= 1.5 * warmNow;
    std::printf("  first run (empty cache), Start at once   %8.1f ms   warm %8.1f ms   ratio %.2f  <= 1.5   %s\n",
                first, warmNow, first / warmNow, verdict(passFirst));
    const bool passLater = warmLaterOk && paintOk && warmLater <= 2 * ownPaint;
    std::printf("  warm, Start after 1 s                    %8.1f ms   own paint %5.1f ms ratio %.2f  <= 2     %s\n",
                warmLater, ownPaint, warmLater / ownPaint, verdict(passLater));
    std::vector<double> pictures;
    for (const ChildRun& r : byDelay[0])
        if (r.ok && number(r.values, "picture_ms") >= 0)
            pictures.push_back(number(r.values, "picture_ms"));
    const double picture = median(pictures);
    const bool passPicture =
        !pictures.empty() && pictures.size() == byDelay[0].size() && paintOk && picture <= 2 * ownPaint;
    std::printf("  Start at once, with a saved view         %8.1f ms   own paint %5.1f ms ratio %.2f  <= 2     %s\n",
                picture, ownPaint, picture / ownPaint, verdict(passPicture));
    const bool passDialog = dialogOk && dialog <= 100.0;
    std::printf("  process start -> start dialog painted    %8.1f ms                           <= 100 ms %s\n", dialog,
                verdict(passDialog));
    bool passQuit = true;
    for (const auto& [how, runs] : quits) {
        std::vector<double> gone;
        for (const QuitRun& q : runs)
            if (q.ok)
                gone.push_back(q.goneMs);
        const bool pass = gone.size() == runs.size() && !runs.empty() && median(gone) <= 1000.0;
        passQuit = passQuit && pass;
        std::printf("  quit by %-7s during engine start -> gone %8.1f ms (max %.1f)              <= 1000 ms %s\n",
                    how.c_str(), median(gone), gone.empty() ? NAN : *std::max_element(gone.begin(), gone.end()),
                    verdict(pass));
    }
    const bool passRss = peak > 0 && peak <= 300.0;
    std::printf("  peak RSS over all runs                   %8.1f MiB                          <= 300    %s\n", peak,
                verdict(passRss));
    allPass = passFirst && passLater && passPicture && passDialog && passQuit && passRss;

    if (!o.keep) {
        std::error_code ignored;
        std::filesystem::remove_all(work, ignored);
    }
    return allPass ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* shown = std::getenv(kOwnPaintVar))
        return child::runOwnPaint(shown);
    if (std::getenv(kChildVar))
        return child::run(argc, argv);
    return runParent(argc, argv);
}
