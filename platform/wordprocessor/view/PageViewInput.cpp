// How the user moves about the pages and selects text: zoom, keyboard
// scrolling, panning with the middle button, and selecting with the left one.

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/wordprocessor/view/DragAutoScroll.h"
#include "platform/wordprocessor/view/FindBar.h"
#include "platform/wordprocessor/view/PageView.h"
#include "platform/wordprocessor/view/TextSelection.h"
#include "platform/wordprocessor/view/ZoomSteps.h"

namespace wordprocessor {

namespace {

// One notch of an ordinary mouse wheel; finer wheels add up to it.
constexpr int kWheelStep = 120;

}  // namespace

void PageView::keyPressEvent(QKeyEvent* event) {
    if (!document_)
        return QAbstractScrollArea::keyPressEvent(event);
    // Nothing else reaches the document: it is read-only.
    if (event->matches(QKeySequence::Copy))
        return text_->copy();
    if (event->matches(QKeySequence::SelectAll))
        return text_->selectAll();
    if (event->key() == Qt::Key_Escape && findBar_->isVisible())
        return findBar_->close();
    const bool control = event->modifiers() & Qt::ControlModifier;
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    const QPointF centre = QRectF(viewport()->rect()).center();
    QScrollBar* vertical = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        if (control || (keypad && event->key() == Qt::Key_Plus))
            return zoomAbout(zoomStepIn(zoom_), centre);
        break;
    case Qt::Key_Minus:
        if (control || keypad)
            return zoomAbout(zoomStepOut(zoom_), centre);
        break;
    case Qt::Key_0:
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
    QAbstractScrollArea::keyPressEvent(event);
}

void PageView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        wheelAngle_ = 0;
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    event->accept();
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
        dragScroll_ = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
        viewport()->setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (event->button() != Qt::LeftButton || !document_)
        return QAbstractScrollArea::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    const QPoint at = documentPointAt(event->position());
    const QPoint moved = event->position().toPoint() - doubleClickPoint_;
    const bool thirdClick =
        doubleClickAt_ >= 0 &&
        QDateTime::currentMSecsSinceEpoch() - doubleClickAt_ < QApplication::doubleClickInterval() &&
        moved.manhattanLength() < QApplication::startDragDistance();
    doubleClickAt_ = -1;
    if (thirdClick)
        return text_->selectUnit(at, EngineDocument::TextUnit::Paragraph);
    selecting_ = true;
    if (event->modifiers() & Qt::ShiftModifier)
        text_->extendTo(at);
    else
        text_->beginAt(at);
}

void PageView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !document_)
        return QAbstractScrollArea::mouseDoubleClickEvent(event);
    selecting_ = false;
    doubleClickAt_ = QDateTime::currentMSecsSinceEpoch();
    doubleClickPoint_ = event->position().toPoint();
    text_->selectUnit(documentPointAt(event->position()), EngineDocument::TextUnit::Word);
}

void PageView::mouseMoveEvent(QMouseEvent* event) {
    if (selecting_ && (event->buttons() & Qt::LeftButton)) {
        text_->extendTo(documentPointAt(event->position()));
        return autoScroll_->follow(event->position());
    }
    if (!dragFrom_ || !(event->buttons() & Qt::MiddleButton))
        return QAbstractScrollArea::mouseMoveEvent(event);
    const QPoint moved = event->position().toPoint() - *dragFrom_;
    horizontalScrollBar()->setValue(dragScroll_.x() - moved.x());
    verticalScrollBar()->setValue(dragScroll_.y() - moved.y());
}

void PageView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && selecting_) {
        selecting_ = false;
        autoScroll_->stop();
        text_->endDrag();
        return;
    }
    if (event->button() != Qt::MiddleButton || !dragFrom_)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    dragFrom_.reset();
    viewport()->setCursor(Qt::IBeamCursor);
}

}  // namespace wordprocessor
