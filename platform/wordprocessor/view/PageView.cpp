#include "platform/wordprocessor/view/PageView.h"

#include <algorithm>
#include <cmath>

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/wordprocessor/view/AccessibleText.h"
#include "platform/wordprocessor/view/PageRuler.h"
#include "platform/wordprocessor/view/ZoomSteps.h"

namespace wordprocessor {

namespace {

const QColor kPageBorder(0x70, 0x70, 0x70);
// Wide enough to be seen at a glance, narrow enough to hide nothing.
constexpr int kFocusFrame = 2;

std::vector<QRect> pageRects(const EngineDocument* document) {
    std::vector<QRect> rects;
    for (int i = 0; document && i < document->pageCount(); ++i)
        rects.push_back(document->pageRect(i));
    return rects;
}

}  // namespace

PageView::PageView(std::shared_ptr<EngineDocument> document, QWidget* parent)
    : QAbstractScrollArea(parent),
      document_(std::move(document)),
      layout_(pageRects(document_.get())),
      tiles_(std::make_unique<PageTiles>(
          *this, layout_, document_,
          [this] {
              return TilePlanner::View{pixelsPerTwip(), viewport()->devicePixelRatioF(),
                                       QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()),
                                       viewport()->size()};
          },
          [this](const QString& message) { emit renderFailed(message); })),
      startPicture_(*this, [this] { return tiles_->failed(); }) {
    // A vertical bar that comes and goes would change the width a fit is
    // computed from, and the fit would flip back and forth.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    installEventFilter(this);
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

// The tiles go first: the renderer's thread must not hand a result to a view
// that is half destroyed.
PageView::~PageView() { tiles_.reset(); }

void PageView::setDocument(std::shared_ptr<EngineDocument> document) {
    if (document_)
        return;
    document_ = std::move(document);
    if (!document_) {
        startPicture_.drop();
        viewport()->update();
        return;
    }
    layout_ = PageLayout(pageRects(document_.get()));
    tiles_->setDocument(document_);
    setUpDocumentText();
    relayoutKeepingTop();
    // The live view starts where the picture standing in for it was taken.
    // No tile is drawn yet: the tiles begin where the view now does, as they
    // did in the view the picture was taken of.
    if (startPicture_.scrollToPicture())
        tiles_->startGridsHere();
}

void PageView::useSavedViews(SavedViews views, QByteArray documentDigest) {
    startPicture_.use(std::move(views), std::move(documentDigest));
    viewport()->update();
}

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

    tiles_->alignGrids();
    if (ruler_)
        ruler_->place();
    viewport()->update();
    shownComplete_ = false;
    tiles_->viewMoved();
    if (pageFit_ != fitBefore || zoom_ != zoomBefore)
        emit zoomChanged();
}

void PageView::paintEvent(QPaintEvent* event) {
    // The engine starts on what is missing before this thread spends time
    // drawing what stands in for it.
    tiles_->startRendering();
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
    tiles_->beginFrame();
    bool complete = true;
    for (int i = 0; i < pageCount(); ++i) {
        const QRect page = pageRectInViewport(i);
        if (!page.intersects(viewport()->rect()))
            continue;
        complete = tiles_->drawPage(p, i) && complete;
        p.setPen(kPageBorder);
        p.drawRect(page.adjusted(-1, -1, 0, 0));
    }
    if (selection_)
        selection_->paint(p);
    // Where the keys go, as every viewer shows it: the view's edge.
    if (showsFocus()) {
        const QRect edge = viewport()->rect();
        const QRegion frame = QRegion(edge) - edge.adjusted(kFocusFrame, kFocusFrame, -kFocusFrame, -kFocusFrame);
        for (const QRect& r : frame)
            p.fillRect(r, palette().color(QPalette::Highlight));
    }
    if (complete && !shownComplete_)
        QMetaObject::invokeMethod(this, &PageView::visibleAreaDrawn, Qt::QueuedConnection);
    shownComplete_ = complete;
}

void PageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayoutKeepingTop();
}

void PageView::scrollContentsBy(int, int) {
    viewport()->update();
    shownComplete_ = false;
    tiles_->viewMoved();
    if (ruler_)
        ruler_->update();
}

bool PageView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The focus frame and the caret come and go with the focus.
    if (watched == this && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        viewport()->update();
    return QAbstractScrollArea::eventFilter(watched, event);
}

}  // namespace wordprocessor
