#pragma once

#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "platform/wordprocessor/view/PageLayout.h"
#include "platform/wordprocessor/view/TileCache.h"
#include "platform/wordprocessor/view/TileGrid.h"
#include "platform/wordprocessor/view/TileRenderer.h"

namespace wordprocessor {

// Decides how the pages in view are cut into tiles and which block of them the
// engine draws next: first what is in view and not yet kept, page by page, then
// the small pictures of the pages that stand in while the view is not sharp.
class TilePlanner {
public:
    // A tile's edge in logical pixels. What comes into view is drawn in one call
    // as a block of whole tiles, so the tiles' number costs little, but every
    // pixel of the block outside the view costs as much as one in it: small
    // tiles keep the block close to the view (at most a quarter larger on a
    // 1280 x 1000 window, against half with tiles twice the size).
    static constexpr int kTileEdge = 128;
    // The longer edge of the small picture of a page that stands in for tiles.
    static constexpr int kPictureEdge = 1200;

    // What the view shows: at what scale, and which part of the content.
    struct View {
        double pixelsPerTwip = 1;
        double devicePixelRatio = 1;
        QPoint scroll;   // the content point at the viewport's top left corner
        QSize viewport;  // logical pixels
    };

    // Both outlive the planner.
    TilePlanner(const PageLayout& layout, const TileCache& cache) : layout_(layout), cache_(cache) {}

    TileGrid gridFor(int page, const View& view) const;
    // After a change of magnification or pixel ratio: the tiles begin where
    // the view does.
    void alignGrids(const View& view);
    // No tile of any grid is kept or on its way: the next alignGrids() starts
    // every grid afresh.
    void forgetGrids() { gridShifts_.clear(); }
    // The device pixels of page `page` that are in view, relative to the page.
    QRect visiblePixels(int page, const TileGrid& grid, const View& view) const;
    // The columns and rows of the tiles in view that are not kept.
    QRect missingSpan(int page, const TileGrid& grid, const View& view) const;
    bool visibleAreaRendered(const View& view) const;
    // `pictures` holds the small picture of each page, null until drawn.
    std::optional<RenderJob> nextJob(const View& view, const std::vector<QImage>& pictures) const;

private:
    const PageLayout& layout_;
    const TileCache& cache_;
    // The shift of each grid that is in view or has tiles, by page, page size
    // and tile edge.
    std::map<std::tuple<int, int, int, int>, QPoint> gridShifts_;
};

}  // namespace wordprocessor
