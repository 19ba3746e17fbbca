// Each page on paper of its own size, as far as paper can be seen here: the
// real window and word processor with an edition's own document, printing
// into the cups-pdf queues of with-scheduler.sh, whose output is what the
// printer would put on paper after the filters. A page's scale is measured
// from word positions against the same page printed with its paper given
// explicitly and no scaling.
//
// Built once per edition: the modal-verbs document (an A4 and an A3 page) and
// the tenses document (one A3 page).
#include <gtest/gtest.h>
#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "main_window/Main.h"
#include "platform/cups/Cups.h"
#include "platform/wordprocessor/objects/OversizePrompt.h"
#include "platform/wordprocessor/objects/TurnOverPrompt.h"
#include "tests/print/PdfFixture.h"
#include "tests/print/SchedulerTest.h"
#include "tests/support/MainWindowDriver.h"
#include "tests/support/Program.h"

namespace fs = std::filesystem;
namespace cups = moravel::cups;
using moravel::printing::Oversize;
using namespace moravel::printing::testing;
using testing_support::choose;
using testing_support::pressPrint;
using testing_support::Program;

namespace {

// What came out for one job: each sheet's size as it lies ("A4 landscape")
// and its words.
struct Sheet {
    // The size name from paperForPage, followed by " landscape" or " portrait".
    std::string paper;
    PageWords words;
};

// The width and height come from the media box. They are swapped when the page is turned a quarter
// or three quarters (rotate 90 or 270), so the name describes the sheet as it lies. A square box
// counts as portrait, because only width > height makes landscape.
std::string paperOf(const PdfPageFacts& page) {
    double width = page.mediaBox.urx - page.mediaBox.llx;
    double height = page.mediaBox.ury - page.mediaBox.lly;
    if (page.rotate % 180 != 0)
        std::swap(width, height);
    const moravel::printing::Paper paper = moravel::printing::paperForPage({width, height});
    return paper.name() + (width > height ? " landscape" : " portrait");
}

// The jobs of `queue` after job `after`, in order.
std::vector<int> jobsAfter(const char* queue, int after) {
    // A null queue asks cupsGetJobs2 for jobs on every destination. CUPS_WHICHJOBS_ALL keeps
    // completed jobs in the list, so a job that has already finished is still found.
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ALL);
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        if (jobs[i].id > after)
            ids.push_back(jobs[i].id);
    cupsFreeJobs(count, jobs);
    // The ids are sorted ascending, so the jobs of one print come back in the order they were
    // submitted.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The highest job id on the scheduler, or 0 when it has no jobs. It is taken before a print so
// that only jobs created after it count.
int lastJob() {
    const std::vector<int> all = jobsAfter(nullptr, 0);
    return all.empty() ? 0 : all.back();
}

// IPP job states at or above stopped cover stopped, canceled, aborted and completed, so any job no
// longer pending, held or processing counts as finished. An id that is not listed gives false.
bool finished(int id) {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    bool done = false;
    for (int i = 0; i < count; ++i)
        if (jobs[i].id == id)
            done = jobs[i].state >= IPP_JSTATE_STOPPED;
    cupsFreeJobs(count, jobs);
    return done;
}

// What cups-pdf made of job `id`, once the job is over (cups-pdf writes into
// the file's final name): it names its files "...-job_<id>.pdf".
std::vector<Sheet> output(int id) {
    // cups-pdf's file for a job ends with this suffix. The directory is scanned only after the job
    // has finished, because cups-pdf writes straight into the final name. If several files match,
    // the last one seen wins.
    const std::string suffix = "job_" + std::to_string(id) + ".pdf";
    std::optional<fs::path> file;
    testing_support::WaitUntil([&] {
        if (!finished(id))
            return false;
        for (const auto& entry : fs::directory_iterator(testbedPath("MORAVEL_PDF_DIR"))) {
            const std::string name = entry.path().filename().string();
            if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                file = entry.path();
        }
        return file.has_value();
    });
    // When the wait ends with no file, the failure is recorded and an empty list is returned, so
    // the caller's size assertions fail rather than crash.
    if (!file) {
        ADD_FAILURE() << "cups-pdf wrote nothing for job " << id;
        return {};
    }
    // A name of our own for pdftotext, whatever cups-pdf made of the title.
    const fs::path copy = fs::temp_directory_path() / ("moravel-paper-" + suffix);
    fs::copy_file(*file, copy, fs::copy_options::overwrite_existing);
    const std::vector<PdfPageFacts> facts = inspectPdf(readFile(copy));
    const std::vector<PageWords> words = pageWords(copy.string());
    fs::remove(copy);
    std::vector<Sheet> sheets;
    // pageWords may return fewer pages than the PDF has. A page with no words of its own gets an
    // empty word list instead of an out-of-range read.
    for (std::size_t i = 0; i < facts.size(); ++i)
        sheets.push_back({paperOf(facts[i]), i < words.size() ? words[i] : PageWords{}});
    return sheets;
}

// Returns an empty title when the id is not on the scheduler.
std::string jobTitle(int id) {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    std::string title;
    for (int i = 0; i < count; ++i)
        if (jobs[i].id == id)
            title = jobs[i].title;
    cupsFreeJobs(count, jobs);
    return title;
}

// Each test replaces both prompts in SetUp and restores the previous ones in TearDown. The
// oversize prompt records every question and answers with answer_, and the turn-over prompt always
// agrees. Without the restore, a later test in the same program would keep this fixture's prompts.
class PaperEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the environment set up by with-scheduler.sh the test is skipped, before any
        // prompt is replaced.
        if (testbedPath("MORAVEL_PDF_DIR").empty())
            GTEST_SKIP() << "run this test through with-scheduler.sh";
        previousOversize_ =
            wordprocessor::setOversizePrompt([this](QWidget*, const wordprocessor::OversizeQuestion& question) {
                questions_.push_back(question);
                return answer_;
            });
        previousTurnOver_ = wordprocessor::setDuplexPrompt([](QWidget*, const QString&) { return true; });
    }
    void TearDown() override {
        wordprocessor::setOversizePrompt(previousOversize_);
        wordprocessor::setDuplexPrompt(previousTurnOver_);
    }

    // Prints "все" on `queue` from the window and returns what each job put
    // on paper, once every job has been written.
    std::vector<std::vector<Sheet>> printAll(const char* queue, std::size_t expectedJobs) {
        // The mark is taken before pressing Print, so only the jobs this print creates are
        // collected.
        const int before = lastJob();
        choose(queue, 0);
        pressPrint();
        std::vector<int> ids;
        // Waits until the queue holds at least the expected number of new jobs. The assignment
        // inside the lambda keeps the list from the last poll.
        testing_support::WaitUntil([&] { return (ids = jobsAfter(queue, before)).size() >= expectedJobs; });
        std::vector<std::vector<Sheet>> jobs;
        for (int id : ids) {
            // Titles accumulate across every print in a test, in job order, for the title checks
            // at the end.
            titles_.push_back(jobTitle(id));
            jobs.push_back(output(id));
        }
        return jobs;
    }

    // Each document page as printed with its paper given and no scaling: the
    // pages the program sends to the capture queue, which cannot tell its
    // paper sizes, handed to a queue that has every size.
    const std::vector<PageWords>& reference() {
        // A function-local static, so the reference is printed once per test program and shared by
        // every test that follows.
        static std::vector<PageWords> pages;
        if (!pages.empty())
            return pages;
        const std::string captureDir = testbedPath("MORAVEL_CAPTURE_DIR");
        const std::set<fs::path> before = capturedFiles(captureDir);
        choose("capture", 0);
        pressPrint();
        std::vector<fs::path> fresh;
        testing_support::WaitUntil([&] {
            fresh.clear();
            for (const fs::path& file : capturedFiles(captureDir))
                if (!before.count(file))
                    fresh.push_back(file);
            return fresh.size() >= DocumentPages.size();
        });
        // The captured files are ordered by the number after the first four characters of their
        // stem. This puts them in page order, matching DocumentPages by index.
        std::sort(fresh.begin(), fresh.end(), [](const fs::path& a, const fs::path& b) {
            return std::stoi(a.stem().string().substr(4)) < std::stoi(b.stem().string().substr(4));
        });
        EXPECT_TRUE(questions_.empty()) << "a queue whose sizes are unknown asks nothing";
        EXPECT_EQ(fresh.size(), DocumentPages.size()) << "one job per page size";
        for (std::size_t i = 0; i < fresh.size() && i < DocumentPages.size(); ++i) {
            const std::vector<std::uint8_t> job = readFile(fresh[i]);
            const auto facts = inspectPdf(job);
            EXPECT_EQ(facts.size(), 1u);
            EXPECT_EQ(paperOf(facts.at(0)), DocumentPages[i].paper) << "sent as it is";
            // Each captured single-page job is resubmitted to paper-all with its own media, so its
            // output is the page at full size on its own paper.
            const int id = cups::submitPdf("paper-all", job, "reference", 1, DocumentPages[i].media);
            const std::vector<Sheet> printed = output(id);
            EXPECT_EQ(printed.size(), 1u);
            EXPECT_EQ(printed.at(0).paper, DocumentPages[i].paper);
            pages.push_back(printed.at(0).words);
        }
        return pages;
    }

    // A document page's expected sheet name and the media size it is submitted with. The sizes are
    // in hundredths of a millimetre: 21000 x 29700 is A4's 210 x 297 mm.
    struct DocumentPage {
        std::string paper;
        cups::PaperSize media;
    };
    // Defined once per edition, under the edition's branch below.
    static const std::vector<DocumentPage> DocumentPages;

    Program program_{&cups::systemPrintSystem()};
    // TwoSheets unless a test changes it. std::nullopt makes the prompt refuse, and then no job is
    // sent.
    std::optional<Oversize> answer_ = Oversize::TwoSheets;
    std::vector<wordprocessor::OversizeQuestion> questions_;
    std::vector<std::string> titles_;
    wordprocessor::OversizePrompt previousOversize_;
    wordprocessor::DuplexPrompt previousTurnOver_;
};

