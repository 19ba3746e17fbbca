/*
 * Checks two parts of the tiled view: a cache that holds rendered tiles within a byte cap, and a
 * grid that maps a page's pixels to tile columns and rows and then to twips. In the cache,
 * beginFrame starts a frame and find marks a tile as drawn in it. An insert that goes over the cap
 * gives back the tiles drawn least recently, but it keeps every tile found in the current frame,
 * even when that leaves the cache over the cap. In the grid, span turns pixels into tiles, pixels
 * turns tiles back into an area clipped to the page, and twips scales that area into the page's
 * twips.
 */
#include <gtest/gtest.h>

#include "platform/wordprocessor/view/TileCache.h"
#include "platform/wordprocessor/view/TileGrid.h"

using wordprocessor::TileCache;
using wordprocessor::TileGrid;
using wordprocessor::TileKey;

namespace {

TileKey key(int column) { return {0, 1000, 1000, 64, column, 0}; }
// 64 × 64 pixels at 4 bytes each is 16 KiB, so the 40 KiB cap below holds two tiles but not three.
QImage tile() { return QImage(64, 64, QImage::Format_ARGB32_Premultiplied); }  // 16 KiB
QRect area(int column) { return QRect(64 * column, 0, 64, 64); }

}  // namespace

TEST(TileCache, GivesBackTheLeastRecentlyDrawnButNeverWhatIsOnScreen) {
    TileCache cache(40 << 10);
    cache.insert(key(0), tile(), area(0));
    cache.insert(key(1), tile(), area(1));
    cache.beginFrame();
    // find marks key 0 as drawn in this frame, which protects it when the next insert goes over
    // the cap.
    ASSERT_NE(cache.find(key(0)), nullptr);
    cache.insert(key(2), tile(), area(2));  // over the cap: 1 was not drawn lately
    EXPECT_TRUE(cache.contains(key(0)));
    EXPECT_FALSE(cache.contains(key(1)));
    EXPECT_TRUE(cache.contains(key(2)));

    cache.beginFrame();
    cache.find(key(0));
    cache.find(key(2));
    // Keys 0 and 2 were both found in this frame, so inserting 3 leaves nothing that may be given
    // back, and the cache stays at 48 KiB.
    cache.insert(key(3), tile(), area(3));
    EXPECT_EQ(cache.size(), 3u) << "a screen larger than the cap stays whole";

    cache.beginFrame();
    cache.find(key(2));
    cache.insert(key(4), tile(), area(4));
    EXPECT_FALSE(cache.contains(key(0))) << "the oldest goes first";
    EXPECT_TRUE(cache.contains(key(2)));
    EXPECT_LE(cache.bytes(), 40 << 10);
}

TEST(TileGrid, CoversWhatIsAskedAndMeetsWithoutSeams) {
    const TileGrid grid(0, QSize(1000, 700), 256);
    EXPECT_EQ(grid.span(QRect(0, 0, 1000, 700)), QRect(0, 0, 4, 3));
    EXPECT_EQ(grid.span(QRect(255, 256, 2, 1)), QRect(0, 1, 2, 1));
    EXPECT_TRUE(grid.span(QRect(1000, 0, 10, 10)).isEmpty()) << "off the page";
    // Column 3 starts at 768 and row 2 at 512, which leaves 232 and 188 pixels to the page's
    // edges.
    EXPECT_EQ(grid.pixels(3, 2), QRect(768, 512, 232, 188)) << "the last tiles end with the page";

    // The checks below pass only if the scaling leaves no gap or overlap between neighbouring
    // tiles and maps the whole grid onto exactly the page.
    const QRect pageTwips(284, 17122, 23811, 16838);
    const QRect left = grid.twips(grid.pixels(0, 0), pageTwips);
    const QRect right = grid.twips(grid.pixels(1, 0), pageTwips);
    const QRect below = grid.twips(grid.pixels(0, 1), pageTwips);
    EXPECT_EQ(left.topLeft(), pageTwips.topLeft());
    EXPECT_EQ(right.left(), left.left() + left.width());
    EXPECT_EQ(below.top(), left.top() + left.height());
    const QRect whole = grid.twips(grid.pixels(QRect(0, 0, 4, 3)), pageTwips);
    EXPECT_EQ(whole, pageTwips);
}

// A view shifts its grid so that a tile begins where the view does: the block
// for what is in view is then the view rounded up to whole tiles.
TEST(TileGrid, AShiftedGridBeginsItsTilesAtTheCornerGiven) {
    const QPoint corner(300, 70);
    // The asserted shift fits (256 − corner mod 256) mod 256: 256 − 44 = 212 and 256 − 70 = 186.
    // This puts a tile boundary at the corner, since 300 + 212 = 512 = 2 × 256.
    const TileGrid grid(0, QSize(1000, 700), 256, TileGrid::shiftFor(corner, 256));
    EXPECT_EQ(grid.shift(), QPoint(212, 186));
    EXPECT_EQ(grid.pixels(grid.span(QRect(corner, QSize(512, 256)))), QRect(corner, QSize(512, 256)))
        << "two tiles by one, no more";
    EXPECT_EQ(grid.pixels(0, 0), QRect(0, 0, 44, 70)) << "the first tiles are cut by the page's edge";
    // Columns split at 44, 300, 556 and 812, and rows at 70, 326 and 582, which gives five tiles
    // by four.
    EXPECT_EQ(grid.span(QRect(0, 0, 1000, 700)), QRect(0, 0, 5, 4));
    EXPECT_EQ(grid.twips(grid.pixels(QRect(0, 0, 5, 4)), QRect(0, 0, 16838, 11906)), QRect(0, 0, 16838, 11906));
    // The key carries the grid's shift, so the same column and row under two shifts name different
    // tiles.
    EXPECT_NE(grid.key(1, 1), TileGrid(0, QSize(1000, 700), 256).key(1, 1)) << "tiles of two grids never mix";
    EXPECT_EQ(TileGrid::shiftFor(QPoint(512, 0), 256), QPoint(0, 0));
}
