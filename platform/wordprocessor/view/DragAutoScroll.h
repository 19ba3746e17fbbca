#pragma once

#include <functional>

#include <QObject>
#include <QPointF>
#include <QTimer>

class QWidget;

namespace wordprocessor {

// A selection drag held past the top or bottom edge of the view scrolls it on
// by itself, faster the further past, and the selection follows to the text
// that comes into view at that edge, as document viewers do.
class DragAutoScroll : public QObject {
public:
    // `scrollBy` scrolls the view by so many pixels down (up when negative);
    // `extendTo` extends the selection to a point of `viewport`.
    DragAutoScroll(QWidget* viewport, std::function<void(int)> scrollBy, std::function<void(QPointF)> extendTo);

    // Where the drag is now, in viewport coordinates. Past an edge, the view
    // scrolls at once and then on every tick until the pointer is back inside
    // or stop() is called.
    void follow(QPointF point);
    void stop() { timer_.stop(); }
    bool scrolling() const { return timer_.isActive(); }

private:
    void step();
    // How far the pointer is past the top (negative) or the bottom edge.
    double overshoot() const;

    QWidget* viewport_;
    std::function<void(int)> scrollBy_;
    std::function<void(QPointF)> extendTo_;
    QPointF point_;
    QTimer timer_;
};

}  // namespace wordprocessor
