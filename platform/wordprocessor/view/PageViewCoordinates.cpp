// Where a point or rectangle of the document stands on the screen, and back:
// the pages in twips, as the engine lays them out, against the pages as the
// view shows them.

#include <cmath>
#include <limits>

#include "platform/wordprocessor/view/PageView.h"

namespace wordprocessor {

namespace {

double distance(const QRectF& r, QPointF p) {
    const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
    return std::hypot(dx, dy);
}

}  // namespace

QPoint PageView::documentPointAt(QPointF viewportPoint) const {
    int nearest = -1;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < pageCount(); ++i)
        if (const double d = distance(pageRectInViewport(i), viewportPoint); d < best) {
            best = d;
            nearest = i;
        }
    if (nearest < 0)
        return {};
    // A point beside a page counts as on its edge.
    const QRectF page = pageRectInViewport(nearest);
    const QRect& twips = layout_.twips(nearest);
    const double x = std::clamp(viewportPoint.x() - page.left(), 0.0, page.width());
    const double y = std::clamp(viewportPoint.y() - page.top(), 0.0, page.height());
    return twips.topLeft() + QPoint(static_cast<int>(std::lround(x * twips.width() / page.width())),
                                    static_cast<int>(std::lround(y * twips.height() / page.height())));
}

QRectF PageView::viewportRectOf(const QRect& twips) const {
    for (int i = 0; i < pageCount(); ++i) {
        const QRect& pageTwips = layout_.twips(i);
        if (!pageTwips.contains(twips.center()))
            continue;
        const QRectF page = pageRectInViewport(i);
        const double sx = page.width() / pageTwips.width();
        const double sy = page.height() / pageTwips.height();
        return {page.left() + (twips.left() - pageTwips.left()) * sx, page.top() + (twips.top() - pageTwips.top()) * sy,
                twips.width() * sx, twips.height() * sy};
    }
    return {};
}

}  // namespace wordprocessor
