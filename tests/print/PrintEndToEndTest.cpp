// Printing from the main window to paper, as far as a test can follow it: the
// real window and word processor with pages5.doc as the program's document,
// printing into the private scheduler of with-scheduler.sh, whose capture
// queue keeps every job's PDF. Each page of the document says "PAGE n", so
// the captured jobs show which pages were printed and in which order.
//
// The last test stops the scheduler: it must stay last in this file.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>

#include <algorithm>
#include <filesystem>
#include <set>

#include "main_window/Document.h"
#include "main_window/Main.h"
#include "platform/cups/Cups.h"
#include "platform/ole/AutomationError.h"
#include "platform/ole/LateBinding.h"
#include "platform/wordprocessor/Server.h"
#include "platform/wordprocessor/engine/Engine.h"
#include "platform/wordprocessor/objects/TurnOverPrompt.h"
#include "platform/wordprocessor/view/SavedView.h"
#include "start_dialog/StartDialog.h"
#include "tests/print/PdfFixture.h"
#include "tests/print/SchedulerTest.h"
#include "tests/support/MainWindowDriver.h"
#include "tests/support/Program.h"
#include "tests/support/ThrowsError.h"

namespace fs = std::filesystem;
namespace cups = moravel::cups;
using namespace moravel::printing::testing;
using testing_support::choose;
using testing_support::pressPrint;
using testing_support::Program;
using testing_support::throwsError;

namespace {

using Pages = std::vector<int>;  // the "PAGE n" numbers of a job, 0 for a blank page

int jobId(const fs::path& file) { return std::stoi(file.stem().string().substr(4)); }  // "job-<id>"

class PrintEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        captureDir_ = testbedPath("MORAVEL_CAPTURE_DIR");
        if (captureDir_.empty())
            GTEST_SKIP() << "run this test through with-scheduler.sh";
        seen_ = capturedFiles();
        previousPrompt_ = wordprocessor::setDuplexPrompt([this](QWidget*, const QString&) {
            ++prompts_;
            promptSawBusyCursor_ = promptSawBusyCursor_ || QApplication::overrideCursor() != nullptr;
            return answerPrompt_;
        });
    }
    void TearDown() override { wordprocessor::setDuplexPrompt(previousPrompt_); }

    // Starts the program, runs `body` in the main window and closes it.
    void afterStart(const std::function<void()>& body) {
        testing_support::afterStart(program_, [&] {
            ASSERT_FALSE(Form1->OleContainer->IsEmpty());
            body();
        });
    }

    std::set<fs::path> capturedFiles() const { return moravel::printing::testing::capturedFiles(captureDir_); }

    // The page numbers of each job captured since the last call, in job
    // order; waits (bounded) for `expected` jobs to arrive.
    std::vector<Pages> newJobs(std::size_t expected) {
        std::vector<fs::path> fresh;
        testing_support::WaitUntil([&] {
            fresh.clear();
            for (const fs::path& file : capturedFiles())
                if (!seen_.count(file))
                    fresh.push_back(file);
            return fresh.size() >= expected;
        });
        std::sort(fresh.begin(), fresh.end(), [](const fs::path& a, const fs::path& b) { return jobId(a) < jobId(b); });
        std::vector<Pages> jobs;
        for (const fs::path& file : fresh) {
            seen_.insert(file);
            jobs.push_back(labelledPages(readFile(file)));
            lastJobs_.push_back(readFile(file));
        }
        return jobs;
    }

    Program program_{&cups::systemPrintSystem()};
    std::string captureDir_;
    std::set<fs::path> seen_;
    std::vector<std::vector<std::uint8_t>> lastJobs_;
    bool answerPrompt_ = true;
    int prompts_ = 0;
    bool promptSawBusyCursor_ = false;
    wordprocessor::DuplexPrompt previousPrompt_;
};

