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
    laidOut();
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

void StartPicture::laidOut() {
    standInScrollBar();
    layoutScroll_ = scroll();
}

// Without it the picture shows the pages beside an empty scroll bar, whose
// handle pops in when the live view replaces the picture. Only the vertical
// bar, which is always shown: a view whose live layout had a horizontal bar
// was smaller than one without a document, so its picture never stands in
// here, and a horizontal bar put up here would change the view's size.
void StartPicture::standInScrollBar() {
    if (!firstView_ || view_.hasDocument())
        return;
    const SavedView* saved = firstView_->pictureView(state());
    if (!saved)
        return;
    QScrollBar* vertical = view_.verticalScrollBar();
    vertical->setRange(0, saved->scrollMaximum.y());
    vertical->setValue(saved->scroll.y());
}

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
    const SavedView* saved = firstView_->pictureView(state());
    if (!saved)
        return false;
    view_.horizontalScrollBar()->setValue(saved->scroll.x());
    view_.verticalScrollBar()->setValue(saved->scroll.y());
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
    saving_ = true;
    viewport->render(&picture);
    saving_ = false;
    firstView_->save(
        *key, {picture, scroll(), {view_.horizontalScrollBar()->maximum(), view_.verticalScrollBar()->maximum()}});
}

}  // namespace wordprocessor
