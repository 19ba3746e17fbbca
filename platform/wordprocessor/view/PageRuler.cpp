/*
 * The ruler strip that PageView keeps just above its viewport, showing centimetres across the page
 * at the top of the view. place() sizes it to the viewport after layout or scrolling, and
 * paintEvent() draws the page's span with half-centimetre ticks and numbered centimetres at the
 * current magnification.
 */
#include "platform/wordprocessor/view/PageRuler.h"

#include <cmath>

#include <QPainter>
#include <QScrollBar>

namespace wordprocessor {

void PageView::Ruler::place() {
    if (isHidden())
        return;
    const QRect vp = view_->viewport()->geometry();
    // kHeight tall, directly above the viewport's top edge and as wide as it.
    setGeometry(vp.left(), vp.top() - kHeight, vp.width(), kHeight);
    update();
}

int PageView::Ruler::page() const {
    // The scroll value is the content y at the viewport's top.
    const int top = view_->verticalScrollBar()->value();
    for (int i = 0; i < view_->pageCount(); ++i)
        if (view_->layout_.page(i).bottom() + kPageGap >= top)
            return i;
    return view_->pageCount() - 1;
}

void PageView::Ruler::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kViewBackground);
    const int shown = page();
    if (shown < 0)
        return;
    const QRect r = view_->pageRectInViewport(shown);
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
    // The smallest step giving at least 24 pixels per number: at 10 pixels per centimetre that is
    // 5, or 50 pixels.
    for (int step : {1, 2, 5, 10}) {
        labelStep = step;
        if (step * pxPerCm >= 24)
            break;
    }
    for (int half = 1; half < 2 * widthCm; ++half) {
        const int x = r.left() + static_cast<int>(std::lround(half * pxPerCm / 2));
        // Numbered half-centimetres get their number instead of a tick.
        if (half % (2 * labelStep) == 0) {
            const QString label = QString::number(half / 2);
            const int w = p.fontMetrics().horizontalAdvance(label);
            p.drawText(QPoint(x - w / 2, height() - 8), label);
        } else {
            p.drawLine(x, height() / 2 - 2, x, height() / 2 + 2);
        }
    }
}

}  // namespace wordprocessor
