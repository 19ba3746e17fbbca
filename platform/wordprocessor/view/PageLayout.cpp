/*
 * Turns the page sizes in twips into pixel rectangles stacked top to bottom, and gives the scale
 * at which the pages fit a width or a whole page. arrange() must run before page(), placeAt() or
 * pointAt() read the laid-out rectangles. placeAt() and pointAt() together carry a position across
 * a change of scale.
 */
#include "platform/wordprocessor/view/PageLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wordprocessor {

PageLayout::PageLayout(std::vector<QRect> pageTwips) : twips_(std::move(pageTwips)) {}

void PageLayout::arrange(double pixelsPerTwip, int minWidth) {
    std::vector<QSize> sizes;
    int widest = 0;
    for (const QRect& r : twips_) {
        // Each page is rounded to whole pixels on its own: 12240 twips at 0.05 is 612.
        sizes.emplace_back(static_cast<int>(std::lround(r.width() * pixelsPerTwip)),
                           static_cast<int>(std::lround(r.height() * pixelsPerTwip)));
        widest = std::max(widest, sizes.back().width());
    }
    // The widest page plus a gap each side, or minWidth if wider: a widest page of 612 and a
    // minWidth of 500 give 636.
    const int contentWidth = std::max(minWidth, widest + 2 * kGap);
    pages_.clear();
    int y = kGap;
    for (const QSize& s : sizes) {
        // (636 − 612) / 2 = 12, one gap; for odd differences the integer division puts the extra
        // pixel on the right.
        pages_.emplace_back(QPoint((contentWidth - s.width()) / 2, y), s);
        y += s.height() + kGap;
    }
    // y already includes the gap below the last page.
    contentSize_ = QSize(contentWidth, y);
}

double PageLayout::fit(int available, int availableHeight, bool wholePage) const {
    double widest = 0, tallest = 0;
    for (const QRect& r : twips_) {
        widest = std::max(widest, static_cast<double>(r.width()));
        tallest = std::max(tallest, static_cast<double>(r.height()));
    }
    if (widest <= 0 || tallest <= 0)
        return 0;
    // A gap is taken off each side: 636 available over a widest page of 12240 twips gives 612 /
    // 12240 = 0.05.
    const double byWidth = (available - 2 * kGap) / widest;
    if (!wholePage)
        return byWidth;
    return std::min(byWidth, (availableHeight - 2 * kGap) / tallest);
}

PageLayout::Place PageLayout::placeAt(QPointF content) const {
    Place place;
    double nearest = std::numeric_limits<double>::max();
    for (int i = 0; i < count(); ++i) {
        const QRect& r = page(i);
        // Only the vertical distance counts: zero anywhere within the page's rows; on a tie the
        // earlier page keeps it.
        const double distance =
            content.y() < r.top() ? r.top() - content.y() : std::max(0.0, content.y() - (r.bottom() + 1));
        if (distance < nearest) {
            nearest = distance;
            place.page = i;
        }
    }
    if (place.page >= 0) {
        const QRect& r = page(place.page);
        // The fractions fall outside 0..1 for a point in a gap or beside the page; max(1, …)
        // guards a page of zero size.
        place.fraction = QPointF((content.x() - r.left()) / std::max(1, r.width()),
                                 (content.y() - r.top()) / std::max(1, r.height()));
    }
    return place;
}

QPointF PageLayout::pointAt(const Place& place) const {
    // A place without a valid page gives the content origin.
    if (place.page < 0 || place.page >= count())
        return {};
    const QRect& r = page(place.page);
    return {r.left() + place.fraction.x() * r.width(), r.top() + place.fraction.y() * r.height()};
}

}  // namespace wordprocessor