const cups::PaperSize A4Media{21000, 29700};
const cups::PaperSize A3Media{29700, 42000};

// The scales are consumed in order across the sheets of all jobs, one per sheet, until they run
// out. Each scale is cut to five characters of std::to_string, so 0.707107 prints as "0.707".
void report(const char* what, const std::vector<std::vector<Sheet>>& jobs, const std::vector<double>& scales) {
    std::string line = what;
    std::size_t n = 0;
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        line += " | job " + std::to_string(j + 1) + ":";
        for (const Sheet& sheet : jobs[j]) {
            line += " " + sheet.paper;
            if (n < scales.size())
                line += " @ " + std::to_string(scales[n++]).substr(0, 5);
        }
    }
    std::printf("[paper] %s\n", line.c_str());
}

#ifdef MORAVEL_PAPER_TENSES

const std::vector<PaperEndToEnd::DocumentPage> PaperEndToEnd::DocumentPages{{"A3 landscape", A3Media}};

// The reference is built first, because its own print goes to the capture queue and must come
// before the print being measured.
TEST_F(PaperEndToEnd, TheTablePrintsAtFullSizeOnA3) {
    testing_support::afterStart(program_, [&] {
        const PageWords& page = reference().at(0);
        const auto jobs = printAll("paper-all", 1);
        ASSERT_EQ(jobs.size(), 1u);
        ASSERT_EQ(jobs[0].size(), 1u);
        EXPECT_EQ(jobs[0][0].paper, "A3 landscape");
        const double scale = measuredScale(jobs[0][0].words, page);
        EXPECT_NEAR(scale, 1.0, 0.01);
        report("tenses, paper-all, все:", jobs, {scale});
    });
    EXPECT_TRUE(questions_.empty());
    EXPECT_EQ(titles_, std::vector<std::string>{"Времена английского глагола в двух залогах — стр. 1, A3"});
}

