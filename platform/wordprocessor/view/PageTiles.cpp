#include "platform/wordprocessor/view/PageTiles.h"

#include <algorithm>
#include <cmath>

#include <QAbstractScrollArea>
#include <QPainter>

#include "platform/log/Log.h"

namespace wordprocessor {

namespace {

// At least this much memory for tiles, and at least this many screens' worth.
constexpr std::int64_t kMinCacheBytes = 32 << 20;
constexpr int kCachedScreens = 2;

}  // namespace

PageTiles::PageTiles(QAbstractScrollArea& view, const PageLayout& layout, std::shared_ptr<EngineDocument> document,
                     std::function<TilePlanner::View()> where, std::function<void(const QString&)> failed)
    : view_(view),
      layout_(layout),
      where_(std::move(where)),
      failed_(std::move(failed)),
      cache_(kMinCacheBytes),
      planner_(layout_, cache_),
      pictures_(static_cast<std::size_t>(layout_.count())) {
    if (document)
        makeRenderer(std::move(document));
}

PageTiles::~PageTiles() { renderer_.reset(); }

void PageTiles::makeRenderer(std::shared_ptr<EngineDocument> document) {
    renderer_ = std::make_unique<TileRenderer>(
        std::move(document), [this](DrawnBlock b) { takeBlock(std::move(b)); },
        [this](RenderResult r) { takeResult(std::move(r)); });
}

void PageTiles::setDocument(std::shared_ptr<EngineDocument> document) {
    pictures_.assign(static_cast<std::size_t>(layout_.count()), QImage());
    makeRenderer(std::move(document));
}

void PageTiles::alignGrids() { planner_.alignGrids(where_()); }

void PageTiles::startGridsHere() {
    planner_.forgetGrids();
    planner_.alignGrids(where_());
}

void PageTiles::viewMoved() {
    renderFailed_ = false;
    requestRendering();
}

bool PageTiles::visibleAreaRendered() const { return planner_.visibleAreaRendered(where_()); }

bool PageTiles::pending() const { return !renderer_ || renderer_->busy() || nextJob().has_value(); }

std::optional<RenderJob> PageTiles::nextJob() const {
    if (renderFailed_)
        return std::nullopt;
    return planner_.nextJob(where_(), pictures_);
}

void PageTiles::requestRendering() {
    // Once control is back in the event loop: a caller that sets the view up
    // (a new view given its magnification, a zoom that moves both scroll
    // bars) has finished by then, and the engine is not kept busy with a
    // state that was never shown.
    if (renderRequested_)
        return;
    renderRequested_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            renderRequested_ = false;
            startRendering();
        },
        Qt::QueuedConnection);
}

void PageTiles::startRendering() {
    if (!renderer_ || renderer_->busy() || !view_.isVisible())
        return;
    if (std::optional<RenderJob> job = nextJob())
        renderer_->start(*job);
}

void PageTiles::takeBlock(DrawnBlock block) {
    // A block of a magnification the user has already left has nothing to show.
    if (block.job.grid != planner_.gridFor(block.job.grid.page(), where_()))
        return;
    drawnBlock_ = std::move(block);
    view_.viewport()->update();
}

void PageTiles::takeResult(RenderResult result) {
    // The block lies in memory that the renderer draws its next job into.
    drawnBlock_.reset();
    if (!result.error.isEmpty()) {
        qCWarning(moravelView) << "page" << result.job.grid.page() + 1 << "could not be drawn:" << result.error;
        // Trying again at once would most likely fail again and keep the
        // engine busy doing so; the next view state tries once more.
        renderFailed_ = true;
        if (!drawnAnything_ && !failureReported_) {
            failureReported_ = true;
            QMetaObject::invokeMethod(
                this, [this, message = result.error] { failed_(message); }, Qt::QueuedConnection);
        }
        return;
    }
    drawnAnything_ = true;
    const TilePlanner::View view = where_();
    const QSize screen = view.viewport * view.devicePixelRatio;
    cache_.setCapBytes(std::max(kMinCacheBytes, std::int64_t(kCachedScreens) * screen.width() * screen.height() * 4));
    for (RenderedTile& tile : result.tiles)
        cache_.insert(tile.key, std::move(tile.image), tile.area);
    if (!result.picture.isNull())
        pictures_[static_cast<std::size_t>(result.job.grid.page())] = std::move(result.picture);
    view_.viewport()->update();
}

