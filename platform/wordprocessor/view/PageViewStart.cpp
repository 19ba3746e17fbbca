// How the view starts: with its document or before it, and with the saved
// picture of its first view standing in until the live one is drawn.

#include <QPainter>
#include <QScrollBar>

#include "platform/wordprocessor/view/FirstView.h"
#include "platform/wordprocessor/view/PageView.h"

namespace wordprocessor {

void PageView::makeRenderer() {
    renderer_ = std::make_unique<TileRenderer>(
        document_, [this](DrawnBlock b) { takeBlock(std::move(b)); },
        [this](RenderResult r) { takeResult(std::move(r)); });
}

void PageView::setDocument(std::shared_ptr<EngineDocument> document) {
    if (document_)
        return;
    document_ = std::move(document);
    if (!document_) {
        // None will come: a picture of it would be a promise not kept.
        if (firstView_)
            firstView_->drop();
        viewport()->update();
        return;
    }
    layout_ = PageLayout(pageRects(document_.get()));
    pictures_.assign(static_cast<std::size_t>(layout_.count()), QImage());
    makeRenderer();
    setUpDocumentText();
    relayoutKeepingTop();
    // The live view starts where the picture standing in for it was taken.
    if (firstView_ && !firstView_->dropped()) {
        const SavedView& saved = firstView_->viewFor(firstView_->key(viewport()->size(), devicePixelRatio(), pageFit_));
        if (!saved.picture.isNull()) {
            horizontalScrollBar()->setValue(saved.scroll.x());
            verticalScrollBar()->setValue(saved.scroll.y());
            layoutScroll_ = scrollPosition();
            // No tile is drawn yet: the tiles begin where the view now does,
            // as they did in the view the picture was taken of.
            planner_.forgetGrids();
            planner_.alignGrids(planView());
        }
    }
}

void PageView::useSavedViews(SavedViews views, QByteArray documentDigest) {
    firstView_ = std::make_unique<FirstView>(std::move(views), std::move(documentDigest));
    connect(this, &PageView::visibleAreaDrawn, this, &PageView::saveFirstView, Qt::UniqueConnection);
    viewport()->update();
}

QPoint PageView::scrollPosition() const { return {horizontalScrollBar()->value(), verticalScrollBar()->value()}; }

bool PageView::atStartPosition() const { return scrollPosition() == layoutScroll_; }

bool PageView::paintSavedView() {
    showingSavedView_ = false;
    if (!firstView_ || firstView_->dropped())
        return false;
    // Once the live view is drawn, or has moved away from where the picture
    // was taken, the picture never comes back.
    if (document_ && (!atStartPosition() || visibleAreaRendered())) {
        firstView_->drop();
        return false;
    }
    const QImage& picture =
        firstView_->viewFor(firstView_->key(viewport()->size(), devicePixelRatio(), pageFit_)).picture;
    if (picture.isNull())
        return false;
    QPainter painter(viewport());
    painter.drawImage(QPoint(0, 0), picture);
    showingSavedView_ = true;
    return true;
}

void PageView::saveFirstView() {
    // Drawn before the document came (a saved view of another size or ratio
    // stood in): the view to save is the live one still to come.
    if (!firstView_ || firstView_->saveDone() || !document_)
        return;
    // Only the view a Start leads to is shown at the next Start; one the
    // user has already moved is not that view, and without a fit the key
    // would not tell one magnification from another.
    if (!atStartPosition() || pageFit_ == PageFitNone || renderFailed_) {
        firstView_->skipSave();
        return;
    }
    const double dpr = devicePixelRatio();
    const SavedViewKey key = firstView_->key(viewport()->size(), dpr, pageFit_);
    // Every later Start comes here: drawing the view again only to find it
    // saved would cost a whole paint just after the user's first one.
    if (firstView_->saved(key)) {
        firstView_->skipSave();
        return;
    }
    QImage picture(viewport()->size() * dpr, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(dpr);
    viewport()->render(&picture);
    firstView_->save(key, {picture, scrollPosition()});
}

}  // namespace wordprocessor