// The A3 page cannot fit the A4 queue, so exactly one question is expected, about page 1. With the
// default TwoSheets answer it comes out as two A4 portrait sheets in a single job.
TEST_F(PaperEndToEnd, OnAPrinterWithoutA3TheTableIsCutIntoTwoA4SheetsAtNearlyFullSize) {
    testing_support::afterStart(program_, [&] {
        const PageWords& page = reference().at(0);
        const auto jobs = printAll("paper-a4", 1);
        ASSERT_EQ(jobs.size(), 1u);
        ASSERT_EQ(jobs[0].size(), 2u);
        std::vector<double> scales;
        std::set<std::string> shown;
        std::vector<std::set<std::string>> halves;
        for (const Sheet& sheet : jobs[0]) {
            EXPECT_EQ(sheet.paper, "A4 portrait");
            scales.push_back(measuredScale(sheet.words, page));
            // The lower bound sits 0.005 under 95 % to allow for measuring error, and the upper
            // bound 0.005 over full size.
            EXPECT_GE(scales.back(), 0.945) << "never below 95 %";
            EXPECT_LE(scales.back(), 1.005);
            halves.emplace_back();
            for (const Word& w : sheet.words) {
                shown.insert(w.text);
                halves.back().insert(w.text);
            }
        }
        // Different halves, and nothing of the table lost at the cut or the edges.
        EXPECT_NE(halves[0], halves[1]);
        std::vector<std::string> lost;
        for (const Word& w : page)
            if (!shown.count(w.text))
                lost.push_back(w.text);
        EXPECT_TRUE(lost.empty()) << lost.size() << " words lost, the first: " << lost.front();
        report("tenses, paper-a4, На двух листах A4:", jobs, scales);
    });
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0].pages, std::vector<int>{1});
    EXPECT_EQ(questions_[0].printer, "paper-a4");
    EXPECT_EQ(titles_,
              std::vector<std::string>{"Времена английского глагола в двух залогах — стр. 1 на двух листах A4"});
}