// First in this file, so that Start comes before the engine has started.
TEST_F(PrintEndToEnd, APrintPressedWhileTheDocumentLoadsPrintsItsPagesOnceLoaded) {
    // Any saved first view of the document makes Start show the window before
    // the document has loaded; this one is of no real view's size.
    const auto document = mainwindow::FindDocument();
    ASSERT_TRUE(document);
    const wordprocessor::SavedViews views = wordprocessor::SavedViews::inPrivateCache();
    const wordprocessor::SavedViewKey key{wordprocessor::documentDigest(document->bytes()), QSize(1, 1), 1.0, 2};
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::white);
    ASSERT_TRUE(views.save(key, {dot, {}, {}}));
    // The press comes in the first turn of the main window's loop after Start.
    program_.Run({[] { Form2->Button1->click(); },
                  [&] {
                      EXPECT_NE(QApplication::overrideCursor(), nullptr) << "the document was there before the press";
                      choose("capture", 1, "1, 3-4");
                      pressPrint();
                      EXPECT_EQ(newJobs(3), (std::vector<Pages>{{1}, {3}, {4}}));
                      EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor stayed";
                      Form1->close();
                  }});
    EXPECT_TRUE(program_.messages.isEmpty()) << program_.messages.join('\n').toStdString();
    QFile::remove(views.folder() + u'/' + key.fileName());
}

TEST_F(PrintEndToEnd, ThePrinterListIsThePrintSystemsInItsOrderWithNothingChosen) {
    afterStart([&] {
        QStringList expected;
        for (const std::string& name : cups::destinationNames())
            expected.append(QString::fromStdString(name));
        EXPECT_TRUE(expected.contains("capture") && expected.contains("pdf-a") && expected.contains("pdf-b"));
        QStringList shown;
        for (int i = 0; i < Form1->ComboBox1->count(); ++i)
            shown.append(Form1->ComboBox1->itemText(i));
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(Form1->ComboBox1->currentIndex(), -1);
    });
    EXPECT_TRUE(program_.messages.isEmpty()) << program_.messages.join('\n').toStdString();
}

struct PageChoice {
    const char* name;
    int item;
    const char* pageList;
    bool duplex;
    std::vector<Pages> expected;  // one job per run of pages of one size; page 3 is A3
};

TEST_F(PrintEndToEnd, EachPageChoicePrintsExactlyItsPagesInOrder) {
    const std::vector<PageChoice> choices{
        {"all", 0, "", false, {{1, 2}, {3}, {4, 5}}},
        {"a page list", 1, "1, 3-4", false, {{1}, {3}, {4}}},
        {"a list out of order and repeated", 1, "4,2, 2-3", false, {{2}, {3}, {4}}},
        {"numbers with no list", 1, "", false, {{1, 2}, {3}, {4, 5}}},
        {"odd", 2, "", false, {{1}, {3}, {5}}},
        {"even", 3, "", false, {{2, 4}}},
        {"even with manual duplex needs no second pass", 3, "", true, {{2, 4}}},
        {"a single page with manual duplex needs no second pass", 1, "3", true, {{3}}},
    };
    afterStart([&] {
        for (const PageChoice& c : choices) {
            SCOPED_TRACE(c.name);
            choose("capture", c.item, c.pageList, c.duplex);
            pressPrint();
            EXPECT_EQ(newJobs(c.expected.size()), c.expected);
            EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor stayed";
        }
    });
    EXPECT_EQ(prompts_, 0);
    EXPECT_TRUE(program_.messages.isEmpty()) << program_.messages.join('\n').toStdString();
}

