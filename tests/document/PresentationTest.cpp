// Start presents the embedded document: through the container, then the
// view settings by late-bound calls, checked call by call on a recording
// server and, with the real word processor, on screen.
#include <gtest/gtest.h>
#include <QApplication>
#include <QScrollBar>

#include "main_window/Main.h"
#include "platform/ole/Hresult.h"
#include "platform/resources/ResourceStream.h"
#include "platform/wordprocessor/Server.h"
#include "platform/wordprocessor/view/PageView.h"
#include "start_dialog/StartDialog.h"
#include "tests/support/FakeServer.h"
#include "tests/support/MainWindowDriver.h"
#include "tests/support/Program.h"

namespace {

using testing_support::afterStart;
using testing_support::FakeServer;
using testing_support::Program;
using testing_support::RecordedCall;

// The flags the recorded calls carry: a fetch is made as method or property-get, a setting as a
// property-put.
constexpr std::uint16_t Get = ole::DISPATCH_METHOD | ole::DISPATCH_PROPERTYGET;
constexpr std::uint16_t Put = ole::DISPATCH_PROPERTYPUT;

struct ExpectedCall {
    std::u16string path;
    std::uint16_t flags;
    // For a setting, the value it is given; for a fetch this is left empty.
    std::optional<ole::Variant> put;  // the one value named DISPID_PROPERTYPUT
};

void expectCalls(const std::vector<RecordedCall>& actual, const std::vector<ExpectedCall>& expected) {
    // The sizes must match first, so that the indexed checks below stay within both lists.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(actual[i].path == expected[i].path) << QString::fromStdU16String(actual[i].path).toStdString();
        EXPECT_EQ(actual[i].flags, expected[i].flags);
        // No call carries positional arguments; a setting's value goes only as the one named put
        // argument.
        EXPECT_EQ(actual[i].positionalCount, 0u);
        if (expected[i].put) {
            ASSERT_EQ(actual[i].argNames.size(), 1u);
            EXPECT_TRUE(actual[i].argNames[0] == u"<put>");
            EXPECT_EQ(actual[i].argValues[0].type(), expected[i].put->type());
            EXPECT_TRUE(actual[i].argValues[0] == *expected[i].put);
        } else {
            EXPECT_TRUE(actual[i].argNames.empty());
        }
    }
}

// Each setting walks its path afresh, fetching every object on the way, so "ActiveWindow" is
// fetched once for the rulers and again for the zoom; ten calls in all, in this order.
const std::vector<ExpectedCall> viewSettings = {
    {u"ActiveWindow", Get, {}},
    {u"ActiveWindow.ActivePane", Get, {}},
    {u"ActiveWindow.ActivePane.DisplayRulers", Put, ole::Variant::fromBool(false)},
    {u"ActiveWindow", Get, {}},
    {u"ActiveWindow.ActivePane", Get, {}},
    {u"ActiveWindow.ActivePane.View", Get, {}},
    {u"ActiveWindow.ActivePane.View.Zoom", Get, {}},
    {u"ActiveWindow.ActivePane.View.Zoom.PageFit", Put, ole::Variant::fromInt(2)},
    {u"Application", Get, {}},
    {u"Application.DisplayAlerts", Put, ole::Variant::fromBool(false)},
};

TEST(Presentation, StartLoadsTheDocumentAndSetsTheViewInOrder) {
    FakeServer server;
    Program program;
    const auto document = resources::ResourceStream::find("P1", resources::RT_RCDATA);
    ASSERT_TRUE(document.has_value());
    afterStart(program, [&] {
        EXPECT_EQ(server.objectsCreated, 1);
        // The server gets the stored document's size, so the resource reaches it whole.
        EXPECT_EQ(server.lastStorageSize, document->size());
        EXPECT_NE(Form1->OleContainer->View(), nullptr) << "shown in place";
        expectCalls(server.log->calls, viewSettings);
    });
    EXPECT_TRUE(program.messages.isEmpty()) << program.messages.join('\n').toStdString();
}

TEST(Presentation, AFailingViewSettingIsShownAndStopsTheRest) {
    FakeServer server;
    // The put of PageFit fails; the calls before it must have gone out, and the ones after it must
    // not.
    server.log->failing = {u"ActiveWindow.ActivePane.View.Zoom.PageFit"};
    Program program;
    afterStart(program, [&] {
        ASSERT_EQ(program.messages.size(), 1);
        EXPECT_TRUE(program.messages[0].contains("PageFit"));
        // The rulers stay hidden, alerts were never reached.
        const std::vector<ExpectedCall> upToTheFailure(viewSettings.begin(), viewSettings.begin() + 8);
        expectCalls(server.log->calls, upToTheFailure);
        EXPECT_FALSE(Form2->isVisible());
        // The failure stops Start's later stages, so the printers are never listed.
        EXPECT_EQ(Form1->ComboBox1->count(), 0) << "the printer list is not filled";
    });
}

// With the real word processor: what the user sees after Start.
TEST(Presentation, TheDocumentShowsWithoutRulerAtPageWidth) {
    // The real word processor takes the class's server role; no recording server is set up here.
    wordprocessor::Server::instance()->registerClass();
    Program program;
    wordprocessor::PageView* view = nullptr;
    auto expectWidthFilled = [&] {
        // Page index 1, the A3 page, is the widest, so it decides the fit: its width must be the
        // viewport's less a gap on each side, within 2 pixels.
        const QRect widest = view->pageRectInViewport(1);  // the A3 page
        EXPECT_NEAR(widest.width(), view->viewport()->width() - 2 * wordprocessor::PageView::kPageGap, 2);
        // A horizontal scroll range of 0 means the page fits the width and nothing can be scrolled
        // sideways.
        EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    };
    program.Run({[] { Form2->Button1->click(); },
                 [&] {
                     ASSERT_TRUE(program.messages.isEmpty()) << program.messages.join('\n').toStdString();
                     view = qobject_cast<wordprocessor::PageView*>(Form1->OleContainer->View());
                     ASSERT_NE(view, nullptr);
                     // With a saved first view the window is up before the document.
                     ASSERT_TRUE(testing_support::WaitUntil([&] { return view->hasDocument(); }));
                     EXPECT_EQ(view->pageCount(), 2);
                     EXPECT_FALSE(view->rulerVisible());
                     // The page fit value given by the PageFit put, as read back from the real
                     // view.
                     EXPECT_EQ(view->pageFit(), 2);
                     expectWidthFilled();
                     // A resize between the steps; the next step checks that the page still fills
                     // the new width.
                     Form1->resize(1000, 700);
                 },
                 [&] {
                     // An `ASSERT` that fails in the step before returns from that step with
                     // `view` possibly still null, so the check is skipped then.
                     if (view)
                         expectWidthFilled();
                     Form1->close();
                 }});
    EXPECT_TRUE(program.messages.isEmpty()) << program.messages.join('\n').toStdString();
}

}  // namespace
