#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QImage>
#include <QObject>
#include <QRegion>
#include <QString>

#include "platform/wordprocessor/engine/Engine.h"
#include "platform/wordprocessor/view/PageLayout.h"
#include "platform/wordprocessor/view/TileCache.h"
#include "platform/wordprocessor/view/TilePlanner.h"
#include "platform/wordprocessor/view/TileRenderer.h"

class QAbstractScrollArea;
class QPainter;

namespace wordprocessor {

// The pages of a view as tiles: the engine renders them off the user
// interface thread as they come into view, the tiles it has rendered are kept
// within a memory budget, and a page is drawn from them, with what was drawn
// before standing in, scaled, for a tile not rendered yet. The view owns it
// and tells it where it is and when it has moved.
class PageTiles : public QObject {
public:
    // `layout` is the view's and outlives this; `where` tells what the view
    // shows now; `failed` is told, queued and once, when nothing at all could
    // be drawn.
    PageTiles(QAbstractScrollArea& view, const PageLayout& layout, std::shared_ptr<EngineDocument> document,
              std::function<TilePlanner::View()> where, std::function<void(const QString&)> failed);
    // The renderer goes first: its thread must not hand a result to tiles
    // that are half destroyed.
    ~PageTiles() override;

    // The document the view waited for, laid out by now.
    void setDocument(std::shared_ptr<EngineDocument> document);

    // After a change of magnification or pixel ratio: the tiles begin where
    // the view does.
    void alignGrids();
    // No tile is rendered yet: every grid begins where the view now does.
    void startGridsHere();
    // The view shows something else: the engine starts on it once control is
    // back in the event loop, and a failure is tried again once.
    void viewMoved();

    // Whether every part of a page in view is rendered at the current
    // magnification and pixel ratio.
    bool visibleAreaRendered() const;
    // Whether the engine still has, or is doing, work for the view.
    bool pending() const;
    // Whether rendering failed in the view's current state.
    bool failed() const { return renderFailed_; }

    // Starts the engine on what is missing, if it is idle and the view shown.
    void startRendering();
    // Before the pages of one paint are drawn.
    void beginFrame() { cache_.beginFrame(); }
    // Draws the part in view of page `page`; returns whether all of it was
    // rendered.
    bool drawPage(QPainter& painter, int page);

private:
    std::optional<RenderJob> nextJob() const;
    void requestRendering();
    void makeRenderer(std::shared_ptr<EngineDocument> document);
    void takeBlock(DrawnBlock block);
    void takeResult(RenderResult result);
    void drawStandIns(QPainter& painter, const TileGrid& grid, QPoint origin, QRegion missing);

    QAbstractScrollArea& view_;
    const PageLayout& layout_;
    std::function<TilePlanner::View()> where_;
    std::function<void(const QString&)> failed_;
    TileCache cache_;
    TilePlanner planner_;
    std::vector<QImage> pictures_;          // a small picture of each page, once rendered
    std::optional<DrawnBlock> drawnBlock_;  // until its tiles arrive
    std::unique_ptr<TileRenderer> renderer_;
    bool renderFailed_ = false;  // in the view's current state: wait for the next one
    bool drawnAnything_ = false;
    bool failureReported_ = false;
    bool renderRequested_ = false;  // a queued startRendering() is on its way
};

}  // namespace wordprocessor
