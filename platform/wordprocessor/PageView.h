#pragma once

#include <memory>
#include <vector>

#include <QAbstractScrollArea>
#include <QImage>

#include "platform/wordprocessor/Engine.h"

namespace wordprocessor {

// A read-only print layout: the document's pages, white on grey, one below the
// other, with a horizontal ruler above. Pages are rendered when they first
// come into view and kept at the current magnification.
class PageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // The word processor's own numbering of page fits.
    enum PageFit { PageFitNone = 0, PageFitFullPage = 1, PageFitBestFit = 2 };
    // Space between pages, and between the pages and the window's edges.
    static constexpr int kPageGap = 12;

    // With a parent the view fills it and follows its size.
    explicit PageView(std::shared_ptr<EngineDocument> document, QWidget* parent = nullptr);
    ~PageView() override;

    // A fit other than none recomputes the magnification on every resize.
    void setPageFit(int fit);
    int pageFit() const { return pageFit_; }
    // Sets the magnification in percent (10..500) and ends any fit.
    void setZoomPercent(int percent);
    // 1.0 shows the document at its real size on this screen.
    double zoomFactor() const { return zoom_; }

    void setRulerVisible(bool visible);
    bool rulerVisible() const;
    QWidget* ruler() const;

    int pageCount() const { return static_cast<int>(layout_.size()); }
    // Page `index` (0-based) in viewport coordinates, at the current scroll
    // position; it may lie outside the viewport.
    QRect pageRectInViewport(int index) const;

signals:
    // A page could not be drawn. Emitted once per view, queued.
    void renderFailed(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Ruler;
    struct Rendered {
        QRect region;  // in page pixels, relative to the page's top left
        QImage image;
    };

    void relayout();
    double fitZoom() const;
    double pixelsPerTwip() const;
    QImage& renderedFor(int index, const QRect& needed);
    void placeRuler();
    int rulerPage() const;

    std::shared_ptr<EngineDocument> document_;
    std::vector<QRect> pageTwips_;
    std::vector<QRect> layout_;  // pages in content coordinates (pixels)
    std::vector<Rendered> rendered_;
    QSize contentSize_;
    int lastViewportWidth_ = 0;
    int pageFit_ = PageFitNone;
    double zoom_ = 1.0;
    Ruler* ruler_ = nullptr;
    bool renderFailureReported_ = false;
};

}  // namespace wordprocessor
