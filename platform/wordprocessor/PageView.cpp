/*
 * Lays the document's pages out one below the other in a scroll area, draws them from per-page
 * cached images, and draws a centimetre ruler for the page at the top of the window. The page
 * sizes in twips are read from the document once, in the constructor. relayout turns them into
 * pixel rectangles in content coordinates at the current magnification, sets the scroll ranges,
 * keeps the scroll position, and drops every cached image when the magnification changes.
 * paintEvent asks renderedFor for each visible page and frees the images of pages that are far
 * away. The ruler reads the view's layout and scale, so it is repainted on every scroll and
 * relayout.
 */
#include "platform/wordprocessor/PageView.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace wordprocessor {

namespace {

const QColor kBackground(0xAB, 0xAB, 0xAB);
const QColor kPageBorder(0x70, 0x70, 0x70);
constexpr int kRulerHeight = 22;
// Bounds for explicit magnifications and for fits alike: 10 to 500 percent.
constexpr double kMinZoom = 0.10;
constexpr double kMaxZoom = 5.00;
// Pages up to this many pixels are rendered whole; larger ones (high
// magnification, big paper) only around what is visible.
constexpr qint64 kWholePagePixels = 12'000'000;

}  // namespace

// A child of the view, placed by placeRuler in the top viewport margin; it draws only from the
// view's current layout, scale and scroll position.
class PageView::Ruler : public QWidget {
public:
    explicit Ruler(PageView* view) : QWidget(view), view_(view) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), kBackground);
        const int page = view_->rulerPage();
        if (page < 0)
            return;
        const QRect r = view_->pageRectInViewport(page);
        p.fillRect(QRect(r.left(), 3, r.width(), height() - 6), Qt::white);
        p.setPen(Qt::black);
        QFont f = font();
        f.setPixelSize(9);
        p.setFont(f);
        // Ticks every half centimetre, numbered every centimetre.
        const double pxPerCm = view_->pixelsPerTwip() * 1440.0 / 2.54;
        if (pxPerCm <= 0)
            return;
        const double widthCm = r.width() / pxPerCm;
        // Numbers need about 24 pixels each; at small magnifications only
        // every second or fifth centimetre gets one.
        int labelStep = 1;
        // Takes the first step whose spacing reaches 24 pixels, or 10 if none does. At 37.8 px/cm
        // that is 1; at zoom 0.5 (18.9 px/cm) it is 2.
        for (int step : {1, 2, 5, 10}) {
            labelStep = step;
            if (step * pxPerCm >= 24)
                break;
        }
        // half counts half centimetres from the page's left edge, starting at 1, so the edge
        // itself gets neither tick nor 0. Multiples of 2*labelStep get a number and every other
        // position gets a tick, so unnumbered centimetres also get ticks.
        for (int half = 1; half < 2 * widthCm; ++half) {
            const int x = r.left() + static_cast<int>(std::lround(half * pxPerCm / 2));
            if (half % (2 * labelStep) == 0) {
                const QString label = QString::number(half / 2);
                const int w = p.fontMetrics().horizontalAdvance(label);
                p.drawText(QPoint(x - w / 2, height() - 8), label);
            } else {
                p.drawLine(x, height() / 2 - 2, x, height() / 2 + 2);
            }
        }
    }

private:
    PageView* view_;
};

// One cache entry is kept per page, indexed like pageTwips_ and layout_.
PageView::PageView(std::shared_ptr<EngineDocument> document, QWidget* parent)
    : QAbstractScrollArea(parent), document_(std::move(document)) {
    for (int i = 0; i < document_->pageCount(); ++i)
        pageTwips_.push_back(document_->pageRect(i));
    rendered_.resize(pageTwips_.size());

    // A vertical bar that comes and goes would change the width a fit is
    // computed from, and the fit would flip back and forth.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(30);
    horizontalScrollBar()->setSingleStep(30);

    ruler_ = new Ruler(this);
    setRulerVisible(true);

    // The filter follows the parent's later resizes. Taking its size now lets the first relayout
    // work from the real viewport.
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    relayout();
}

PageView::~PageView() = default;

// At 96 dpi and zoom 1.0 this is 96/1440 ≈ 0.0667, so a page 12240 twips wide is 816 pixels wide.
double PageView::pixelsPerTwip() const { return zoom_ * logicalDpiX() / 1440.0; }

void PageView::setPageFit(int fit) {
    // Out-of-range values are clamped to the nearest fit, not rejected.
    pageFit_ = std::clamp(fit, static_cast<int>(PageFitNone), static_cast<int>(PageFitBestFit));
    relayout();
}

