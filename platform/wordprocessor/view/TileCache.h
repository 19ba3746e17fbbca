#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include <QImage>
#include <QRect>

#include "platform/wordprocessor/view/TileGrid.h"

namespace wordprocessor {

// Rendered tiles, kept under a memory cap. The least recently drawn go first,
// but never one drawn in the current frame: what is on screen stays.
class TileCache {
public:
    struct Tile {
        QImage image;
        QRect area;  // the page's device pixels that `image` shows
        std::uint64_t frame = 0;
    };

    explicit TileCache(std::int64_t capBytes) : capBytes_(capBytes) {}
    // A larger screen needs more: the cap never drops below what is on it.
    void setCapBytes(std::int64_t capBytes) { capBytes_ = capBytes; }

    // Starts a frame; tiles looked up from now on count as on screen.
    void beginFrame() { ++frame_; }
    // The tile, or null; a tile found is marked as drawn in this frame.
    const Tile* find(const TileKey& key);
    bool contains(const TileKey& key) const { return tiles_.count(key) != 0; }
    // Adds or replaces a tile showing `area` of the page, then gives memory
    // back down to the cap.
    void insert(const TileKey& key, QImage image, const QRect& area);
    // Every tile of `page` at a size other than `pageSize`, the most recently
    // drawn first, until `visit` returns false.
    void forEachOtherSize(int page, QSize pageSize,
                          const std::function<bool(const TileKey&, const Tile&)>& visit) const;
    // Whether any tile of `page` at `pageSize` is kept.
    bool holds(int page, QSize pageSize) const;
    void clear();

    std::int64_t bytes() const { return bytes_; }
    std::size_t size() const { return tiles_.size(); }

private:
    void trim();

    std::int64_t capBytes_;
    std::int64_t bytes_ = 0;
    std::uint64_t frame_ = 1;
    std::map<TileKey, Tile> tiles_;
};

}  // namespace wordprocessor
