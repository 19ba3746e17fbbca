#include "platform/wordprocessor/view/TileRenderer.h"

#include <algorithm>

#include <QPainter>

#include "platform/wordprocessor/view/QueuedHandOver.h"

namespace wordprocessor {

namespace {

// A block at most a screenful and a row and a column of tiles: 64 MiB holds
// one of a 4K screen.
constexpr std::size_t kCanvasReserve = std::size_t(64) << 20;

// The page is opaque paper: telling the painter so lets it copy pixels to the
// screen instead of blending them, which is most of what a frame costs.
QImage opaque(QImage image) {
    if (image.format() == QImage::Format_ARGB32_Premultiplied)
        image.reinterpretAsFormat(QImage::Format_RGB32);
    else if (image.format() == QImage::Format_RGBA8888_Premultiplied)
        image.reinterpretAsFormat(QImage::Format_RGBX8888);
    return image;
}

}  // namespace

TileRenderer::TileRenderer(std::shared_ptr<EngineDocument> document, std::function<void(DrawnBlock)> drawn,
                           std::function<void(RenderResult)> done)
    : document_(std::move(document)), drawn_(std::move(drawn)), done_(std::move(done)), thread_([this] { run(); }) {}

TileRenderer::~TileRenderer() {
    stopping_ = true;
    wake_.release();
    thread_.join();
}

void TileRenderer::start(RenderJob job) {
    busy_ = true;
    next_ = job;
    wake_.release();
}

void TileRenderer::run() {
    for (;;) {
        wake_.acquire();
        if (stopping_)
            return;
        const RenderJob job = next_;
        RenderResult result = render(job);
        // Queued to this object: if it is gone by then, so is the result.
        const QueuedHandOver handOver(this);
        QMetaObject::invokeMethod(
            this,
            [this, result = std::move(result)]() mutable {
                QueuedHandOver::received(this);
                busy_ = false;
                done_(std::move(result));
            },
            Qt::QueuedConnection);
    }
}

RenderResult TileRenderer::render(const RenderJob& job) {
    RenderResult result{job, {}, {}, {}};
    try {
        if (job.span.isEmpty()) {
            result.picture = opaque(document_->renderRegion(job.pageTwips, job.pictureSize));
            return result;
        }
        const QRect block = job.grid.pixels(job.span);
        QImage drawn = canvas(block.size());
        document_->renderInto(job.grid.twips(block, job.pageTwips), drawn);
        const QImage image = opaque(std::move(drawn));
        // Handed over before the cut, which takes a copy of every pixel; the
        // image stays valid until `done_` has the result, as no job can start
        // before that.
        DrawnBlock shown{job, image, block};
        {
            const QueuedHandOver handOver(this);
            QMetaObject::invokeMethod(
                this,
                [this, shown = std::move(shown)]() mutable {
                    QueuedHandOver::received(this);
                    drawn_(std::move(shown));
                },
                Qt::QueuedConnection);
        }
        for (int row = job.span.top(); row <= job.span.bottom(); ++row)
            for (int column = job.span.left(); column <= job.span.right(); ++column) {
                const QRect part = job.grid.pixels(column, row);
                result.tiles.push_back(
                    {job.grid.key(column, row), image.copy(part.translated(-block.topLeft())), part});
            }
    } catch (const std::exception& e) {
        result.tiles.clear();
        result.error = QString::fromUtf8(e.what());
    }
    return result;
}

QImage TileRenderer::canvas(QSize size) {
    const auto bytes = static_cast<std::size_t>(size.width()) * static_cast<std::size_t>(size.height()) * 4;
    if (canvasBytes_ < bytes) {
        // Address space only, not memory: a page becomes memory when the
        // engine first writes to it. Reserved generously at once, so that a
        // larger block than any before still lands mostly on pages written
        // before. Not cleared, as the engine writes every pixel.
        canvasBytes_ = std::max(bytes, kCanvasReserve);
        canvas_.reset(new uchar[canvasBytes_]);
    }
    return QImage(canvas_.get(), size.width(), size.height(), qsizetype{size.width()} * 4, document_->pixelFormat());
}

}  // namespace wordprocessor
