/*
 * Checks how the page view reports a renderer that fails, using a fake document told to fail its
 * next renders. show() arms the failures before it builds and shows the view. settle() waits until
 * no rendering is pending and then delivers posted events, so whatever the view queued is handled
 * before the counts are read. One test fails before anything was drawn, the other after.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QCoreApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "FakeDocument.h"
#include "platform/wordprocessor/view/PageView.h"

using viewtest::FakeDocument;
using wordprocessor::PageView;

namespace {

struct RenderFailure : testing::Test {
    std::shared_ptr<FakeDocument> document = std::make_shared<FakeDocument>();
    QWidget site;
    PageView* view = nullptr;

    void show(int failures) {
        document->failNext(failures);
        site.resize(500, 400);
        view = new PageView(document, &site);
        site.show();
    }
    // Lets the renderer work until it has nothing left to do in this state,
    // and the view has said what it had to say about it.
    void settle() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !view->renderingPending(); }, 60000));
        // Handles events still posted, so the spy sees what the view queued.
        QCoreApplication::sendPostedEvents();
    }
};

}  // namespace

TEST_F(RenderFailure, NothingDrawnIsReportedOnceAndEachNewViewStateTriesAgainOnce) {
    // Two failures: the first render and the retry after the scroll fail, and the render after the
    // zoom succeeds.
    show(2);
    QSignalSpy failed(view, &PageView::renderFailed);
    settle();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.first().first().toString(), QStringLiteral("engine down"));
    EXPECT_EQ(document->started(), 1) << "a failed state waits for the next one";
    EXPECT_FALSE(view->visibleAreaRendered());

    // A 40-pixel scroll is a new view state, which earns one retry.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + 40);
    settle();
    EXPECT_EQ(document->started(), 2) << "one retry, which fails again";
    EXPECT_EQ(failed.count(), 1) << "reported once";

    view->setZoomPercent(80);
    settle();
    EXPECT_TRUE(view->visibleAreaRendered()) << "the engine is back";
    EXPECT_EQ(failed.count(), 1);
}

TEST_F(RenderFailure, AFailureAfterSomethingWasDrawnIsOnlyLogged) {
    show(0);
    QSignalSpy failed(view, &PageView::renderFailed);
    settle();
    ASSERT_TRUE(view->visibleAreaRendered());
    // One failure armed after a good render. The zoom's render fails without a signal, and the
    // scroll after it draws again.
    document->failNext(1);
    view->setZoomPercent(150);
    settle();
    EXPECT_FALSE(view->visibleAreaRendered());
    EXPECT_EQ(failed.count(), 0);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + 40);
    settle();
    EXPECT_TRUE(view->visibleAreaRendered());
}
