#include "platform/wordprocessor/view/StartPicture.h"

#include <QPainter>
#include <QScrollBar>

#include "platform/wordprocessor/view/PageView.h"

namespace wordprocessor {

StartPicture::StartPicture(PageView& view, std::function<bool()> renderFailed)
    : view_(view), renderFailed_(std::move(renderFailed)) {}

void StartPicture::use(SavedViews views, QByteArray documentDigest) {
    firstView_.emplace(std::move(views), std::move(documentDigest));
    connect(&view_, &PageView::visibleAreaDrawn, this, &StartPicture::save, Qt::UniqueConnection);
}

QPoint StartPicture::scroll() const {
    return {view_.horizontalScrollBar()->value(), view_.verticalScrollBar()->value()};
}

FirstView::State StartPicture::state() const {
    const QWidget* viewport = view_.viewport();
    return {.viewSize = viewport->size(),
            .devicePixelRatio = viewport->devicePixelRatioF(),
            .fit = view_.pageFit(),
            .hasDocument = view_.hasDocument(),
            .moved = scroll() != layoutScroll_,
            .rendered = view_.visibleAreaRendered(),
            .renderFailed = renderFailed_()};
}

void StartPicture::laidOut() { layoutScroll_ = scroll(); }

bool StartPicture::paint() {
    showing_ = false;
    if (!firstView_ || firstView_->dropped())
        return false;
    const QImage& picture = firstView_->picture(state());
    if (picture.isNull())
        return false;
    QPainter painter(view_.viewport());
    painter.drawImage(QPoint(0, 0), picture);
    showing_ = true;
    return true;
}

bool StartPicture::scrollToPicture() {
    if (!firstView_)
        return false;
    const std::optional<QPoint> at = firstView_->pictureScroll(state());
    if (!at)
        return false;
    view_.horizontalScrollBar()->setValue(at->x());
    view_.verticalScrollBar()->setValue(at->y());
    laidOut();
    return true;
}

void StartPicture::drop() {
    if (firstView_)
        firstView_->drop();
}

void StartPicture::save() {
    if (!firstView_ || firstView_->saveDone())
        return;
    const std::optional<SavedViewKey> key = firstView_->keyToSave(state());
    if (!key)
        return;
    QWidget* viewport = view_.viewport();
    const double dpr = key->devicePixelRatio;
    QImage picture(viewport->size() * dpr, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(dpr);
    viewport->render(&picture);
    firstView_->save(*key, {picture, scroll()});
}

}  // namespace wordprocessor
