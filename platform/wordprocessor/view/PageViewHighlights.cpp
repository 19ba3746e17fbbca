// What the user has found and selected, drawn over the pages from the
// engine's own rectangles.

#include <cmath>

#include <QPainter>
#include <QScrollBar>

#include "platform/wordprocessor/view/FindBar.h"
#include "platform/wordprocessor/view/PageView.h"
#include "platform/wordprocessor/view/TextSelection.h"

namespace wordprocessor {

namespace {

// Multiplied into the page: black text stays black on the colour.
const QColor kMatch(0xff, 0xee, 0x70);
const QColor kCurrentMatch(0xff, 0x96, 0x32);
const QColor kSelection(0x9c, 0xc8, 0xff);

}  // namespace

void PageView::paintHighlights(QPainter& painter) const {
    if (!text_)
        return;
    const TextSelection& text = *text_;
    const bool showSelection = text.currentMatch() < 0 && !text.empty();
    if (text.matches().empty() && !showSelection)
        return;
    const double dpr = devicePixelRatio();
    // Edges on whole device pixels, so that a highlight is as sharp as the
    // text under it at any magnification and pixel ratio.
    const auto fill = [&](const QRect& twips, const QColor& colour) {
        const QRectF r = viewportRectOf(twips);
        if (r.isEmpty() || !r.intersects(viewport()->rect()))
            return;
        const double left = std::floor(r.left() * dpr) / dpr, top = std::floor(r.top() * dpr) / dpr;
        const double right = std::ceil(r.right() * dpr) / dpr, bottom = std::ceil(r.bottom() * dpr) / dpr;
        painter.fillRect(QRectF(left, top, right - left, bottom - top), colour);
    };
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    for (std::size_t i = 0; i < text.matches().size(); ++i)
        for (const QRect& r : text.matches()[i])
            fill(r, static_cast<int>(i) == text.currentMatch() ? kCurrentMatch : kMatch);
    if (showSelection)
        for (const QRect& r : text.rects())
            fill(r, kSelection);
    painter.restore();
}

void PageView::showMatch(int index) {
    const auto& matches = text_->matches();
    if (index < 0 || index >= static_cast<int>(matches.size()))
        return;
    QRectF area;
    for (const QRect& r : matches[static_cast<std::size_t>(index)])
        area |= viewportRectOf(r);
    // Below the find bar, which covers the top of the view.
    const int covered = findBar_->isVisible() ? findBar_->geometry().bottom() + 1 - viewport()->y() : 0;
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
