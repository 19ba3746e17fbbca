/*
 * Drives the page view as a user would, with wheel, key and mouse events sent straight to the
 * viewport or the view, and reads back both the object model's Zoom properties and the view's own
 * factor, page rectangles and scroll bars. Each test first sets Percentage or PageFit through the
 * Zoom object on the fixture's 800 by 600 site, because the zoom steps, fits and scroll positions
 * it expects are all reckoned from that start. The two sides are checked together, so they must
 * stay in agreement after every input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QWheelEvent>

#include "PageViewFixture.h"
#include "platform/wordprocessor/view/FindBar.h"
#include "platform/wordprocessor/view/TextSelection.h"

using ole::Variant;
using viewtest::get;
using viewtest::mouse;
using viewtest::PageViewTest;
using viewtest::put;
using wordprocessor::PageView;

namespace {

// Sends a vertical wheel event of `angle` eighths of a degree at `at`. 120 is one notch of a
// common wheel, and 60 is the half notch a fine wheel gives. The pixel delta is left empty, so
// only the angle counts. Ctrl is held by default, which the tests rely on to zoom rather than
// scroll. sendEvent delivers the event at once, so its effect can be checked as soon as this
// returns.
void wheel(QWidget* viewport, QPoint at, int angle, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

}  // namespace

// Each input in turn, from 100 %, with the magnification and the fit the
// object model reports after it.
TEST_F(PageViewTest, ZoomsWithWheelAndKeys) {
    // One row per input: a label for the failure trace, the input itself, and the percentage the
    // object model must report afterwards.
    struct Step {
        const char* input;
        std::function<void()> act;
        int percentage;  // 0: the width fit
    };
    QWidget* vp = view->viewport();
    const QPoint middle = vp->rect().center();
    // Builds a step action that clicks one key with modifiers on the view. k and m are captured by
    // value, so each returned action keeps its own key.
    const auto key = [this](Qt::Key k, Qt::KeyboardModifiers m) { return [=, this] { QTest::keyClick(view, k, m); }; };
    // Rows run in order and each starts where the one before left off. From 100 %, the wheel and
    // keys walk steps such as 120, 150, 180 and 220. Two half notches add up to one step. Plain =
    // changes nothing. At 500 % and at 10 % a further step leaves the value where it is.
    const Step steps[] = {
        {"Ctrl+wheel up", [&] { wheel(vp, middle, 120); }, 120},
        {"Ctrl+wheel up", [&] { wheel(vp, middle, 120); }, 150},
        {"Ctrl+wheel down", [&] { wheel(vp, middle, -120); }, 120},
        {"fine wheel, half a notch", [&] { wheel(vp, middle, 60); }, 120},
        {"fine wheel, the other half", [&] { wheel(vp, middle, 60); }, 150},
        {"Ctrl+Minus", key(Qt::Key_Minus, Qt::ControlModifier), 120},
        {"Ctrl+Plus", key(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier), 150},
        {"Ctrl+=", key(Qt::Key_Equal, Qt::ControlModifier), 180},
        {"keypad +", key(Qt::Key_Plus, Qt::KeypadModifier), 220},
        {"keypad -", key(Qt::Key_Minus, Qt::KeypadModifier), 180},
        {"plain = does nothing", key(Qt::Key_Equal, Qt::NoModifier), 180},
        {"Ctrl+0", key(Qt::Key_0, Qt::ControlModifier), 0},
        // From the fit (48 % at this width) the next step up is the first
        // that makes a visible difference.
        {"Ctrl+Plus from the fit", key(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier), 55},
        {"script sets 500 %", [&] { put(*zoom, u"Percentage", Variant::fromInt(500)); }, 500},
        {"Ctrl+wheel up at the top", [&] { wheel(vp, middle, 120); }, 500},
        {"script sets 10 %", [&] { put(*zoom, u"Percentage", Variant::fromInt(10)); }, 10},
        {"Ctrl+Minus at the bottom", key(Qt::Key_Minus, Qt::ControlModifier), 10},
    };
    // The start that the first row's 120 is reckoned from.
    put(*zoom, u"Percentage", Variant::fromInt(100));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.input);
        step.act();
        // The fit row checks no percentage, because that depends on the window width. Instead the
        // widest page must fill the viewport less one gap on each side, within 2 pixels of
        // rounding.
        if (step.percentage == 0) {
            EXPECT_EQ(get(*zoom, u"PageFit").toInt(), PageView::PageFitBestFit);
            EXPECT_NEAR(view->pageRectInViewport(kWidestPage).width(), viewportWidth() - 2 * PageView::kPageGap, 2);
        } else {
            // Any other step leaves the fit, and zoomFactor is the percentage over 100; for
            // example, 150 gives 1.5.
            EXPECT_EQ(get(*zoom, u"PageFit").toInt(), PageView::PageFitNone);
            EXPECT_EQ(get(*zoom, u"Percentage").toInt(), step.percentage);
            EXPECT_DOUBLE_EQ(view->zoomFactor(), step.percentage / 100.0);
        }
    }
}

// The point under the cursor is kept as a fraction of page 0's width and height. After each wheel
// step, the same fraction of the new page rectangle must land back on the cursor, within 2 pixels.
TEST_F(PageViewTest, WheelZoomKeepsThePointUnderTheCursor) {
    put(*zoom, u"Percentage", Variant::fromInt(100));
    const QPoint cursor(200, 150);
    const QRect before = view->pageRectInViewport(0);
    // The cursor must lie on page 0, or the fraction would not name a point of the page.
    ASSERT_TRUE(before.contains(cursor));
    const QPointF fraction(double(cursor.x() - before.left()) / before.width(),
                           double(cursor.y() - before.top()) / before.height());
    // Two steps in and one out (100, 120, 150, 120), all anchored at the same cursor.
    for (int angle : {120, 120, -120}) {
        wheel(view->viewport(), cursor, angle);
        const QRect after = view->pageRectInViewport(0);
        EXPECT_NEAR(after.left() + fraction.x() * after.width(), cursor.x(), 2) << angle;
        EXPECT_NEAR(after.top() + fraction.y() * after.height(), cursor.y(), 2) << angle;
    }
}

// A manual step out of best fit turns the fit off, so a wider window keeps the factor. Setting the
// fit again recomputes it for the new width.
TEST_F(PageViewTest, AManualZoomSurvivesAResizeAndAFitDoesNot) {
    put(*zoom, u"PageFit", Variant::fromInt(PageView::PageFitBestFit));
    QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    const double zoomed = view->zoomFactor();
    site.resize(1100, 700);
    EXPECT_DOUBLE_EQ(view->zoomFactor(), zoomed);
    EXPECT_EQ(get(*zoom, u"PageFit").toInt(), PageView::PageFitNone);

    put(*zoom, u"PageFit", Variant::fromInt(PageView::PageFitBestFit));
    EXPECT_GT(view->zoomFactor(), zoomed) << "the fit follows the wider window";
    EXPECT_NEAR(view->pageRectInViewport(kWidestPage).width(), viewportWidth() - 2 * PageView::kPageGap, 2);
}

// At 150 % the pages overflow both ways, so every key below has room to move the view.
TEST_F(PageViewTest, AClickGivesTheFocusAndTheKeysScroll) {
    put(*zoom, u"Percentage", Variant::fromInt(150));
    EXPECT_TRUE(view->horizontalScrollBar()->isVisible()) << "the A3 page is wider than the window";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    // The click must give the view the focus, or the keys below would not reach it.
    ASSERT_TRUE(view->hasFocus());

    const int page = view->verticalScrollBar()->pageStep();
    const int line = view->verticalScrollBar()->singleStep();
    const int bottom = view->verticalScrollBar()->maximum();
    // Leaves enough travel that the steps below are not cut short by the bottom of the range.
    ASSERT_GT(bottom, 3 * page);
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int expectedTop;
    };
    // Each expected top follows from the one before. Down adds one single step, PageDown and Space
    // add a page step, Shift+Space and PageUp take one back, Up returns to 0, and End and Home go
    // to the two ends.
    const Press presses[] = {
        {Qt::Key_Down, Qt::NoModifier, line},
        {Qt::Key_PageDown, Qt::NoModifier, line + page},
        {Qt::Key_Space, Qt::NoModifier, line + 2 * page},
        {Qt::Key_Space, Qt::ShiftModifier, line + page},
        {Qt::Key_PageUp, Qt::NoModifier, line},
        {Qt::Key_Up, Qt::NoModifier, 0},
        {Qt::Key_End, Qt::NoModifier, bottom},
        {Qt::Key_Home, Qt::NoModifier, 0},
    };
    for (const Press& press : presses) {
        QTest::keyClick(view, press.key, press.modifiers);
        EXPECT_EQ(scroll().y(), press.expectedTop)
            << QKeySequence(press.key | press.modifiers).toString().toStdString();
    }
    // Right moves one horizontal single step from wherever the click and the keys left the bar.
    const int left = scroll().x();
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(scroll().x(), left + view->horizontalScrollBar()->singleStep());
}

// Moving the hand 100 pixels left and up over two moves scrolls 100 right and down, so the content
// stays under the hand.
TEST_F(PageViewTest, DraggingWithTheMiddleButtonPans) {
    put(*zoom, u"Percentage", Variant::fromInt(150));
    const QPoint start = scroll();
    QWidget* vp = view->viewport();
    mouse(vp, QEvent::MouseButtonPress, QPoint(400, 300), Qt::MiddleButton);
    mouse(vp, QEvent::MouseMove, QPoint(350, 260), Qt::MiddleButton);
    mouse(vp, QEvent::MouseMove, QPoint(300, 200), Qt::MiddleButton);
    EXPECT_EQ(scroll(), start + QPoint(100, 100)) << "the page follows the hand";
    // Released with nothing held. The move after it must not pan.
    mouse(vp, QEvent::MouseButtonRelease, QPoint(300, 200), Qt::NoButton);
    mouse(vp, QEvent::MouseMove, QPoint(100, 100), Qt::NoButton);
    EXPECT_EQ(scroll(), start + QPoint(100, 100)) << "and lets go with the button";
}

// Enter or F3 in the find field before the typing pause is over searches at
// once and goes on to the next match, as it does once the search is back.
TEST_F(PageViewTest, EnterBeforeTheSearchPauseStillGoesToTheNextMatch) {
    // Both keys run the same scenario. The field is cleared, so each round types "must" into an
    // empty field.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_F3}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "F3");
        view->findBar().open();
        QLineEdit* field = view->findBar().field();
        field->clear();
        QTest::keyClicks(field, "must");
        QTest::keyClick(field, key);
        // First all three matches must be found, then the current match must move on to index 1,
        // the second one.
        EXPECT_TRUE(QTest::qWaitFor([this] { return view->textSelection().matches().size() == 3; }));
        EXPECT_TRUE(QTest::qWaitFor([this] { return view->textSelection().currentMatch() == 1; }))
            << "the first match, then the next one: " << view->textSelection().currentMatch();
        view->findBar().close();
    }
}
