// How the user moves about the pages: zoom, keyboard scrolling and panning
// with the middle button; what selects text is offered to the selection first.

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/wordprocessor/view/PageView.h"
#include "platform/wordprocessor/view/ZoomSteps.h"

namespace wordprocessor {

namespace {

// One notch of an ordinary mouse wheel; finer wheels add up to it.
constexpr int kWheelStep = 120;

}  // namespace

// Handles keyboard, wheel and mouse input for the page view: zooming by keys and Control-wheel,
// scrolling by keys, and panning by dragging with the middle button. Each key and mouse handler
// first offers its event to the selection, and anything neither the selection nor this code uses
// goes to QAbstractScrollArea. The wheel handler keeps a running angle in wheelAngle_ across
// events. A middle-button press records dragFrom_ and dragScroll_, later moves pan from them, and
// the release clears dragFrom_.
void PageView::keyPressEvent(QKeyEvent* event) {
    if (!document_)
        return QAbstractScrollArea::keyPressEvent(event);
    // Keys the selection takes never reach the zoom and scroll keys below.
    if (selection_->keyPress(event))
        return;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    const QPointF centre = QRectF(viewport()->rect()).center();
    QScrollBar* vertical = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        // Control with plus or equal zooms in; the keypad's plus zooms in even without Control.
        if (control || (keypad && event->key() == Qt::Key_Plus))
            return zoomAbout(zoomStepIn(zoom_), centre);
        break;
    case Qt::Key_Minus:
        if (control || keypad)
            return zoomAbout(zoomStepOut(zoom_), centre);
        break;
    case Qt::Key_0:
        // Control+0 returns to the best-fit page fit rather than a zoom step.
        if (control)
            return setPageFit(PageFitBestFit);
        break;
    case Qt::Key_Space:
        vertical->triggerAction(event->modifiers() & Qt::ShiftModifier ? QAbstractSlider::SliderPageStepSub
                                                                       : QAbstractSlider::SliderPageStepAdd);
        return;
    case Qt::Key_Home:
        vertical->triggerAction(QAbstractSlider::SliderToMinimum);
        return;
    case Qt::Key_End:
        vertical->triggerAction(QAbstractSlider::SliderToMaximum);
        return;
    default:
        break;
    }
    // Keys not handled above, and plus, minus or 0 without their modifiers, get the scroll area's
    // default handling.
    QAbstractScrollArea::keyPressEvent(event);
}

void PageView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        // Resetting here means a later Control-wheel gesture never inherits a leftover fraction of
        // a notch.
        wheelAngle_ = 0;
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    event->accept();
    // Deltas add up to whole notches, e.g. 90 then 60 make one step in, leaving 30 for the next
    // event.
    wheelAngle_ += event->angleDelta().y();
    double zoom = zoom_;
    for (; wheelAngle_ >= kWheelStep; wheelAngle_ -= kWheelStep)
        zoom = zoomStepIn(zoom);
    for (; wheelAngle_ <= -kWheelStep; wheelAngle_ += kWheelStep)
        zoom = zoomStepOut(zoom);
    if (zoom != zoom_)
        zoomAbout(zoom, event->position());
}

void PageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        dragFrom_ = event->position().toPoint();
        // Panning sets the bars from these starting values and the total movement, so no per-move
        // rounding builds up.
        dragScroll_ = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
        viewport()->setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (!selection_ || !selection_->mousePress(event))
        QAbstractScrollArea::mousePressEvent(event);
}

void PageView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!selection_ || !selection_->mouseDoubleClick(event))
        QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void PageView::mouseMoveEvent(QMouseEvent* event) {
    if (selection_ && selection_->mouseMove(event))
        return;
    if (!dragFrom_ || !(event->buttons() & Qt::MiddleButton))
        return QAbstractScrollArea::mouseMoveEvent(event);
    const QPoint moved = event->position().toPoint() - *dragFrom_;
    // E.g. starting at scroll 200 and dragging 30 pixels down sets the bar to 170.
    horizontalScrollBar()->setValue(dragScroll_.x() - moved.x());
    verticalScrollBar()->setValue(dragScroll_.y() - moved.y());
}

void PageView::mouseReleaseEvent(QMouseEvent* event) {
    if (selection_ && selection_->mouseRelease(event))
        return;
    if (event->button() != Qt::MiddleButton || !dragFrom_)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    // With dragFrom_ cleared, later moves go to the base handler instead of panning.
    dragFrom_.reset();
    viewport()->setCursor(Qt::IBeamCursor);
}

}  // namespace wordprocessor
