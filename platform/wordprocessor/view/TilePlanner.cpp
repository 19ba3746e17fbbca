#include "platform/wordprocessor/view/TilePlanner.h"

#include <cmath>

namespace wordprocessor {

TileGrid TilePlanner::gridFor(int page, const View& view) const {
    const double scale = view.pixelsPerTwip * view.devicePixelRatio;
    const QRect& twips = layout_.twips(page);
    const QSize size(static_cast<int>(std::lround(twips.width() * scale)),
                     static_cast<int>(std::lround(twips.height() * scale)));
    const int edge = static_cast<int>(std::lround(kTileEdge * view.devicePixelRatio));
    const auto shift = gridShifts_.find({page, size.width(), size.height(), edge});
    return TileGrid(page, size, edge, shift == gridShifts_.end() ? QPoint() : shift->second);
}

void TilePlanner::alignGrids(const View& view) {
    // A new magnification: the tiles begin where the view does, so that the
    // first block the engine draws is the view rounded up to whole tiles, not
    // out to the tiles that straddle its edges. A grid keeps its shift while
    // it is in view or tiles of it are kept: a job on its way, and a zoom
    // back to where the user was, find their tiles again.
    std::map<std::tuple<int, int, int, int>, QPoint> shifts;
    for (int i = 0; i < layout_.count(); ++i) {
        const TileGrid grid = gridFor(i, view);
        const std::tuple key{i, grid.pageSize().width(), grid.pageSize().height(), grid.tileSize()};
        if (gridShifts_.count(key) != 0)
            shifts.emplace(key, grid.shift());
        else if (const QRect visible = visiblePixels(i, grid, view); !visible.isEmpty())
            shifts.emplace(key, TileGrid::shiftFor(visible.topLeft(), grid.tileSize()));
    }
    for (const auto& [key, shift] : gridShifts_) {
        const auto& [page, width, height, edge] = key;
        if (cache_.holds(page, QSize(width, height)))
            shifts.emplace(key, shift);
    }
    gridShifts_ = std::move(shifts);
}

QRect TilePlanner::visiblePixels(int page, const TileGrid& grid, const View& view) const {
    const QRect r = layout_.page(page).translated(-view.scroll);
    const QRect visible = (r & QRect(QPoint(), view.viewport)).translated(-r.topLeft());
    if (visible.isEmpty())
        return {};
    const double dpr = view.devicePixelRatio;
    const QPoint topLeft(static_cast<int>(std::floor(visible.left() * dpr)),
                         static_cast<int>(std::floor(visible.top() * dpr)));
    const QPoint end(static_cast<int>(std::ceil((visible.left() + visible.width()) * dpr)),
                     static_cast<int>(std::ceil((visible.top() + visible.height()) * dpr)));
    return QRect(topLeft, end - QPoint(1, 1)) & QRect(QPoint(0, 0), grid.pageSize());
}

QRect TilePlanner::missingSpan(int page, const TileGrid& grid, const View& view) const {
    const QRect span = grid.span(visiblePixels(page, grid, view));
    QRect missing;
    for (int row = span.top(); row <= span.bottom(); ++row)
        for (int column = span.left(); column <= span.right(); ++column)
            if (!cache_.contains(grid.key(column, row)))
                missing |= QRect(column, row, 1, 1);
    return missing;
}

bool TilePlanner::visibleAreaRendered(const View& view) const {
    for (int i = 0; i < layout_.count(); ++i)
        if (!missingSpan(i, gridFor(i, view), view).isEmpty())
            return false;
    return true;
}

std::optional<RenderJob> TilePlanner::nextJob(const View& view, const std::vector<QImage>& pictures) const {
    for (int i = 0; i < layout_.count(); ++i) {
        const TileGrid grid = gridFor(i, view);
        const QRect span = missingSpan(i, grid, view);
        if (!span.isEmpty())
            return RenderJob{grid, layout_.twips(i), span, {}};
    }
    // Once the view is sharp, the pictures that stand in while it is not.
    for (int i = 0; i < layout_.count(); ++i) {
        if (!pictures[static_cast<std::size_t>(i)].isNull())
            continue;
        const QSize picture = layout_.twips(i).size().scaled(kPictureEdge, kPictureEdge, Qt::KeepAspectRatio);
        if (!picture.isEmpty())
            return RenderJob{TileGrid(i, picture, kPictureEdge), layout_.twips(i), {}, picture};
    }
    return std::nullopt;
}

}  // namespace wordprocessor