TEST_F(PrintEndToEnd, ManualDuplexPrintsFrontsThenReversedBacksWithABlankForTheOddPage) {
    afterStart([&] {
        choose("capture", 1, "1-2, 4", true);
        pressPrint();
        EXPECT_EQ(newJobs(2), (std::vector<Pages>{{1, 4}, {0, 2}}));
    });
    EXPECT_EQ(prompts_, 1);
    EXPECT_FALSE(promptSawBusyCursor_) << "the busy cursor must not cover the question";
    EXPECT_TRUE(program_.messages.isEmpty()) << program_.messages.join('\n').toStdString();

    // The blank back takes the size of the front it backs: page 4.
    ASSERT_EQ(lastJobs_.size(), 2u);
    const auto fronts = inspectPdf(lastJobs_[0]);
    const auto backs = inspectPdf(lastJobs_[1]);
    ASSERT_EQ(fronts.size(), 2u);
    ASSERT_EQ(backs.size(), 2u);
    // Boxes are written back from floating point, so compare to a hundredth of a point.
    const Box& blank = backs[0].mediaBox;
    const Box& page4 = fronts[1].mediaBox;
    for (auto [a, b] :
         {std::pair{blank.llx, page4.llx}, {blank.lly, page4.lly}, {blank.urx, page4.urx}, {blank.ury, page4.ury}})
        EXPECT_NEAR(a, b, 0.01);
    EXPECT_GT(page4.urx - page4.llx, 500) << "page 4 is no page-sized box";
    EXPECT_EQ(backs[0].rotate, fronts[1].rotate);
}

TEST_F(PrintEndToEnd, CancellingTheTurnOverLeavesTheBacksUnprinted) {
    answerPrompt_ = false;
    afterStart([&] {
        const int before = jobCount();
        choose("capture", 1, "2-5", true);
        pressPrint();
        // Pages 2, 4 and 5 are A4: their fronts, then the stop.
        EXPECT_EQ(newJobs(1), (std::vector<Pages>{{2, 5}}));
        EXPECT_EQ(jobCount(), before + 1);
    });
    EXPECT_EQ(prompts_, 1);
    EXPECT_TRUE(program_.messages.isEmpty()) << program_.messages.join('\n').toStdString();
}

TEST_F(PrintEndToEnd, ChoosingAPrinterLeavesTheSystemDefaultAlone) {
    ASSERT_EQ(cups::defaultDestination(), "capture");
    afterStart([&] {
        const int before = jobCount("pdf-a");
        choose("pdf-a", 1, "1");
        pressPrint();
        EXPECT_EQ(jobCount("pdf-a"), before + 1);
        EXPECT_EQ(cups::defaultDestination(), "capture");

        // The word processor prints where it was told, and still does after.
        const auto application = ole::getObject(*Form1->OleContainer->OleObject().toDispatch(), u"Application");
        ole::DispParams none;
        const auto activePrinter =
            application->invoke(application->getIDsOfNames({u"ActivePrinter"})[0], ole::DISPATCH_PROPERTYGET, none);
        EXPECT_EQ(activePrinter, ole::Variant::fromString(u"pdf-a"));
    });
    EXPECT_EQ(cups::defaultDestination(), "capture");
    EXPECT_TRUE(program_.messages.isEmpty()) << program_.messages.join('\n').toStdString();
}

TEST_F(PrintEndToEnd, ABadPageListIsReportedByItsBadPartAndNothingIsSent) {
    const std::vector<std::string> bad{"abc", "0", "5-3", "1-", "999", "1;2", ",", "2-3-4", "-1"};
    afterStart([&] {
        for (const std::string& list : bad) {
            SCOPED_TRACE(list);
            program_.messages.clear();
            const int before = jobCount();
            choose("capture", 1, list.c_str());
            pressPrint();
            ASSERT_EQ(program_.messages.size(), 1);
            EXPECT_TRUE(program_.messages[0].contains(QString::fromStdString("«" + list + "»")))
                << program_.messages[0].toStdString();
            EXPECT_EQ(jobCount(), before);
            EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor stayed";
        }
        // Nothing reached the queue in the meantime either.
        EXPECT_EQ(capturedFiles(), seen_);
    });
}