void PageView::setZoomPercent(int percent) {
    pageFit_ = PageFitNone;
    // 250 gives 2.5; 1000 is clamped to 5.0 and 5 to 0.10.
    zoom_ = std::clamp(percent / 100.0, kMinZoom, kMaxZoom);
    relayout();
}

void PageView::setRulerVisible(bool visible) {
    ruler_->setVisible(visible);
    setViewportMargins(0, visible ? kRulerHeight : 0, 0, 0);
    placeRuler();
}

bool PageView::rulerVisible() const { return !ruler_->isHidden(); }

QWidget* PageView::ruler() const { return ruler_; }

QRect PageView::pageRectInViewport(int index) const {
    if (index < 0 || index >= pageCount())
        return {};
    // layout_ holds content coordinates, so subtracting the scroll values gives viewport
    // coordinates.
    return layout_[static_cast<std::size_t>(index)].translated(-horizontalScrollBar()->value(),
                                                               -verticalScrollBar()->value());
}

// The widest and the tallest page are measured separately, so every page fits. Best fit matches
// the width only; a full page takes the smaller of the two. With a viewport 800 wide at 96 dpi and
// a page 12240 twips wide: 776/816 ≈ 0.95. Without usable pages the current zoom is kept. The
// caller clamps the result.
double PageView::fitZoom() const {
    double widest = 0, tallest = 0;
    for (const QRect& r : pageTwips_) {
        widest = std::max(widest, static_cast<double>(r.width()));
        tallest = std::max(tallest, static_cast<double>(r.height()));
    }
    const double dotsPerTwip = logicalDpiX() / 1440.0;
    if (widest <= 0 || tallest <= 0)
        return zoom_;
    const double byWidth = (viewport()->width() - 2 * kPageGap) / (widest * dotsPerTwip);
    if (pageFit_ == PageFitBestFit)
        return byWidth;
    const double byHeight = (viewport()->height() - 2 * kPageGap) / (tallest * dotsPerTwip);
    return std::min(byWidth, byHeight);
}

