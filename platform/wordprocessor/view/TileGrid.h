#pragma once

#include <compare>

#include <QRect>
#include <QSize>

namespace wordprocessor {

// A page at one magnification is cut into square tiles of device pixels. A
// tile is named by its page, the page's size in device pixels (which stands
// for the magnification and the screen's pixel ratio together), the tiles'
// edge, its column and row, and how far the grid is shifted.
struct TileKey {
    int page = 0;
    int pageWidth = 0;  // device pixels
    int pageHeight = 0;
    int tileSize = 0;
    int column = 0;
    int row = 0;
    int shiftX = 0;
    int shiftY = 0;

    QSize pageSize() const { return {pageWidth, pageHeight}; }
    // NOLINTNEXTLINE(modernize-use-nullptr): the check takes the 0 a defaulted <=> compares with for a pointer
    auto operator<=>(const TileKey&) const = default;
};

// The tiles' corners lie a whole number of tiles from the page's top left
// corner, less the grid's shift: with a shift of (s, t), column 0 covers the
// pixels from 0 to tileSize - s and column 1 begins there. A view shifts the
// grid so that it meets the edges of what is in view: what comes into view
// after a zoom is then drawn with as few pixels beyond the view as can be.
class TileGrid {
public:
    // `pageSize` in device pixels; `tileSize` is a tile's edge in them, and
    // `shift` is taken modulo it.
    TileGrid(int page, QSize pageSize, int tileSize, QPoint shift = {});
    // The shift that puts a tile's corner at `corner` (device pixels of the page).
    static QPoint shiftFor(QPoint corner, int tileSize);

    int tileSize() const { return tileSize_; }
    QSize pageSize() const { return pageSize_; }
    QPoint shift() const { return shift_; }

    // The columns (x) and rows (y) of the tiles that cover `area` (device
    // pixels of the page); empty when it misses the page.
    QRect span(const QRect& area) const;
    // The device pixels a tile or a span of tiles covers, within the page.
    QRect pixels(int column, int row) const { return pixels(QRect(column, row, 1, 1)); }
    QRect pixels(const QRect& span) const;
    TileKey key(int column, int row) const {
        return {page_, pageSize_.width(), pageSize_.height(), tileSize_, column, row, shift_.x(), shift_.y()};
    }
    int page() const { return page_; }
    bool operator==(const TileGrid&) const = default;

    // The twips that `pixels` of the page show, for a page whose twips are
    // `pageTwips`. Neighbouring areas share their edges exactly, so that the
    // tiles meet without a seam.
    QRect twips(const QRect& pixels, const QRect& pageTwips) const;

private:
    int page_;
    QSize pageSize_;
    int tileSize_;
    QPoint shift_;
};

}  // namespace wordprocessor