// Calls a script could make that the window never does.
TEST_F(PrintEndToEnd, TheObjectModelRefusesWhatItCannotDo) {
    afterStart([&] {
        auto document = Form1->OleContainer->OleObject().toDispatch();
        auto application = ole::getObject(*document, u"Application");
        auto wordBasic = ole::getObject(*application, u"WordBasic");
        const int before = jobCount();

        EXPECT_TRUE(throwsError<ole::AutomationError>(
            [&] {
                ole::callMethod(*wordBasic, u"FilePrintSetup",
                                {{u"Printer", ole::Variant::fromString(u"no-such-printer")},
                                 {u"DoNotSetAsSysDefault", ole::Variant::fromInt(1)}});
            },
            {.mentions = {"«no-such-printer»"}}))
            << "an unknown printer was accepted";

        // By-value arguments serve as well as by-reference ones.
        ole::callMethod(*application, u"PrintOut",
                        {{u"Range", ole::Variant::fromInt(4)}, {u"Pages", ole::Variant::fromString(u"5")}});
        EXPECT_EQ(newJobs(1), std::vector<Pages>{{5}});

        struct Refused {
            const char* name;
            ole::NamedArgs args;
            ole::HRESULT code;
        };
        const std::vector<Refused> refused{
            {"an unknown argument",
             {{u"Pages", ole::Variant::fromString(u"1")}, {u"Colour", ole::Variant::fromInt(1)}},
             ole::DISP_E_UNKNOWNNAME},
            {"printing to a file", {{u"PrintToFile", ole::Variant::fromBool(true)}}, ole::E_INVALIDARG},
            {"a page type that does not exist", {{u"PageType", ole::Variant::fromInt(7)}}, ole::E_INVALIDARG},
            {"a list that leaves nothing",
             {{u"Range", ole::Variant::fromInt(4)},
              {u"Pages", ole::Variant::fromString(u"2")},
              {u"PageType", ole::Variant::fromInt(1)}},
             ole::E_INVALIDARG},
            {"no copies", {{u"Copies", ole::Variant::fromInt(0)}}, ole::E_INVALIDARG},
            {"a copy count as text", {{u"Copies", ole::Variant::fromString(u"2")}}, ole::DISP_E_TYPEMISMATCH},
        };
        for (const Refused& r : refused) {
            SCOPED_TRACE(r.name);
            EXPECT_TRUE(throwsError<ole::AutomationError>([&] { ole::callMethod(*application, u"PrintOut", r.args); },
                                                          {.code = r.code}));
        }
        EXPECT_EQ(jobCount(), before + 1);
    });
}

TEST_F(PrintEndToEnd, APrinterRemovedAfterTheListWasFilledIsReportedAndTheWindowStaysUsable) {
    afterStart([&] {
        ASSERT_GE(Form1->ComboBox1->findText("pdf-b"), 0);
        ASSERT_EQ(std::system("lpadmin -x pdf-b"), 0);
        const int before = jobCount();
        choose("pdf-b", 0);
        pressPrint();
        ASSERT_EQ(program_.messages.size(), 1);
        EXPECT_TRUE(program_.messages[0].contains(QString::fromUtf8("«pdf-b»"))) << program_.messages[0].toStdString();
        EXPECT_EQ(jobCount(), before);

        choose("capture", 2);
        pressPrint();
        EXPECT_EQ(newJobs(3), (std::vector<Pages>{{1}, {3}, {5}}));
    });
    EXPECT_EQ(program_.messages.size(), 1);
}

// Stops the scheduler: keep this test last.
TEST_F(PrintEndToEnd, AStoppedPrintServiceIsReportedAndTheWindowStaysUsable) {
    afterStart([&] {
        choose("capture", 0);
        ASSERT_EQ(std::system(testbedPath("MORAVEL_TESTBED_STOP").c_str()), 0);
        pressPrint();
        ASSERT_EQ(program_.messages.size(), 1);
        EXPECT_TRUE(program_.messages[0].contains(QString::fromUtf8("«capture»")))
            << program_.messages[0].toStdString();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);

        // The window still answers, and another try says the same.
        Form1->RadioGroup1->SetItemIndex(-1);
        pressPrint();
        choose("capture", 3);
        pressPrint();
    });
    ASSERT_EQ(program_.messages.size(), 3);
    EXPECT_EQ(program_.messages[1], QString::fromUtf8("Выберите страницы для печати!"));
    EXPECT_EQ(program_.messages[2], program_.messages[0]);
    EXPECT_TRUE(capturedFiles() == seen_);
}

}  // namespace
