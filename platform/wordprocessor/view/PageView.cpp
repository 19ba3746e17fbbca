#include "platform/wordprocessor/view/PageView.h"

#include <algorithm>
#include <cmath>

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/log/Log.h"
#include "platform/wordprocessor/view/AccessibleText.h"
#include "platform/wordprocessor/view/PageRuler.h"
#include "platform/wordprocessor/view/ZoomSteps.h"

namespace wordprocessor {

namespace {

const QColor kPageBorder(0x70, 0x70, 0x70);
// At least this much memory for tiles, and at least this many screens' worth.
constexpr std::int64_t kMinCacheBytes = 32 << 20;
constexpr int kCachedScreens = 2;

}  // namespace

std::vector<QRect> PageView::pageRects(const EngineDocument* document) {
    std::vector<QRect> rects;
    for (int i = 0; document && i < document->pageCount(); ++i)
        rects.push_back(document->pageRect(i));
    return rects;
}

PageView::PageView(std::shared_ptr<EngineDocument> document, QWidget* parent)
    : QAbstractScrollArea(parent),
      document_(std::move(document)),
      layout_(pageRects(document_.get())),
      cache_(kMinCacheBytes),
      planner_(layout_, cache_),
      pictures_(static_cast<std::size_t>(layout_.count())),
      startPicture_(*this, [this] { return renderFailed_; }) {
    if (document_)
        makeRenderer();

    // A vertical bar that comes and goes would change the width a fit is
    // computed from, and the fit would flip back and forth.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel is painted, grey around the pages and the pages opaque:
    // said so, Qt does not fill the backgrounds of the view and of its parents
    // beneath it first, which was half of what a frame cost.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(30);
    horizontalScrollBar()->setSingleStep(30);

    ruler_ = new Ruler(this);
    setRulerVisible(true);

    AccessibleText::install();
    viewport()->setCursor(Qt::IBeamCursor);
    // From the start, so that a key pressed while the document is on its
    // way is this view's, to be carried out once it is there.
    addWindowShortcuts();
    if (document_)
        setUpDocumentText();

    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    relayoutKeepingTop();
}

// The renderer goes first: its thread must not hand a result to a view that is
// half destroyed.
PageView::~PageView() { renderer_.reset(); }

double PageView::pixelsPerTwip() const { return zoom_ * logicalDpiX() / 1440.0; }

void PageView::setPageFit(int fit) {
    const int fitBefore = pageFit_;
    pageFit_ = std::clamp(fit, static_cast<int>(PageFitNone), static_cast<int>(PageFitBestFit));
    const QPointF top(viewport()->width() / 2.0, 0);
    relayout(QPointF(lastViewportWidth_ / 2.0, 0), top, fitBefore, zoom_);
}

void PageView::setZoomPercent(int percent) {
    const int fitBefore = pageFit_;
    const double zoomBefore = zoom_;
    pageFit_ = PageFitNone;
    zoom_ = std::clamp(percent / 100.0, kMinZoom, kMaxZoom);
    const QPointF top(viewport()->width() / 2.0, 0);
    relayout(QPointF(lastViewportWidth_ / 2.0, 0), top, fitBefore, zoomBefore);
}

void PageView::zoomAbout(double zoom, QPointF anchor) {
    const int fitBefore = pageFit_;
    const double zoomBefore = zoom_;
    pageFit_ = PageFitNone;
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    relayout(anchor, anchor, fitBefore, zoomBefore);
}

void PageView::relayoutKeepingTop() {
    relayout(QPointF(lastViewportWidth_ / 2.0, 0), QPointF(viewport()->width() / 2.0, 0), pageFit_, zoom_);
}

void PageView::setRulerVisible(bool visible) {
    ruler_->setVisible(visible);
    setViewportMargins(0, visible ? Ruler::kHeight : 0, 0, 0);
    ruler_->place();
}

bool PageView::rulerVisible() const { return !ruler_->isHidden(); }

QWidget* PageView::ruler() const { return ruler_; }

QRect PageView::pageRectInViewport(int index) const {
    if (index < 0 || index >= pageCount())
        return {};
    return layout_.page(index).translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

void PageView::relayout(QPointF before, QPointF after, int fitBefore, double zoomBefore) {
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    std::optional<PageLayout::Place> place;
    if (layout_.arranged())
        place = layout_.placeAt(before + scroll);
    if (pageFit_ != PageFitNone) {
        const double fit = layout_.fit(viewport()->width(), viewport()->height(), pageFit_ == PageFitFullPage);
        if (fit > 0)
            zoom_ = std::clamp(fit * 1440.0 / logicalDpiX(), kMinZoom, kMaxZoom);
    }
    layout_.arrange(pixelsPerTwip(), viewport()->width());

    const QSize content = layout_.contentSize();
    verticalScrollBar()->setRange(0, std::max(0, content.height() - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    // At first the middle of the pages, and their top.
    const QPointF target =
        place ? layout_.pointAt(*place) - after : QPointF((content.width() - viewport()->width()) / 2.0, 0);
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(target.x())));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(target.y())));
    lastViewportWidth_ = viewport()->width();
    startPicture_.laidOut();

