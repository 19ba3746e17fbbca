// Runs inside with-scheduler.sh. Page 2 of the modal-verbs document is the A3
// table; asking the main window for that page alone must put exactly that
// page, at A3, on the queue. The real program: its forms and document from
// the edition's resources, the real word processor behind the container.
#include <gtest/gtest.h>
#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "main_window/Main.h"
#include "platform/cups/Cups.h"
#include "platform/forms/DesignFonts.h"
#include "platform/resources/ResourceStream.h"
#include "platform/wordprocessor/Server.h"
#include "platform/wordprocessor/engine/Engine.h"
#include "start_dialog/StartDialog.h"
#include "tests/print/PdfFixture.h"
#include "tests/print/SchedulerTest.h"
#include "tests/support/MainWindowDriver.h"
#include "tests/support/Program.h"

namespace fs = std::filesystem;
using namespace moravel::printing::testing;
using testing_support::afterStart;
using testing_support::choose;
using testing_support::pressPrint;
using testing_support::Program;
using testing_support::WaitUntil;

namespace {

// A3 in PDF points, short side first; 2 points is the 40 twips the engine
// may be off by.
constexpr double kA3Short = 841.89, kA3Long = 1190.55, kTolerance = 2.0;
constexpr int kPageNumbersItem = 1;  // the page group's "pages" choice

TEST(ModalsPrinting, PageTwoAloneReachesTheQueueAsOneA3Page) {
    const fs::path captureDir = testbedPath("MORAVEL_CAPTURE_DIR");
    ASSERT_FALSE(captureDir.empty()) << "run this test through with-scheduler.sh";
    ASSERT_TRUE(capturedFiles(captureDir).empty());

    Program program(&moravel::cups::systemPrintSystem());
    afterStart(program, [&] {
        ASSERT_FALSE(Form1->OleContainer->IsEmpty());
        ASSERT_GE(Form1->ComboBox1->findText(QStringLiteral("capture")), 0) << "the capture queue is not offered";
        choose(QStringLiteral("capture"), kPageNumbersItem, QStringLiteral("2"));
        pressPrint();
        EXPECT_TRUE(WaitUntil([&] { return !capturedFiles(captureDir).empty(); }))
            << "nothing reached the capture queue";
    });
    EXPECT_TRUE(program.messages.isEmpty()) << program.messages.join('\n').toStdString();

    const std::set<fs::path> jobs = capturedFiles(captureDir);
    ASSERT_EQ(jobs.size(), 1u);
    const std::vector<std::uint8_t> printed = readFile(*jobs.begin());
    const std::vector<PdfPageFacts> pages = inspectPdf(printed);
    ASSERT_EQ(pages.size(), 1u);
    const Box& box = pages[0].mediaBox;
    const double width = box.urx - box.llx, height = box.ury - box.lly;
    EXPECT_NEAR(std::min(width, height), kA3Short, kTolerance);
    EXPECT_NEAR(std::max(width, height), kA3Long, kTolerance);

    // The page is the document's second, not merely some A3 page: its text
    // is that of page 2 as the engine exports the whole document.
    const auto document = resources::ResourceStream::find("p1", resources::RT_RCDATA);
    ASSERT_TRUE(document);
    const QByteArray exported = wordprocessor::Engine::instance().load(document->bytes())->exportPdf();
    const std::vector<std::string> documentTexts =
        pageTexts(std::vector<std::uint8_t>(exported.begin(), exported.end()));
    ASSERT_EQ(documentTexts.size(), 2u);
    const std::vector<std::string> printedTexts = pageTexts(printed);
    ASSERT_EQ(printedTexts.size(), 1u);
    EXPECT_FALSE(printedTexts[0].empty());
    EXPECT_EQ(printedTexts[0], documentTexts[1]);
}

}  // namespace