// Answering Fit puts the A3 landscape page on one A4 landscape sheet. Its scale is the ratio of
// the sheets, 297 / 420 ≈ 0.707.
TEST_F(PaperEndToEnd, OnAPrinterWithoutA3TheTableCanBeFittedToA4OrNotPrinted) {
    testing_support::afterStart(program_, [&] {
        const PageWords& page = reference().at(0);
        answer_ = Oversize::Fit;
        const auto jobs = printAll("paper-a4", 1);
        ASSERT_EQ(jobs.size(), 1u);
        ASSERT_EQ(jobs[0].size(), 1u);
        EXPECT_EQ(jobs[0][0].paper, "A4 landscape");
        const double scale = measuredScale(jobs[0][0].words, page);
        EXPECT_NEAR(scale, 0.707, 0.01);
        report("tenses, paper-a4, Уменьшить до A4:", jobs, {scale});

        // The second print refuses the question, so the highest job id must stay the same. Two
        // questions are asked in all, one for each print.
        answer_ = std::nullopt;
        const int before = lastJob();
        choose("paper-a4", 0);
        pressPrint();
        EXPECT_EQ(lastJob(), before) << "Отмена sends nothing";
    });
    EXPECT_EQ(questions_.size(), 2u);
    // Neither the fitted print nor the refusal may leave a message in the program.
    EXPECT_TRUE(program_.messages.isEmpty()) << program_.messages.join('\n').toStdString();
}

#else

const std::vector<PaperEndToEnd::DocumentPage> PaperEndToEnd::DocumentPages{{"A4 landscape", A4Media},
                                                                            {"A3 landscape", A3Media}};

TEST_F(PaperEndToEnd, EachPagePrintsAtFullSizeOnItsOwnPaperWhateverTheDefault) {
    testing_support::afterStart(program_, [&] {
        const std::vector<PageWords>& pages = reference();
        // Both queues must give the same result: each page on its own paper at full size, whatever
        // size the queue uses by default.
        for (const char* queue : {"paper-all", "paper-a3"}) {
            SCOPED_TRACE(queue);
            const auto jobs = printAll(queue, 2);
            ASSERT_EQ(jobs.size(), 2u);
            std::vector<double> scales;
            for (std::size_t j = 0; j < 2; ++j) {
                ASSERT_EQ(jobs[j].size(), 1u);
                EXPECT_EQ(jobs[j][0].paper, DocumentPages[j].paper);
                scales.push_back(measuredScale(jobs[j][0].words, pages.at(j)));
                EXPECT_NEAR(scales.back(), 1.0, 0.01);
            }
            report((std::string("modals, ") + queue + ", все:").c_str(), jobs, scales);
        }
    });
    EXPECT_TRUE(questions_.empty());
    const std::vector<std::string> titles{"Модальные глаголы английского языка — стр. 1, A4",
                                          "Модальные глаголы английского языка — стр. 2, A3"};
    // Four titles, two for each queue, in print order.
    EXPECT_EQ(titles_, (std::vector<std::string>{titles[0], titles[1], titles[0], titles[1]}));
}

// Only page 2 is too large for A4, so only it is asked about. Page 1 prints unchanged as one
// sheet, and both A4 halves of page 2 are measured against page 2's reference.
TEST_F(PaperEndToEnd, OnAPrinterWithoutA3OnlyTheA3PageIsAskedAbout) {
    testing_support::afterStart(program_, [&] {
        const std::vector<PageWords>& pages = reference();
        const auto jobs = printAll("paper-a4", 2);
        ASSERT_EQ(jobs.size(), 2u);
        ASSERT_EQ(jobs[0].size(), 1u);
        ASSERT_EQ(jobs[1].size(), 2u);
        const std::vector<double> scales{measuredScale(jobs[0][0].words, pages.at(0)),
                                         measuredScale(jobs[1][0].words, pages.at(1)),
                                         measuredScale(jobs[1][1].words, pages.at(1))};
        EXPECT_NEAR(scales[0], 1.0, 0.01);
        EXPECT_GE(scales[1], 0.945);
        EXPECT_GE(scales[2], 0.945);
        report("modals, paper-a4, На двух листах A4:", jobs, scales);
    });
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0].pages, std::vector<int>{2});
}

#endif

}  // namespace