    planner_.alignGrids(planView());
    renderFailed_ = false;
    if (ruler_)
        ruler_->place();
    viewport()->update();
    shownComplete_ = false;
    requestRendering();
    if (pageFit_ != fitBefore || zoom_ != zoomBefore)
        emit zoomChanged();
}

TilePlanner::View PageView::planView() const {
    return {pixelsPerTwip(), devicePixelRatio(), QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()),
            viewport()->size()};
}

TileGrid PageView::gridFor(int page) const { return planner_.gridFor(page, planView()); }

bool PageView::visibleAreaRendered() const { return planner_.visibleAreaRendered(planView()); }

bool PageView::renderingPending() const { return !renderer_ || renderer_->busy() || nextJob().has_value(); }

std::optional<RenderJob> PageView::nextJob() const {
    if (renderFailed_)
        return std::nullopt;
    return planner_.nextJob(planView(), pictures_);
}

void PageView::requestRendering() {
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

void PageView::startRendering() {
    if (!renderer_ || renderer_->busy() || !isVisible())
        return;
    if (std::optional<RenderJob> job = nextJob())
        renderer_->start(std::move(*job));
}

void PageView::takeBlock(DrawnBlock block) {
    // A block of a magnification the user has already left has nothing to show.
    if (block.job.grid != gridFor(block.job.grid.page()))
        return;
    drawnBlock_ = std::move(block);
    viewport()->update();
}

void PageView::takeResult(RenderResult result) {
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
                this, [this, message = result.error] { emit renderFailed(message); }, Qt::QueuedConnection);
        }
        return;
    }
    drawnAnything_ = true;
    const QSize screen = viewport()->size() * devicePixelRatio();
    cache_.setCapBytes(std::max(kMinCacheBytes, std::int64_t(kCachedScreens) * screen.width() * screen.height() * 4));
    for (RenderedTile& tile : result.tiles)
        cache_.insert(tile.key, std::move(tile.image), tile.area);
    if (!result.picture.isNull())
        pictures_[static_cast<std::size_t>(result.job.grid.page())] = std::move(result.picture);
    viewport()->update();
}

void PageView::paintEvent(QPaintEvent* event) {
    // The engine starts on what is missing before this thread spends time
    // drawing what stands in for it.
    startRendering();
    if (startPicture_.paint())
        return;
    QPainter p(viewport());
    // Pages are opaque: the grey goes only where none is, so that a page's
    // pixels are not filled twice. Its edge is filled all the same, as a
    // fractional pixel ratio may leave a device pixel there that no tile draws.
    QRegion background(event->rect());
    for (int i = 0; i < pageCount(); ++i)
        background -= pageRectInViewport(i).adjusted(1, 1, -1, -1);
    for (const QRect& r : background)
        p.fillRect(r, kViewBackground);
    cache_.beginFrame();
    bool complete = true;
    for (int i = 0; i < pageCount(); ++i) {
        const QRect page = pageRectInViewport(i);
        if (!page.intersects(viewport()->rect()))
            continue;
        complete = drawPage(p, i) && complete;
        p.setPen(kPageBorder);
        p.drawRect(page.adjusted(-1, -1, 0, 0));
    }
    if (selection_)
        selection_->paint(p);
    if (complete && !shownComplete_)
        QMetaObject::invokeMethod(this, &PageView::visibleAreaDrawn, Qt::QueuedConnection);
    shownComplete_ = complete;
}

bool PageView::drawPage(QPainter& painter, int page) {
    const TilePlanner::View view = planView();
    const TileGrid grid = planner_.gridFor(page, view);
    const QRect visible = planner_.visiblePixels(page, grid, view);
    const QRect span = grid.span(visible);
    const double dpr = devicePixelRatio();
    const QRect r = pageRectInViewport(page);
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

void PageView::drawStandIns(QPainter& painter, const TileGrid& grid, QPoint origin, QRegion missing) {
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

void PageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayoutKeepingTop();
}

void PageView::scrollContentsBy(int, int) {
    renderFailed_ = false;
    viewport()->update();
    shownComplete_ = false;
    requestRendering();
    if (ruler_)
        ruler_->update();
}

bool PageView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QAbstractScrollArea::eventFilter(watched, event);
}

}  // namespace wordprocessor
