#pragma once

#include <compare>

#include <QRect>
#include <QSize>

namespace wordprocessor {

// A page at one magnification is cut into square tiles of device pixels,
// counted from its top left corner. A tile is named by its page, the page's
// size in device pixels (which stands for the magnification and the screen's
// pixel ratio together), the tiles' edge and its column and row.
struct TileKey {
    int page = 0;
    int pageWidth = 0;  // device pixels
    int pageHeight = 0;
    int tileSize = 0;
    int column = 0;
    int row = 0;

    QSize pageSize() const { return {pageWidth, pageHeight}; }
    auto operator<=>(const TileKey&) const = default;
};

class TileGrid {
public:
    // `pageSize` in device pixels; `tileSize` is a tile's edge in them.
    TileGrid(int page, QSize pageSize, int tileSize);

    int tileSize() const { return tileSize_; }
    QSize pageSize() const { return pageSize_; }

    // The columns (x) and rows (y) of the tiles that cover `area` (device
    // pixels of the page); empty when it misses the page.
    QRect span(const QRect& area) const;
    // The device pixels a tile or a span of tiles covers, within the page.
    QRect pixels(int column, int row) const { return pixels(QRect(column, row, 1, 1)); }
    QRect pixels(const QRect& span) const;
    TileKey key(int column, int row) const {
        return {page_, pageSize_.width(), pageSize_.height(), tileSize_, column, row};
    }
    int page() const { return page_; }

    // The twips that `pixels` of the page show, for a page whose twips are
    // `pageTwips`. Neighbouring areas share their edges exactly, so that the
    // tiles meet without a seam.
    QRect twips(const QRect& pixels, const QRect& pageTwips) const;

private:
    int page_;
    QSize pageSize_;
    int tileSize_;
};

}  // namespace wordprocessor
