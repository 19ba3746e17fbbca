// Runs inside with-scheduler.sh: a private scheduler with the queues capture
// (raw, default), pdf-a and pdf-b (cups-pdf).
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "PdfFixture.h"
#include "SchedulerTest.h"
#include "platform/cups/Cups.h"
#include "platform/errors/Error.h"
#include "tests/support/ThrowsError.h"

namespace cups = moravel::cups;
namespace fs = std::filesystem;
using namespace moravel::printing::testing;

using testing_support::throwsError;

namespace {

// Reads from the environment the two output directories that with-scheduler.sh sets up; an empty
// path means the test was started without the script, and the assertion stops it before any test
// touches the scheduler.
class CupsScheduler : public ::testing::Test {
protected:
    void SetUp() override {
        captureDir_ = testbedPath("MORAVEL_CAPTURE_DIR");
        pdfDir_ = testbedPath("MORAVEL_PDF_DIR");
        ASSERT_FALSE(captureDir_.empty()) << "run this test through with-scheduler.sh";
        ASSERT_FALSE(pdfDir_.empty());
    }

    // captureDir_ is where the capture queue leaves job-<id>.pdf files, and pdfDir_ is where the
    // cups-pdf queues write their output.
    fs::path captureDir_;
    fs::path pdfDir_;
};

// Every byte value, so that any recoding, line-ending fix or truncation on the
// way shows up as a difference.
std::vector<std::uint8_t> binaryPdf() {
    // A PDF header, 300 rounds of the bytes 0 to 255 and a trailer: 10 + 76800 + 7 = 76817 bytes,
    // in which every byte value occurs 300 times.
    const std::string head = "%PDF-1.4\n%";
    std::vector<std::uint8_t> bytes(head.begin(), head.end());
    for (int round = 0; round < 300; ++round) {
        for (int value = 0; value < 256; ++value)
            bytes.push_back(static_cast<std::uint8_t>(value));
    }
    const std::string tail = "\n%%EOF\n";
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// The job's state as the scheduler reports it, once it is no longer pending or
// processing, or 0 if it never gets there within the bound.
int finalJobState(const char* printer, int jobId) {
    // Polls every 200 ms for up to 30 s, about 150 queries, before giving up with 0.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        cups_job_t* jobs = nullptr;
        // Asks for all jobs on the queue, finished ones included; if jobId is not listed, state
        // stays 0 and polling goes on.
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, printer, 0, CUPS_WHICHJOBS_ALL);
        int state = 0;
        for (int i = 0; i < count; ++i) {
            if (jobs[i].id == jobId)
                state = jobs[i].state;
        }
        // The list is freed on every round, so a long wait doesn't pile up job arrays.
        cupsFreeJobs(count, jobs);
        // In IPP, pending, held and processing lie below stopped, and stopped, canceled, aborted
        // and completed lie at or above it, so any state that ends the job ends the wait.
        if (state >= IPP_JSTATE_STOPPED)
            return state;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return 0;
}

TEST_F(CupsScheduler, ListsTheQueuesInSchedulerOrder) {
    // The scheduler's order includes the instance capture/grey as its own entry, right after its
    // queue.
    EXPECT_EQ(cups::destinationNames(), (std::vector<std::string>{"capture", "capture/grey", "paper-a3", "paper-a4",
                                                                  "paper-all", "pdf-a", "pdf-b", "two-sided"}));
}

TEST_F(CupsScheduler, KnowsWhichDestinationsExist) {
    struct Case {
        const char* name;
        bool exists;
    };
    // An instance name counts as a destination, while an unknown name and the empty string must
    // both report false rather than throw.
    for (const Case& c : {Case{"capture", true}, Case{"pdf-a", true}, Case{"pdf-b", true}, Case{"capture/grey", true},
                          Case{"no-such-printer", false}, Case{"", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cups::destinationExists(c.name), c.exists);
    }
}

TEST_F(CupsScheduler, CapturedJobIsByteIdenticalToTheDocumentSent) {
    const std::vector<std::uint8_t> pdf = binaryPdf();
    // One copy on A4 with a non-ASCII job title; the scheduler returns a job id above 0 on
    // success.
    const int jobId = cups::submitPdf("capture", pdf, "Отчёт за квартал", 1, A4);
    ASSERT_GT(jobId, 0);

    const auto file = waitForFile(captureDir_ / ("job-" + std::to_string(jobId) + ".pdf"));
    ASSERT_TRUE(file) << "the capture backend wrote nothing for job " << jobId;
    // The bytes are compared with == so that a failure prints the two sizes instead of dumping
    // both vectors.
    EXPECT_TRUE(readFile(*file) == pdf) << "captured " << readFile(*file).size() << " bytes, sent " << pdf.size();
}

// Three copies of the first document must still arrive as a single file equal to what was sent, so
// copies go with the job and the data is not repeated.
TEST_F(CupsScheduler, EachSubmissionIsItsOwnJobAndCopiesDoNotDuplicateData) {
    const std::vector<std::uint8_t> first = makeLabelledPdf({{}, {}});
    const std::vector<std::uint8_t> second = makeLabelledPdf({{}});
    const int firstId = cups::submitPdf("capture", first, "first", 3, A4);
    const int secondId = cups::submitPdf("capture", second, "second", 1, A4);
    ASSERT_NE(firstId, secondId);

    const auto firstFile = waitForFile(captureDir_ / ("job-" + std::to_string(firstId) + ".pdf"));
    const auto secondFile = waitForFile(captureDir_ / ("job-" + std::to_string(secondId) + ".pdf"));
    ASSERT_TRUE(firstFile && secondFile);
    EXPECT_TRUE(readFile(*firstFile) == first);
    EXPECT_TRUE(readFile(*secondFile) == second);
}

TEST_F(CupsScheduler, CupsPdfQueueCompletesTheJob) {
    // Files already present are noted, so that the one this job writes can be told apart.
    std::set<fs::path> before;
    for (const auto& entry : fs::directory_iterator(pdfDir_))
        before.insert(entry.path());

    // Three pages, the middle one 612 x 792 points, which cups-pdf must turn into a three-page
    // file.
    const std::vector<std::uint8_t> pdf = makeLabelledPdf({{}, {612, 792}, {}});
    const int jobId = cups::submitPdf("pdf-a", pdf, "three pages", 1, A4);
    ASSERT_GT(jobId, 0);
    // A timeout gives 0, so a job that never finished fails here.
    EXPECT_EQ(finalJobState("pdf-a", jobId), IPP_JSTATE_COMPLETED);

    std::vector<fs::path> made;
    for (const auto& entry : fs::directory_iterator(pdfDir_)) {
        if (!before.count(entry.path()))
            made.push_back(entry.path());
    }
    ASSERT_EQ(made.size(), 1u) << "cups-pdf should have written one new file";
    EXPECT_EQ(inspectPdf(readFile(made.front())).size(), 3u);
}

TEST_F(CupsScheduler, SubmissionsLeaveTheDefaultDestinationAlone) {
    // The testbed starts with capture as its default, and jobs sent to any queue must not change
    // that.
    ASSERT_EQ(cups::defaultDestination(), "capture");
    cups::submitPdf("pdf-b", makeLabelledPdf({{}}), "to b", 1, A4);
    cups::submitPdf("capture", makeLabelledPdf({{}}), "to capture", 2, A4);
    EXPECT_EQ(cups::defaultDestination(), "capture");
}

TEST_F(CupsScheduler, RefusedSubmissionsNameThePrinter) {
    const std::vector<std::uint8_t> pdf = makeLabelledPdf({{}});
    struct Case {
        const char* printer;
        std::vector<std::uint8_t> data;
        int copies;
        std::uint32_t code;
        const char* messagePart;
    };
    // An unknown printer gives PrinterNotFound, naming it; zero copies and empty data each give
    // PrintArgument, and the message must still name the queue.
    const Case cases[] = {
        {"no-such-printer", pdf, 1, moravel::errc::PrinterNotFound, "Принтер «no-such-printer» не найден"},
        {"capture", pdf, 0, moravel::errc::PrintArgument, "«capture»"},
        {"capture", {}, 1, moravel::errc::PrintArgument, "«capture»"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.printer) + " copies " + std::to_string(c.copies));
        EXPECT_TRUE(throwsError([&] { cups::submitPdf(c.printer, c.data, "refused", c.copies, A4); },
                                {.code = c.code, .mentions = {c.messagePart}}));
    }
}

// A queue set to print both sides keeps doing so for the jobs that may, and
// the user's saved options travel with every job; only what the document
// needs is put over them.
TEST_F(CupsScheduler, JobsKeepTheQueuesAndTheUsersOptionsButForWhatTheDocumentNeeds) {
    const std::vector<std::uint8_t> pdf = makeLabelledPdf({{}, {}});
    struct Case {
        const char* printer;
        cups::Sides sides;
        const char* attribute;
        const char* expected;
    };
    // The two-sided queue keeps its two-sided default unless OneSided is asked for; capture/grey
    // keeps the saved options of its instance, even draft quality under OneSided; plain capture
    // has no print-quality, for which the expected text is (none).
    const Case cases[] = {
        {"two-sided", cups::Sides::AsSetUp, "sides", "two-sided-long-edge"},
        {"two-sided", cups::Sides::OneSided, "sides", "one-sided"},
        {"capture/grey", cups::Sides::AsSetUp, "print-color-mode", "monochrome"},
        {"capture/grey", cups::Sides::OneSided, "print-quality", "draft"},
        {"capture/grey", cups::Sides::AsSetUp, "print-scaling", "none"},
        {"capture", cups::Sides::AsSetUp, "print-quality", "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.printer) + " " + c.attribute);
        const int jobId = cups::submitPdf(c.printer, pdf, "options", 1, A4, c.sides);
        EXPECT_EQ(jobAttribute(jobId, c.attribute), c.expected);
        // Whatever the queue and sides, every job carries A4 as its media, as passed to submitPdf.
        EXPECT_EQ(jobAttribute(jobId, "media"), "iso_a4_210x297mm");
    }
}

// The administrator's reason is the user's to read, and the queue is left
// as it was found: neither a job in it nor its state is touched.
TEST_F(CupsScheduler, AStoppedOrRefusingPrinterGetsNothingAndTheUserIsToldWhy) {
    const std::vector<std::uint8_t> pdf = makeLabelledPdf({{}});
    struct Case {
        const char* stop;
        const char* restart;
        std::uint32_t code;
        const char* message;
    };
    // Each case stops or rejects the two-sided queue with a reason through the command-line tools
    // and names the command that undoes it; the reason must reach the message word for word.
    const Case cases[] = {
        {"cupsdisable -r 'Замятие бумаги в лотке 2' two-sided", "cupsenable two-sided", moravel::errc::PrinterStopped,
         "Принтер «two-sided» остановлен, задание ему не отправлено: «Замятие бумаги в лотке 2»"},
        {"cupsreject -r 'Закончился тонер' two-sided", "cupsaccept two-sided", moravel::errc::PrinterNotAccepting,
         "Принтер «two-sided» не принимает задания: «Закончился тонер»"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stop);
        // std::system returns 0 only when the command ran and succeeded.
        ASSERT_EQ(std::system(c.stop), 0);
        // The job count before submitting shows whether a job slipped into the queue despite the
        // error.
        const int before = jobCount("two-sided");
        EXPECT_TRUE(throwsError([&] { cups::submitPdf("two-sided", pdf, "refused", 1, A4); },
                                {.code = c.code, .message = c.message}));
        EXPECT_EQ(jobCount("two-sided"), before) << "nothing is sent";
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, "two-sided", nullptr);
        ASSERT_NE(dest, nullptr);
        const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
        const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
        const bool stopped = c.code == moravel::errc::PrinterStopped;
        // IPP printer-state 5 is stopped and 3 is idle: a rejecting queue stays idle but stops
        // accepting jobs, and a stopped one still accepts them.
        EXPECT_STREQ(state, stopped ? "5" : "3") << "the queue's state is left as it was";
        EXPECT_STREQ(accepting, stopped ? "true" : "false");
        cupsFreeDests(1, dest);
        // The queue is put back so that later cases and tests find it ready.
        ASSERT_EQ(std::system(c.restart), 0);
    }
}

// Sizes rounded to whole millimetres: a PPD gives them in whole points.
using Sizes = std::set<std::pair<int, int>>;

// Paper sizes are in hundredths of a millimetre and are rounded half up: the A5 width 14852 gives
// (14852 + 50) / 100 = 149.
Sizes sizesOf(const std::vector<cups::PaperSize>& papers) {
    Sizes sizes;
    for (const cups::PaperSize& paper : papers)
        sizes.insert({(paper.width + 50) / 100, (paper.length + 50) / 100});
    return sizes;
}

TEST_F(CupsScheduler, TellsThePaperEachQueueTakesAndNothingOfARawOne) {
    // The PPD's A5 is 421 x 595 points, a little over 148 mm wide.
    const std::pair<int, int> a3{297, 420}, a4{210, 297}, a5{149, 210}, letter{216, 279};
    // paper-all must offer at least A3, A4 and Letter, and paper-a3, which differs only in its
    // default paper, must offer the same set.
    const Sizes all = sizesOf(cups::paperSizes("paper-all"));
    EXPECT_TRUE(all.count(a3) && all.count(a4) && all.count(letter)) << all.size() << " sizes";
    EXPECT_EQ(sizesOf(cups::paperSizes("paper-a3")), all) << "the default paper changes nothing of the sizes";

    const std::vector<cups::PaperSize> small = cups::paperSizes("paper-a4");
    EXPECT_EQ(sizesOf(small), (Sizes{a4, a5, letter}));
    // Every size of paper-a4 keeps its left margin, 423, that is 4.23 mm.
    for (const cups::PaperSize& paper : small)
        EXPECT_EQ(paper.left, 423) << "its margins come with it";

    // A raw queue, an unknown name and the empty name each give an empty list rather than an
    // error.
    EXPECT_TRUE(cups::paperSizes("capture").empty()) << "a raw queue knows no paper";
    EXPECT_TRUE(cups::paperSizes("no-such-printer").empty());
    EXPECT_TRUE(cups::paperSizes("").empty());
}

// A server that takes the connection and never says a word: the question is
// given up, so printing goes on as if the sizes were unknown, and a question
// the window cannot do without fails instead of hanging.
TEST_F(CupsScheduler, AServerThatDoesNotAnswerTellsNoPaper) {
    // A loopback socket on a port the system picks; the kernel completes connections into its
    // backlog of 4, but nothing ever accepts or answers them.
    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(silent, 4), 0);
    // getsockname reads back the port that bind chose, which the client is then pointed at.
    ASSERT_EQ(getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);

    // The current server is copied into a string before cupsSetServer, so it can be restored
    // afterwards.
    const std::string previous = cupsServer();
    cupsSetServer(("127.0.0.1:" + std::to_string(ntohs(address.sin_port))).c_str());
    const std::vector<cups::PaperSize> sizes = cups::paperSizes("paper-all");
    // The window's other questions give up the same way, and say so.
    const bool gaveUp = throwsError([] { cups::destinationExists("paper-all"); },
                                    {.code = moravel::errc::PrintServiceUnavailable, .mentions = {"не отвечает"}});
    // Restored before the checks, because the last one needs the real scheduler to answer again.
    cupsSetServer(previous.c_str());
    close(silent);
    EXPECT_TRUE(sizes.empty());
    EXPECT_TRUE(gaveUp);
    EXPECT_FALSE(cups::paperSizes("paper-all").empty()) << "the real scheduler still answers";
}

}  // namespace