void PageView::relayout() {
    const QSize oldContent = contentSize_;
    const double oldZoom = zoom_;
    if (pageFit_ != PageFitNone)
        zoom_ = std::clamp(fitZoom(), kMinZoom, kMaxZoom);

    const double scale = pixelsPerTwip();
    int widest = 0;
    std::vector<QSize> sizes;
    for (const QRect& r : pageTwips_) {
        sizes.emplace_back(static_cast<int>(std::lround(r.width() * scale)),
                           static_cast<int>(std::lround(r.height() * scale)));
        widest = std::max(widest, sizes.back().width());
    }
    // The content is at least as wide as the viewport, so narrow pages are centred in the window
    // rather than pushed to the left.
    const int contentWidth = std::max(viewport()->width(), widest + 2 * kPageGap);
    layout_.clear();
    int y = kPageGap;
    for (const QSize& s : sizes) {
        layout_.emplace_back(QPoint((contentWidth - s.width()) / 2, y), s);
        y += s.height() + kPageGap;
    }
    contentSize_ = QSize(contentWidth, y);

    // Images drawn at the old scale have the wrong size, so all of them are dropped.
    if (zoom_ != oldZoom) {
        for (Rendered& r : rendered_)
            r = {};
    }

    // Keep the same part of the document in view across a change of scale or
    // window size: the same top line, and the same horizontal centre, which
    // at first is the middle of the pages.
    const double fraction =
        oldContent.height() > 0 ? static_cast<double>(verticalScrollBar()->value()) / oldContent.height() : 0.0;
    // Both proportions are read before setRange, which may clamp the scroll values. The width at
    // the previous relayout is used because the viewport may already have changed. On the first
    // call there is no old content, and 0.5 centres the pages.
    const double centre =
        oldContent.width() > 0 ? (horizontalScrollBar()->value() + lastViewportWidth_ / 2.0) / oldContent.width() : 0.5;
    verticalScrollBar()->setRange(0, std::max(0, contentSize_.height() - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setRange(0, std::max(0, contentSize_.width() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    // The top is restored only when the scale changed; on a plain resize the value stays and
    // setRange only clamps it. A fraction of 0.25 and a new height of 8000 give 2000.
    if (zoom_ != oldZoom)
        verticalScrollBar()->setValue(static_cast<int>(std::lround(fraction * contentSize_.height())));
    // A centre of 0.5 with content 1000 wide and a viewport 800 wide gives 100; the scroll bar
    // clamps the value to its range.
    horizontalScrollBar()->setValue(
        static_cast<int>(std::lround(centre * contentSize_.width() - viewport()->width() / 2.0)));
    lastViewportWidth_ = viewport()->width();

    placeRuler();
    viewport()->update();
}

void PageView::placeRuler() {
    // Also guards the calls that come before the ruler exists.
    if (!ruler_ || ruler_->isHidden())
        return;
    const QRect vp = viewport()->geometry();
    ruler_->setGeometry(vp.left(), vp.top() - kRulerHeight, vp.width(), kRulerHeight);
    ruler_->update();
}

int PageView::rulerPage() const {
    // The page under the top of the window, or the one below the gap there.
    const int top = verticalScrollBar()->value();
    // Each page owns the gap below it. With no pages the result is -1, which the ruler takes as
    // nothing to draw.
    for (int i = 0; i < pageCount(); ++i)
        if (layout_[static_cast<std::size_t>(i)].bottom() + kPageGap >= top)
            return i;
    return pageCount() - 1;
}

QImage& PageView::renderedFor(int index, const QRect& needed) {
    Rendered& cached = rendered_[static_cast<std::size_t>(index)];
    // needed is in page pixels. A cache whose region covers it is reused as it is.
    if (!cached.image.isNull() && cached.region.contains(needed))
        return cached.image;

    const QRect page = layout_[static_cast<std::size_t>(index)];
    const QRect whole(QPoint(0, 0), page.size());
    QRect region = whole;
    // Above 12 million pixels, say a page of 5000 by 6000, only the needed area plus one viewport
    // on each side, cut to the page, is rendered.
    if (static_cast<qint64>(page.width()) * page.height() > kWholePagePixels)
        region =
            needed.adjusted(-viewport()->width(), -viewport()->height(), viewport()->width(), viewport()->height()) &
            whole;

    const QRect twips = pageTwips_[static_cast<std::size_t>(index)];
    // sx and sy turn page pixels into twips. The region is offset by the page's own origin in
    // twips.
    const double sx = static_cast<double>(twips.width()) / page.width();
    const double sy = static_cast<double>(twips.height()) / page.height();
    const QRect regionTwips(twips.x() + static_cast<int>(std::lround(region.x() * sx)),
                            twips.y() + static_cast<int>(std::lround(region.y() * sy)),
                            static_cast<int>(std::lround(region.width() * sx)),
                            static_cast<int>(std::lround(region.height() * sy)));
    // The region is set before rendering, so the white fallback matches it and stays cached like a
    // real image until the cache entry is cleared.
    cached.region = region;
    try {
        cached.image = document_->renderRegion(regionTwips, region.size());
    } catch (const std::exception& e) {
        cached.image = QImage(region.size(), QImage::Format_ARGB32_Premultiplied);
        cached.image.fill(Qt::white);
        if (!renderFailureReported_) {
            renderFailureReported_ = true;
            // The signal is queued, so it is emitted after painting returns rather than inside it.
            // The flag limits it to one report per view.
            QMetaObject::invokeMethod(
                this, [this, message = QString::fromUtf8(e.what())] { emit renderFailed(message); },
                Qt::QueuedConnection);
        }
    }
    return cached.image;
}

void PageView::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    p.fillRect(event->rect(), kBackground);
    const QRect area = viewport()->rect();
    for (int i = 0; i < pageCount(); ++i) {
        const QRect page = pageRectInViewport(i);
        const QRect visible = page & event->rect();
        if (visible.isEmpty()) {
            // Far-away pages give their memory back; near ones stay for scrolling.
            if (!page.intersects(area.adjusted(0, -area.height(), 0, area.height())))
                rendered_[static_cast<std::size_t>(i)] = {};
            continue;
        }
        const QImage& image = renderedFor(i, visible.translated(-page.topLeft()));
        // The region is read only after renderedFor, which may have replaced it.
        const QRect& region = rendered_[static_cast<std::size_t>(i)].region;
        p.save();
        p.setClipRect(visible);
        // The image sits at its region's offset within the page. The clip keeps it to the exposed
        // part.
        p.drawImage(page.topLeft() + region.topLeft(), image);
        p.restore();
        p.setPen(kPageBorder);
        // The border is drawn after restore, so the clip does not cut it.
        p.drawRect(page.adjusted(-1, -1, 0, 0));
    }
}

void PageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

// Page positions are computed from the scroll values at paint time, so the whole viewport is
// repainted instead of shifting pixels. The ruler follows the page at the top.
void PageView::scrollContentsBy(int, int) {
    viewport()->update();
    if (ruler_)
        ruler_->update();
}

bool PageView::eventFilter(QObject* watched, QEvent* event) {
    // This keeps the view filling its parent, as the constructor set it up to.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QAbstractScrollArea::eventFilter(watched, event);
}

}  // namespace wordprocessor
