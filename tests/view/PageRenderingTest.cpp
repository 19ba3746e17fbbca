#include <gtest/gtest.h>

#include "FakeDocument.h"
#include "PageViewFixture.h"

using ole::Variant;
using viewtest::darkPixels;
using viewtest::FakeDocument;
using viewtest::PageViewTest;
using viewtest::put;

// After a zoom step, and on pages scrolled into view, the user sees what was
// drawn before, scaled, until the sharp tiles come: never blank paper.
TEST_F(PageViewTest, WhatWasDrawnStandsInUntilTheTilesCome) {
    auto& document = dynamic_cast<FakeDocument&>(word.engineDocument());
    put(*zoom, u"Percentage", Variant::fromInt(100));
    ASSERT_TRUE(waitUntilRendered());
    ASSERT_TRUE(waitUntilIdle()) << "pictures of every page made";

    const auto inkOnPages = [this] {
        const QImage shot = view->viewport()->grab().toImage();
        const double dpr = view->viewport()->devicePixelRatioF();
        int ink = 0;
        for (int i = 0; i < view->pageCount(); ++i) {
            const QRect visible = (view->pageRectInViewport(i) & view->viewport()->rect()).adjusted(2, 2, -2, -2);
            if (!visible.isEmpty())
                ink += darkPixels(shot, QRect(visible.topLeft() * dpr, visible.size() * dpr));
        }
        return ink;
    };
    const int sharpInk = inkOnPages();
    ASSERT_GT(sharpInk, 100);

    // Nothing new is drawn until the end: what shows meanwhile is what was.
    document.hold();
    // No ASSERT until the gate is open again: a renderer stopped while it
    // waits there would wait for ever.
    QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(view->visibleAreaRendered());
    EXPECT_GT(inkOnPages(), sharpInk / 2) << "the previous image, enlarged";

    // The top of the fourth page, never seen at this magnification.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + view->pageRectInViewport(3).top() - 20);
    EXPECT_FALSE(view->visibleAreaRendered());
    EXPECT_GT(inkOnPages(), 100) << "the pages' pictures";

    document.open();
    EXPECT_TRUE(waitUntilRendered());
}

// Tiles are kept by the grid they were cut from; a zoom back to where the user
// just was finds them under the same grid, with nothing left for the engine.
TEST_F(PageViewTest, AZoomBackFindsItsTilesAgain) {
    auto& document = dynamic_cast<FakeDocument&>(word.engineDocument());
    put(*zoom, u"Percentage", Variant::fromInt(100));
    ASSERT_TRUE(waitUntilRendered());
    ASSERT_TRUE(waitUntilIdle());
    const QPoint before = scroll();
    QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(waitUntilRendered());
    ASSERT_TRUE(waitUntilIdle());
    const int drawings = document.started();
    QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
    ASSERT_EQ(scroll(), before) << "the same place, or other tiles would be needed";
    EXPECT_TRUE(view->visibleAreaRendered());
    EXPECT_FALSE(view->renderingPending());
    QCoreApplication::processEvents();
    EXPECT_EQ(document.started(), drawings) << "nothing for the engine";
}
