#include "platform/wordprocessor/view/DragAutoScroll.h"

#include <algorithm>
#include <cmath>

#include <QWidget>

namespace wordprocessor {

namespace {

// About forty steps a second: smooth, and slow enough to stop where wanted.
constexpr int kTickMs = 25;
// Pixels per step: a little just past the edge, a screenful in a second or so
// far past it.
constexpr int kSlowest = 4;
constexpr int kFastest = 60;

}  // namespace

DragAutoScroll::DragAutoScroll(QWidget* viewport, std::function<void(int)> scrollBy,
                               std::function<void(QPointF)> extendTo)
    : QObject(viewport), viewport_(viewport), scrollBy_(std::move(scrollBy)), extendTo_(std::move(extendTo)) {
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &DragAutoScroll::step);
}

double DragAutoScroll::overshoot() const {
    if (point_.y() < 0)
        return point_.y();
    const double bottom = viewport_->height() - 1;
    return point_.y() > bottom ? point_.y() - bottom : 0;
}

void DragAutoScroll::follow(QPointF point) {
    point_ = point;
    if (overshoot() == 0) {
        timer_.stop();
        return;
    }
    if (!timer_.isActive()) {
        step();
        timer_.start();
    }
}

void DragAutoScroll::step() {
    const double past = overshoot();
    if (past == 0) {
        timer_.stop();
        return;
    }
    const int pixels = std::clamp(static_cast<int>(std::lround(std::abs(past) / 2)), kSlowest, kFastest);
    scrollBy_(past < 0 ? -pixels : pixels);
    // The selection ends at the edge the text scrolls in from, under the
    // pointer's column.
    const QPointF edge(std::clamp(point_.x(), 0.0, viewport_->width() - 1.0),
                       past < 0 ? 0.0 : viewport_->height() - 1.0);
    extendTo_(edge);
}

}  // namespace wordprocessor
