#pragma once

#include <vector>

#include <QPointF>
#include <QRect>
#include <QSize>

namespace wordprocessor {

// Where the pages of a document stand in a print layout: one below the other,
// each centred, with a gap around them, at a given number of pixels per twip.
// Positions are in content coordinates, in logical pixels.
class PageLayout {
public:
    // Space between pages, and between the pages and the content's edges.
    static constexpr int kGap = 12;

    explicit PageLayout(std::vector<QRect> pageTwips);

    // Lays the pages out; the content is at least `minWidth` wide, so that
    // narrow pages stand in the middle of the window.
    void arrange(double pixelsPerTwip, int minWidth);

    int count() const { return static_cast<int>(twips_.size()); }
    const QRect& twips(int index) const { return twips_[static_cast<std::size_t>(index)]; }
    const QRect& page(int index) const { return pages_[static_cast<std::size_t>(index)]; }
    QSize contentSize() const { return contentSize_; }
    bool arranged() const { return !pages_.empty(); }

    // Pixels per twip at which the widest page fills `available` pixels; with
    // `wholePage` the tallest page also fits `availableHeight`. Zero for a
    // document without pages.
    double fit(int available, int availableHeight, bool wholePage) const;

    // A content point as a place on the page nearest to it, in fractions of
    // that page's size, so that it can be found again after the pages have
    // been laid out at another scale.
    struct Place {
        int page = -1;
        QPointF fraction;
    };
    Place placeAt(QPointF content) const;
    QPointF pointAt(const Place& place) const;

private:
    std::vector<QRect> twips_;
    std::vector<QRect> pages_;
    QSize contentSize_;
};

}  // namespace wordprocessor
