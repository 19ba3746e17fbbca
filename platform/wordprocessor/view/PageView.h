#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QAbstractScrollArea>
#include <QColor>

#include "platform/wordprocessor/engine/Engine.h"
#include "platform/wordprocessor/view/PageLayout.h"
#include "platform/wordprocessor/view/PageTiles.h"
#include "platform/wordprocessor/view/SavedView.h"
#include "platform/wordprocessor/view/SelectionLayer.h"
#include "platform/wordprocessor/view/StartPicture.h"

namespace wordprocessor {

// The grey around the pages, under the ruler too.
inline const QColor kViewBackground(0xAB, 0xAB, 0xAB);

// A read-only print layout: the document's pages, white on grey, one below the
// other, with a horizontal ruler above. Pages are drawn at the screen's pixel
// ratio, in tiles that the engine renders off the user interface thread as
// they come into view; until a tile is ready, what was drawn before stands in
// for it, scaled.
//
// The user zooms with Ctrl+wheel (about the cursor), Ctrl+Plus/Minus and
// Ctrl+0 (back to the page width), and scrolls with the keyboard once the view
// has the focus, or by dragging the page with the middle button. The left
// button selects text (a double click a word, a triple click a paragraph,
// Shift extends), Ctrl+C copies it, Ctrl+A selects everything, and Ctrl+F
// finds; Ctrl+F, F3 and the zoom keys work anywhere in the view's window.
class PageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // The word processor's own numbering of page fits.
    enum PageFit { PageFitNone = 0, PageFitFullPage = 1, PageFitBestFit = 2 };
    static constexpr int kPageGap = PageLayout::kGap;

    // With a parent the view fills it and follows its size. Without a
    // document the view waits for one (setDocument()): it shows no pages,
    // and its input does nothing until then.
    explicit PageView(std::shared_ptr<EngineDocument> document, QWidget* parent = nullptr);
    ~PageView() override;

    // The document the view waited for; null when none will come.
    void setDocument(std::shared_ptr<EngineDocument> document);
    bool hasDocument() const { return document_ != nullptr; }
    // The view saves its first complete view of the document with this
    // digest in `views`, and until its live view is drawn shows the one saved
    // there, if one was saved for exactly this view.
    void useSavedViews(SavedViews views, QByteArray documentDigest);
    // Whether the last paint showed a saved view.
    bool showingSavedView() const { return startPicture_.showing(); }
    // Whether the view draws what shows it has the focus (its frame, the
    // caret): not in a picture saved for the next Start, which may come
    // with the focus elsewhere.
    bool showsFocus() const { return hasFocus() && !startPicture_.saving(); }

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

    int pageCount() const { return layout_.count(); }
    // Page `index` (0-based) in viewport coordinates, at the current scroll
    // position; it may lie outside the viewport.
    QRect pageRectInViewport(int index) const;

    // Whether every part of a page in view is rendered at the current
    // magnification and pixel ratio.
    bool visibleAreaRendered() const { return tiles_->visibleAreaRendered(); }
    // Whether the engine still has, or is doing, work for this view.
    bool renderingPending() const { return tiles_->pending(); }

    // The document point (twips) under a viewport point, on the page nearest
    // to it; and where a document rectangle lies in the viewport.
    QPoint documentPointAt(QPointF viewportPoint) const;
    QRectF viewportRectOf(const QRect& twips) const;
    // Scrolls, if need be, so that the document area `twips` is in view,
    // and below the find bar when that is open.
    void bringIntoView(const std::vector<QRect>& twips);

    TextSelection& textSelection() const { return selection_->text(); }
    FindBar& findBar() const { return selection_->findBar(); }
    DocumentCaret& caret() const { return selection_->caret(); }

signals:
    // Nothing at all could be drawn: the engine failed before it drew any
    // tile or picture. Emitted once per view, queued. A failure after that
    // is only logged; every failure is tried again once when the view
    // scrolls, zooms or is laid out anew.
    void renderFailed(const QString& message);
    // The magnification or the fit changed, by a script, a resize or the user.
    void zoomChanged();
    // A paint has shown everything in view rendered, for the first time since
    // the view last moved or changed its magnification. Queued.
    void visibleAreaDrawn();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    class Ruler;

    // The selection, the find bar and the accessible text, once there is a
    // document; the keys that reach them are there from the start.
    void setUpDocumentText();
    void addWindowShortcuts();

    // Lays the pages out again and scrolls so that what was at `before`
    // (viewport coordinates) is at `after`. Emits zoomChanged() when the
    // magnification or the fit differs from `fitBefore` and `zoomBefore`.
    void relayout(QPointF before, QPointF after, int fitBefore, double zoomBefore);
    void relayoutKeepingTop();
    void zoomAbout(double zoom, QPointF anchor);
    double pixelsPerTwip() const;

    std::shared_ptr<EngineDocument> document_;
    PageLayout layout_;
    int lastViewportWidth_ = 0;
    int pageFit_ = PageFitNone;
    double zoom_ = 1.0;
    Ruler* ruler_ = nullptr;

    std::unique_ptr<PageTiles> tiles_;
    bool shownComplete_ = false;  // the last paint showed everything in view rendered

    int wheelAngle_ = 0;  // what a fine-grained wheel has turned short of a step
    std::optional<QPoint> dragFrom_;
    QPoint dragScroll_;

    SelectionLayer* selection_ = nullptr;  // null until there is a document
    StartPicture startPicture_;
};

}  // namespace wordprocessor
