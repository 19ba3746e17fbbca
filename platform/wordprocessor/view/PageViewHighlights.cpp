// What the user has found and selected, drawn over the pages from the
// engine's own rectangles.

#include <algorithm>
#include <cmath>
#include <tuple>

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

// Every highlight the current state draws, in drawing order: the matches,
// the current one in its own colour, and the selection unless a match is
// current.
template <class Visit>
void forEachHighlight(const TextSelection& text, Visit visit) {
    for (std::size_t i = 0; i < text.matches().size(); ++i)
        for (const QRect& r : text.matches()[i])
            visit(r, static_cast<int>(i) == text.currentMatch() ? kCurrentMatch : kMatch);
    if (text.currentMatch() < 0)
        for (const QRect& r : text.rects())
            visit(r, kSelection);
}

// Top to bottom, then left to right, which a region takes in fastest.
bool above(const QRect& a, const QRect& b) {
    return std::tuple(a.top(), a.left(), a.bottom(), a.right()) < std::tuple(b.top(), b.left(), b.bottom(), b.right());
}

// Sorted, and each rectangle once.
void sortOut(std::vector<QRect>& rects) {
    std::sort(rects.begin(), rects.end(), above);
    rects.erase(std::unique(rects.begin(), rects.end()), rects.end());
}

}  // namespace

void PageView::paintHighlights(QPainter& painter) {
    if (!text_)
        return;
    const double dpr = devicePixelRatio();
    const QRect area = viewport()->rect();
    std::vector<QRect> drawn;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    forEachHighlight(*text_, [&](const QRect& twips, const QColor& colour) {
        drawn.push_back(twips);
        const QRectF r = viewportRectOf(twips);
        if (r.isEmpty() || !r.intersects(area))
            return;
        // Edges on whole device pixels, so that a highlight is as sharp as
        // the text under it at any magnification and pixel ratio.
        const double left = std::floor(r.left() * dpr) / dpr, top = std::floor(r.top() * dpr) / dpr;
        const double right = std::ceil(r.right() * dpr) / dpr, bottom = std::ceil(r.bottom() * dpr) / dpr;
        painter.fillRect(QRectF(left, top, right - left, bottom - top), colour);
    });
    painter.restore();
    sortOut(drawn);
    // A state the view was not told of (a click that ends the current match
    // before the engine reports the selection) may have been drawn: what is
    // on screen is then both.
    if (drawn != highlighted_) {
        highlighted_.insert(highlighted_.end(), drawn.begin(), drawn.end());
        sortOut(highlighted_);
    }
}

void PageView::updateHighlights() {
    // Only where highlights were and are now: the pages under them have not
    // changed, and redrawing all of them takes several times as long as the
    // highlights themselves, more so at a high pixel ratio.
    std::vector<QRect> now;
    forEachHighlight(*text_, [&](const QRect& twips, const QColor&) { now.push_back(twips); });
    sortOut(now);
    const QRect area = viewport()->rect();
    std::vector<QRect> pixels;
    for (const std::vector<QRect>* list : {&highlighted_, &now})
        for (const QRect& twips : *list)
            if (const QRect r = viewportRectOf(twips).toAlignedRect().adjusted(-1, -1, 1, 1) & area; !r.isEmpty())
                pixels.push_back(r);
    // Moving to the next match leaves every rectangle where it was.
    sortOut(pixels);
    QRegion dirty;
    for (const QRect& r : pixels)
        dirty += r;
    viewport()->update(dirty);
    highlighted_ = std::move(now);
}

void PageView::showMatch(int index) {
    const auto& matches = text_->matches();
    if (index >= 0 && index < static_cast<int>(matches.size()))
        bringIntoView(matches[static_cast<std::size_t>(index)]);
}

void PageView::bringIntoView(const std::vector<QRect>& twips) {
    QRectF area;
    for (const QRect& r : twips)
        area |= viewportRectOf(r);
    if (area.isEmpty())
        return;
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
