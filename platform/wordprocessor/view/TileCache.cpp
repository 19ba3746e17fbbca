/*
 * Keeps tiles in a map ordered by TileKey, so all tiles of one page lie together, with a running
 * byte total of their images. Both find() and insert() stamp a tile with the current frame. trim()
 * runs after every insert and drops tiles from earlier frames, oldest first, until the total is
 * back under the cap. Tiles stamped in the current frame are never dropped, so the total can stay
 * above the cap.
 */
#include "platform/wordprocessor/view/TileCache.h"

#include <algorithm>
#include <vector>

namespace wordprocessor {

const TileCache::Tile* TileCache::find(const TileKey& key) {
    const auto it = tiles_.find(key);
    if (it == tiles_.end())
        return nullptr;
    it->second.frame = frame_;
    return &it->second;
}

void TileCache::insert(const TileKey& key, QImage image, const QRect& area) {
    Tile& tile = tiles_[key];
    // When a key is new, its default image is null and counts zero bytes; when a key is replaced,
    // the old image's bytes are taken back.
    bytes_ += image.sizeInBytes() - tile.image.sizeInBytes();
    tile.image = std::move(image);
    tile.area = area;
    tile.frame = frame_;
    trim();
}

void TileCache::forEachOtherSize(int page, QSize pageSize,
                                 const std::function<bool(const TileKey&, const Tile&)>& visit) const {
    std::vector<std::map<TileKey, Tile>::const_iterator> found;
    // TileKey{page} has every other field zero, so with non-negative sizes it sorts first among
    // the page's keys.
    for (auto it = tiles_.lower_bound(TileKey{page}); it != tiles_.end() && it->first.page == page; ++it)
        if (it->first.pageSize() != pageSize)
            found.push_back(it);
    // The sort is stable, so tiles drawn in the same frame keep their key order.
    std::stable_sort(found.begin(), found.end(), [](auto a, auto b) { return a->second.frame > b->second.frame; });
    for (auto it : found)
        if (!visit(it->first, it->second))
            return;
}

bool TileCache::holds(int page, QSize pageSize) const {
    // Tile edge, column and row are zero, so this finds the first key of that page and size, if
    // there is one.
    const auto it = tiles_.lower_bound(TileKey{page, pageSize.width(), pageSize.height()});
    return it != tiles_.end() && it->first.page == page && it->first.pageSize() == pageSize;
}

void TileCache::clear() {
    tiles_.clear();
    bytes_ = 0;
}

void TileCache::trim() {
    if (bytes_ <= capBytes_)
        return;
    std::vector<std::map<TileKey, Tile>::iterator> oldest;
    for (auto it = tiles_.begin(); it != tiles_.end(); ++it)
        if (it->second.frame != frame_)
            oldest.push_back(it);
    std::sort(oldest.begin(), oldest.end(), [](auto a, auto b) { return a->second.frame < b->second.frame; });
    for (auto it : oldest) {
        if (bytes_ <= capBytes_)
            break;
        bytes_ -= it->second.image.sizeInBytes();
        // Erasing from a map leaves the other stored iterators valid.
        tiles_.erase(it);
    }
}

}  // namespace wordprocessor
