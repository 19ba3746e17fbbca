/*
 * Checks the planner that picks the next block of tiles, or the next whole-page picture, to render
 * for pages laid out in a scrolled view. Each test calls alignGrids with the view before it calls
 * gridFor, nextJob or missingSpan. keep() stands in for the renderer by putting placeholder tiles
 * into the shared cache. nextJob hands out the blocks in view page by page, then the pages'
 * pictures, then nothing. A page's grid keeps its shift while the page is in view or its tiles are
 * kept.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/wordprocessor/view/TilePlanner.h"

using wordprocessor::PageLayout;
using wordprocessor::RenderJob;
using wordprocessor::TileCache;
using wordprocessor::TileGrid;
using wordprocessor::TilePlanner;

namespace {

// Two pages of 720 x 1080 logical pixels at half a pixel per twip, one below
// the other, 12 pixels apart and from the content's edges.
constexpr double kPixelsPerTwip = 0.5;

// Members are built in declaration order, so layout and cache exist before planner is built from
// them.
struct Planning : testing::Test {
    // 1440 × 2160 twips at half a pixel per twip give the 720 × 1080 pixel pages.
    PageLayout layout{{QRect(0, 0, 1440, 2160), QRect(0, 0, 1440, 2160)}};
    TileCache cache{std::int64_t(1) << 30};
    TilePlanner planner{layout, cache};
    // One picture per page, all empty at first; the pictures test fills each entry after its job,
    // and then nextJob has nothing left to return.
    std::vector<QImage> pictures{2};

    Planning() { layout.arrange(kPixelsPerTwip, 0); }

    TilePlanner::View view(QPoint scroll, double dpr = 1, QSize viewport = {300, 200}) const {
        return {kPixelsPerTwip, dpr, scroll, viewport};
    }
    // Puts a 1 × 1 image into the cache for each tile of the job's span, with the span's right and
    // bottom included, under the key and area of the job's grid.
    void keep(const RenderJob& job) {
        for (int row = job.span.top(); row <= job.span.bottom(); ++row)
            for (int column = job.span.left(); column <= job.span.right(); ++column)
                cache.insert(job.grid.key(column, row), QImage(1, 1, QImage::Format_RGB32),
                             job.grid.pixels(column, row));
    }
};

}  // namespace

TEST_F(Planning, DrawsFirstWhatIsInViewAsTheViewRoundedUpToWholeTiles) {
    struct Case {
        const char* name;
        QPoint scroll;
        double dpr;
        int page;  // the first page in view
    };
    const Case cases[] = {
        {"the top of the first page", {0, 0}, 1, 0},
        {"inside the first page", {100, 500}, 1, 0},
        {"inside it at a whole pixel ratio", {100, 500}, 2, 0},
        {"inside it at a fractional pixel ratio", {37, 501}, 1.5, 0},
        {"both pages across the gap", {50, 1000}, 1.5, 0},
        {"the second page only", {0, 1200}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses a fresh planner and no tiles are kept in this test, so the first job is
        // the block in view.
        TilePlanner fresh(layout, cache);
        const TilePlanner::View v = view(c.scroll, c.dpr);
        fresh.alignGrids(v);
        const std::optional<RenderJob> job = fresh.nextJob(v, pictures);
        ASSERT_TRUE(job.has_value());
        EXPECT_EQ(job->grid.page(), c.page);
        EXPECT_TRUE(job->pictureSize.isEmpty());
        // The tile edge and the page's pixel size both scale with the pixel ratio, rounded: at 1.5
        // a page is 1080 × 1620.
        EXPECT_EQ(job->grid.tileSize(), qRound(TilePlanner::kTileEdge * c.dpr));
        EXPECT_EQ(job->grid.pageSize(), QSize(qRound(720 * c.dpr), qRound(1080 * c.dpr)));
        const QRect visible = fresh.visiblePixels(c.page, job->grid, v);
        const QRect drawn = job->grid.pixels(job->span);
        EXPECT_TRUE(drawn.contains(visible));
        EXPECT_EQ(drawn.topLeft(), visible.topLeft()) << "the grid begins where the view does";
        // Rounding up to whole tiles adds less than one tile on each axis.
        EXPECT_LT(drawn.width(), visible.width() + job->grid.tileSize());
        EXPECT_LT(drawn.height(), visible.height() + job->grid.tileSize());
    }
}

TEST_F(Planning, GoesOnPageByPageThenToThePicturesThenStops) {
    // The first page starts 12 pixels into the content and is 1080 tall, so it ends at 1092 and
    // the second page starts at 1104. A 200-pixel view at 1000 therefore sees both pages.
    const TilePlanner::View v = view({50, 1000}, 1.5);
    planner.alignGrids(v);
    std::optional<RenderJob> first = planner.nextJob(v, pictures);
    ASSERT_TRUE(first && first->grid.page() == 0);
    EXPECT_FALSE(planner.visibleAreaRendered(v));
    keep(*first);

    std::optional<RenderJob> second = planner.nextJob(v, pictures);
    ASSERT_TRUE(second && second->grid.page() == 1);
    EXPECT_FALSE(planner.visibleAreaRendered(v));
    keep(*second);
    EXPECT_TRUE(planner.visibleAreaRendered(v));

    for (int page : {0, 1}) {
        const std::optional<RenderJob> picture = planner.nextJob(v, pictures);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->grid.page(), page);
        EXPECT_EQ(picture->pictureSize, QSize(800, 1200)) << "the longer edge is the picture's";
        pictures[static_cast<std::size_t>(page)] = QImage(picture->pictureSize, QImage::Format_RGB32);
    }
    // Both pages' tiles are kept and both pictures are filled, so there is no job left.
    EXPECT_FALSE(planner.nextJob(v, pictures).has_value());
}

TEST_F(Planning, AsksOnlyForTheTilesInViewThatAreNotKept) {
    const TilePlanner::View v = view({0, 0});
    planner.alignGrids(v);
    const RenderJob job = *planner.nextJob(v, pictures);
    // At scroll 0 the view covers page pixels 0..288 across and 0..188 down, which this span
    // covers in three tiles by two.
    ASSERT_EQ(job.span, QRect(0, 0, 3, 2));
    keep(job);
    // Scrolled right by a tile: only the column that came into view is missing.
    const TilePlanner::View right = view({128, 0});
    planner.alignGrids(right);
    const TileGrid grid = planner.gridFor(0, right);
    EXPECT_EQ(grid, job.grid) << "a grid in view keeps its shift";
    // The shift is unchanged, so the kept tiles keep their keys and only the column that came into
    // view is missing.
    EXPECT_EQ(planner.missingSpan(0, grid, right), QRect(3, 0, 1, 2));
}

TEST_F(Planning, AGridKeepsItsShiftWhileInViewOrWhileItsTilesAreKept) {
    const TilePlanner::View v = view({100, 500});
    planner.alignGrids(v);
    const TileGrid aligned = planner.gridFor(0, v);
    ASSERT_NE(aligned.shift(), QPoint());

    // Zoomed to another pixel ratio and back: with tiles kept, they are found again.
    keep(*planner.nextJob(v, pictures));
    // Aligning at pixel ratio 2 moves the view onto other grids. Page 0's grid at ratio 1 is then
    // out of view, but its tiles are kept, so its shift survives.
    planner.alignGrids(view({100, 500}, 2));
    planner.alignGrids(v);
    EXPECT_EQ(planner.gridFor(0, v), aligned);

    // Without tiles and out of view, the grid begins anew where the view is.
    cache.clear();
    planner.alignGrids(view({100, 500}, 2));
    const TilePlanner::View elsewhere = view({60, 70});
    planner.alignGrids(elsewhere);
    // Scroll (60, 70) less the 12-pixel margin puts the view's corner at page pixel (48, 58),
    // where the new grid's tiles begin.
    EXPECT_EQ(planner.gridFor(0, elsewhere).shift(), TileGrid::shiftFor(QPoint(48, 58), TilePlanner::kTileEdge));
    EXPECT_NE(planner.gridFor(0, elsewhere).shift(), aligned.shift());
}
