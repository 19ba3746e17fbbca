#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <semaphore>
#include <thread>
#include <utility>
#include <vector>

#include <QImage>
#include <QObject>
#include <QString>

#include "platform/wordprocessor/engine/Engine.h"
#include "platform/wordprocessor/view/TileGrid.h"

namespace wordprocessor {

// One piece of work for the engine: a block of neighbouring tiles of one page,
// drawn in a single call and then cut into tiles (the engine's cost is mostly
// per call, so one call for what came into view beats one per tile), or a
// small picture of a whole page, which stands in for tiles not drawn yet.
// Whole tiles, not just what is in view: the engine draws the same text a
// pixel differently when asked for an area of another size.
struct RenderJob {
    TileGrid grid{0, {}, 1};
    QRect pageTwips;
    QRect span;         // columns and rows; empty for a page picture
    QSize pictureSize;  // for a page picture
};

struct RenderedTile {
    TileKey key;
    QImage image;
    QRect area;  // device pixels of the page that `image` shows
};

struct RenderResult {
    RenderJob job;
    std::vector<RenderedTile> tiles;
    QImage picture;
    QString error;  // the engine's reason when it could not draw
};

// A block as the engine drew it, before it is cut into tiles: what is in view
// can be shown without waiting for the cut. `image` lies in the renderer's own
// memory, which it draws the next job into, so it may be read only until the
// job's result has been handed over.
struct DrawnBlock {
    RenderJob job;
    QImage image;
    QRect area;  // device pixels of the page that `image` shows
};

// Draws jobs on a thread of its own, one at a time, so that the user interface
// never waits for the engine. Results come back on the thread that owns this
// object, through its event loop.
class TileRenderer : public QObject {
public:
    // `drawn` comes first, for a block of tiles, and `done` last, for every job.
    TileRenderer(std::shared_ptr<EngineDocument> document, std::function<void(DrawnBlock)> drawn,
                 std::function<void(RenderResult)> done);
    // Waits for a job in progress: the engine cannot be interrupted.
    ~TileRenderer() override;

    // Starts `job`; only while idle.
    void start(RenderJob job);
    // From start() until its result has been handed over.
    bool busy() const { return busy_; }

private:
    void run();
    RenderResult render(const RenderJob& job);
    // An image of `size` over canvas_, which grows as needed.
    QImage canvas(QSize size);

    std::shared_ptr<EngineDocument> document_;
    std::function<void(DrawnBlock)> drawn_;
    std::function<void(RenderResult)> done_;
    // What a block is drawn into before it is cut into tiles, kept from one
    // job to the next and written on the renderer's thread only: a block is
    // a screenful, and memory new to the process costs more to take than to
    // draw into.
    std::unique_ptr<uchar[]> canvas_;
    std::size_t canvasBytes_ = 0;
    bool busy_ = false;  // owner's thread only

    // The hand-over of a job, with no lock that the user interface thread
    // could wait on: this thread, preempted while holding one, kept it waiting
    // for up to 5 ms. The owner writes next_ only while idle, before it
    // releases wake_, and this thread reads it only after acquiring wake_ and
    // before the result is handed back.
    RenderJob next_;
    std::counting_semaphore<> wake_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace wordprocessor
