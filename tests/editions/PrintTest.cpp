// Runs inside with-scheduler.sh. Page 2 of the modal-verbs document is the A3
// table; asking for it alone must put exactly that page, at A3, on the queue.
// Sent the way the program's print path sends it: a plan for the page list,
// the job cut out of the engine's PDF, one submission.
#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/cups/Cups.h"
#include "platform/resources/ResourceStream.h"
#include "platform/wordprocessor/Engine.h"
#include "platform/wordprocessor/printing/PdfAssembler.h"
#include "platform/wordprocessor/printing/PrintPlan.h"
#include "tests/print/PdfFixture.h"
#include "tests/print/SchedulerTest.h"

namespace fs = std::filesystem;
using namespace moravel::printing::testing;

namespace {

// A3 in PDF points, short side first; 2 points is the 40 twips the engine
// may be off by.
constexpr double kA3Short = 841.89, kA3Long = 1190.55, kTolerance = 2.0;

TEST(ModalsPrinting, PageTwoAloneReachesTheQueueAsOneA3Page) {
    const fs::path captureDir = testbedPath("MORAVEL_CAPTURE_DIR");
    ASSERT_FALSE(captureDir.empty()) << "run this test through with-scheduler.sh";

    const auto document = resources::ResourceStream::find("p1", resources::RT_RCDATA);
    ASSERT_TRUE(document);
    const auto loaded = wordprocessor::Engine::instance().load(document->bytes());
    const QByteArray exported = loaded->exportPdf();
    const std::vector<std::uint8_t> documentPdf(exported.begin(), exported.end());

    const auto jobs = moravel::printing::planPrint(loaded->pageCount(), std::string("2"), 0, false);
    ASSERT_EQ(jobs.size(), 1u);
    const moravel::printing::PdfAssembler assembler(documentPdf);
    const std::vector<std::uint8_t> job = assembler.assemble(jobs.front());

    const int jobId = moravel::cups::submitPdf("capture", job, "Modal verbs, page 2", 1);
    ASSERT_GT(jobId, 0);
    const auto captured = waitForFile(captureDir / ("job-" + std::to_string(jobId) + ".pdf"));
    ASSERT_TRUE(captured) << "the capture queue wrote nothing for job " << jobId;

    const std::vector<std::uint8_t> printed = readFile(*captured);
    const std::vector<PdfPageFacts> pages = inspectPdf(printed);
    ASSERT_EQ(pages.size(), 1u);
    const Box& box = pages[0].mediaBox;
    const double width = box.urx - box.llx, height = box.ury - box.lly;
    EXPECT_NEAR(std::min(width, height), kA3Short, kTolerance);
    EXPECT_NEAR(std::max(width, height), kA3Long, kTolerance);
    // The page is the document's second, not merely some A3 page.
    const std::vector<std::string> documentTexts = pageTexts(documentPdf);
    ASSERT_EQ(documentTexts.size(), 2u);
    const std::vector<std::string> printedTexts = pageTexts(printed);
    ASSERT_EQ(printedTexts.size(), 1u);
    EXPECT_FALSE(printedTexts[0].empty());
    EXPECT_EQ(printedTexts[0], documentTexts[1]);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    wordprocessor::Engine::shutdown();
    return result;
}
