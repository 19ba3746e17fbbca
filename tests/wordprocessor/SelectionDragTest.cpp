/*
 * Tests the auto-scroll of a selection drag at 150% zoom. A press near the top of the viewport is
 * followed by a single move 40 pixels below it, then one 40 pixels above it. Every check waits on
 * the scroll bar and the selection rectangles while the view keeps scrolling by itself, and a
 * release must stop that scrolling.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QMouseEvent>

#include "Fixture.h"
#include "platform/wordprocessor/view/TextSelection.h"
#include "tests/view/PageViewFixture.h"

using ole::Variant;
using viewtest::mouse;
using viewtest::PageViewTest;
using viewtest::put;

// A selection drag held past the bottom edge scrolls on by itself, with no
// further move, and the selection follows into the text scrolled in; past the
// top edge it scrolls back; letting go ends it.
TEST_F(PageViewTest, ASelectionDragHeldPastAnEdgeScrollsAndExtendsTheSelection) {
    put(*zoom, u"Percentage", Variant::fromInt(150));
    QWidget* vp = view->viewport();
    const wordprocessor::TextSelection& text = view->textSelection();
    const QPoint press(vp->width() / 3, 40);
    const int below = vp->height() + 40;
    // The document y of the viewport's last row before any scrolling; the selection must later
    // reach past it.
    const int shownBottom = view->documentPointAt(QPointF(press.x(), vp->height() - 1)).y();
    const int start = scroll().y();

    mouse(vp, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    mouse(vp, QEvent::MouseMove, QPoint(press.x(), below), Qt::LeftButton);
    // More than one viewport height of scrolling from a single move shows that scrolling goes on
    // without further events.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll().y() > start + vp->height(); }, 30000))
        << "held below the view, it scrolls a screenful and more";
    const auto lowest = [&] {
        int bottom = 0;
        for (const QRect& r : text.rects())
            bottom = std::max(bottom, r.bottom());
        return bottom;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return lowest() > shownBottom; }, 30000))
        << "the selection reaches below what was in view when the drag began";

    const int deepest = scroll().y();
    mouse(vp, QEvent::MouseMove, QPoint(press.x(), -40), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll().y() < deepest - vp->height() / 2; }, 30000))
        << "held above the view, it scrolls back";

    mouse(vp, QEvent::MouseButtonRelease, QPoint(press.x(), -40), Qt::NoButton, Qt::LeftButton);
    const int released = scroll().y();
    // If scrolling continued after the release, the value would change within these 200 ms.
    QTest::qWait(200);
    EXPECT_EQ(scroll().y(), released) << "letting go stops the scrolling";
}