bool PageTiles::drawPage(QPainter& painter, int page) {
    const TilePlanner::View view = where_();
    const TileGrid grid = planner_.gridFor(page, view);
    const QRect visible = planner_.visiblePixels(page, grid, view);
    const QRect span = grid.span(visible);
    const double dpr = view.devicePixelRatio;
    const QRect r = layout_.page(page).translated(-view.scroll);
    const QPoint origin(static_cast<int>(std::lround(r.left() * dpr)), static_cast<int>(std::lround(r.top() * dpr)));

    QRegion missing(visible);
    std::vector<std::pair<QPoint, const QImage*>> ready;
    for (int row = span.top(); row <= span.bottom(); ++row)
        for (int column = span.left(); column <= span.right(); ++column)
            if (const TileCache::Tile* tile = cache_.find(grid.key(column, row))) {
                ready.emplace_back(origin + tile->area.topLeft(), &tile->image);
                missing -= tile->area;
            }

    // A block just drawn, of this grid, has the same pixels as its tiles will.
    const bool showBlock = drawnBlock_ && drawnBlock_->job.grid == grid && missing.intersects(drawnBlock_->area);
    if (showBlock)
        missing -= drawnBlock_->area;

    painter.save();
    // Device pixels: a tile is copied to the screen pixel for pixel.
    painter.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
    if (!missing.isEmpty())
        drawStandIns(painter, grid, origin, missing.translated(origin));
    if (showBlock)
        painter.drawImage(origin + drawnBlock_->area.topLeft(), drawnBlock_->image);
    for (const auto& [at, image] : ready)
        painter.drawImage(at, *image);
    painter.restore();
    return missing.isEmpty();
}

void PageTiles::drawStandIns(QPainter& painter, const TileGrid& grid, QPoint origin, QRegion missing) {
    // Scaled without smoothing: it is there for a moment, and smoothing the
    // whole view would keep this thread from its events for several tiles' time.
    // Clipped to one rectangle at a time: the painter scales an image into a
    // rectangle far faster than into a region of many.
    const auto drawInto = [&painter](const QRegion& part, const QRectF& target, const QImage& image) {
        for (const QRect& r : part) {
            painter.setClipRect(r);
            painter.drawImage(target, image);
        }
    };
    painter.save();
    // Tiles of other magnifications, the most recently shown first: after a
    // zoom step that is the image the user was just looking at. Each pixel is
    // drawn once, from the first tile that has it.
    cache_.forEachOtherSize(grid.page(), grid.pageSize(), [&](const TileKey& key, const TileCache::Tile& tile) {
        const double sx = static_cast<double>(grid.pageSize().width()) / key.pageWidth;
        const double sy = static_cast<double>(grid.pageSize().height()) / key.pageHeight;
        const QRectF target(origin.x() + tile.area.x() * sx, origin.y() + tile.area.y() * sy, tile.area.width() * sx,
                            tile.area.height() * sy);
        const QRegion part = missing & target.toAlignedRect();
        if (!part.isEmpty()) {
            drawInto(part, target, tile.image);
            missing -= part;
        }
        return !missing.isEmpty();
    });
    if (!missing.isEmpty()) {
        const QImage& picture = pictures_[static_cast<std::size_t>(grid.page())];
        if (picture.isNull()) {
            painter.setClipping(false);
            for (const QRect& r : missing)
                painter.fillRect(r, Qt::white);
        } else {
            drawInto(missing, QRect(origin, grid.pageSize()), picture);
        }
    }
    painter.restore();
}

}  // namespace wordprocessor
