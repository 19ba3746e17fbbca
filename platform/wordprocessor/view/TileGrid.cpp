/*
 * Converts between device pixels of a page, tile columns and rows, and twips.
 */
#include "platform/wordprocessor/view/TileGrid.h"

#include <algorithm>
#include <cmath>

namespace wordprocessor {

namespace {

// Always gives a result from 0 to divisor - 1, even for a negative value: modulo(-300, 128) is 84.
int modulo(int value, int divisor) { return ((value % divisor) + divisor) % divisor; }

}  // namespace

TileGrid::TileGrid(int page, QSize pageSize, int tileSize, QPoint shift)
    : page_(page),
      pageSize_(pageSize),
      tileSize_(std::max(1, tileSize)),
      shift_(modulo(shift.x(), tileSize_), modulo(shift.y(), tileSize_)) {}

QPoint TileGrid::shiftFor(QPoint corner, int tileSize) {
    const int edge = std::max(1, tileSize);
    // For corner x 300 and edge 128 the shift is 84, and 300 + 84 = 384 = 3 * 128, so a tile
    // begins exactly at pixel 300.
    return {modulo(-corner.x(), edge), modulo(-corner.y(), edge)};
}

QRect TileGrid::span(const QRect& area) const {
    const QRect within = area & QRect(QPoint(0, 0), pageSize_);
    if (within.isEmpty())
        return {};
    // Both shifted corners are non-negative, so the division rounds down. With shift 84, pixel 43
    // becomes 127 and falls in column 0, while pixel 44 becomes 128 and falls in column 1.
    const QPoint topLeft = within.topLeft() + shift_, bottomRight = within.bottomRight() + shift_;
    return QRect(QPoint(topLeft.x() / tileSize_, topLeft.y() / tileSize_),
                 QPoint(bottomRight.x() / tileSize_, bottomRight.y() / tileSize_));
}

QRect TileGrid::pixels(const QRect& span) const {
    // This undoes span(): with shift 84, column 1 begins at 128 - 84 = 44.
    return QRect(span.left() * tileSize_ - shift_.x(), span.top() * tileSize_ - shift_.y(), span.width() * tileSize_,
                 span.height() * tileSize_) &
           QRect(QPoint(0, 0), pageSize_);
}

QRect TileGrid::twips(const QRect& pixels, const QRect& pageTwips) const {
    if (pageSize_.isEmpty())
        return {};
    const auto x = [&](int px) {
        return pageTwips.left() + std::lround(static_cast<double>(px) * pageTwips.width() / pageSize_.width());
    };
    const auto y = [&](int px) {
        return pageTwips.top() + std::lround(static_cast<double>(px) * pageTwips.height() / pageSize_.height());
    };
    const long left = x(pixels.left()), top = y(pixels.top());
    // Each edge is rounded from its own pixel position, so a tile ending at a pixel and the next
    // one starting there get the same twip.
    const long right = x(pixels.left() + pixels.width()), bottom = y(pixels.top() + pixels.height());
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                 static_cast<int>(bottom - top));
}

}  // namespace wordprocessor
