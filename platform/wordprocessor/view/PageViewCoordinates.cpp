// Where a point or rectangle of the document stands on the screen, and back:
// the pages in twips, as the engine lays them out, against the pages as the
// view shows them; and scrolling a part of the document into view.

#include <cmath>
#include <limits>

#include <QScrollBar>

#include "platform/wordprocessor/view/FindBar.h"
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

void PageView::bringIntoView(const std::vector<QRect>& twips) {
    QRectF area;
    for (const QRect& r : twips)
        area |= viewportRectOf(r);
    if (area.isEmpty())
        return;
    // Below the find bar, which covers the top of the view.
    const int covered = selection_ && findBar().isVisible() ? findBar().geometry().bottom() + 1 - viewport()->y() : 0;
    const QRectF visible = QRectF(viewport()->rect()).adjusted(0, covered, 0, 0);
    if (visible.contains(area))
        return;
    const QPointF shift = area.center() - visible.center();
    if (area.top() < visible.top() || area.bottom() > visible.bottom())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + static_cast<int>(std::lround(shift.y())));
    if (area.left() < visible.left() || area.right() > visible.right())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + static_cast<int>(std::lround(shift.x())));
}

}  // namespace wordprocessor
