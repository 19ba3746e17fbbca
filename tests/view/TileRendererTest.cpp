#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>

#include <QCoreApplication>
#include <QTest>

#include "FakeDocument.h"
#include "PageViewFixture.h"
#include "platform/wordprocessor/view/TileRenderer.h"

using viewtest::darkPixels;
using viewtest::FakeDocument;
using wordprocessor::DrawnBlock;
using wordprocessor::RenderJob;
using wordprocessor::RenderResult;
using wordprocessor::TileGrid;
using wordprocessor::TileRenderer;

namespace {

struct TileRendererTest : testing::Test {
    std::shared_ptr<FakeDocument> document = std::make_shared<FakeDocument>();
    const QRect twips = document->pageRect(0);
    const TileGrid grid{0, QSize(twips.width() / 16, twips.height() / 16), 128};

    RenderJob wholePage() const { return RenderJob{grid, twips, grid.span(QRect(QPoint(), grid.pageSize())), {}}; }
};

// Counts what a renderer hands back; a renderer that is gone must hand back
// nothing.
struct Receiver {
    int blocks = 0;
    std::optional<RenderResult> done;

    std::unique_ptr<TileRenderer> renderer(std::shared_ptr<FakeDocument> document) {
        return std::make_unique<TileRenderer>(
            std::move(document), [this](DrawnBlock) { ++blocks; }, [this](RenderResult r) { done = std::move(r); });
    }
};

}  // namespace

// The block the engine drew is shown before it is cut into tiles; what the
// user sees then must be what the tiles will show.
TEST_F(TileRendererTest, HandsOverTheBlockBeforeItsTilesWithTheSamePixels) {
    const TileGrid shifted(0, QSize(twips.width() / 8, twips.height() / 8), 64, QPoint(20, 30));
    const QRect span = shifted.span(QRect(100, 60, 250, 140));
    std::optional<QImage> shown;
    QRect shownArea;
    std::optional<RenderResult> done;
    TileRenderer renderer(
        document,
        [&](DrawnBlock block) {
            EXPECT_FALSE(done) << "the block comes first";
            shown = block.image.copy();
            shownArea = block.area;
        },
        [&](RenderResult result) { done = std::move(result); });
    renderer.start(RenderJob{shifted, twips, span, {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.has_value(); }, 60000));

    ASSERT_TRUE(shown);
    EXPECT_EQ(shownArea, shifted.pixels(span));
    ASSERT_EQ(done->tiles.size(), static_cast<std::size_t>(span.width() * span.height()));
    EXPECT_GT(darkPixels(*shown, shown->rect()), 100) << "there is ink in the block";
    for (const auto& tile : done->tiles)
        EXPECT_EQ(tile.image, shown->copy(tile.area.translated(-shownArea.topLeft())))
            << "tile " << tile.key.column << ", " << tile.key.row;
}

// Busy from the moment a job is given until its result is back, however long
// the engine takes; then ready for the next one.
TEST_F(TileRendererTest, IsBusyUntilTheResultIsHandedOver) {
    Receiver receiver;
    const auto renderer = receiver.renderer(document);
    EXPECT_FALSE(renderer->busy());
    document->hold();
    renderer->start(wholePage());
    ASSERT_TRUE(document->waitUntilStarted(1));
    QCoreApplication::processEvents();
    EXPECT_TRUE(renderer->busy()) << "drawing";
    EXPECT_FALSE(receiver.done);

    document->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return receiver.done.has_value(); }, 60000));
    EXPECT_FALSE(renderer->busy());
    EXPECT_EQ(receiver.blocks, 1);

    receiver.done.reset();
    document->failNext(1);
    renderer->start(wholePage());
    ASSERT_TRUE(QTest::qWaitFor([&] { return receiver.done.has_value(); }, 60000));
    EXPECT_EQ(receiver.done->error, QStringLiteral("engine down")) << "a failure is a result too";
    EXPECT_TRUE(receiver.done->tiles.empty());
    EXPECT_EQ(receiver.blocks, 1) << "nothing to show of a failed block";
    EXPECT_FALSE(renderer->busy());
}

// Closing a view stops its renderer whether it is waiting for a job, has just
// been given one or is drawing one. Stopping waits for the drawing (the
// engine cannot be interrupted, and the document may go right after), and a
// result that comes too late goes nowhere.
TEST_F(TileRendererTest, StopsWhetherIdleStartingOrDrawing) {
    Receiver receiver;
    { const auto idle = receiver.renderer(document); }
    EXPECT_EQ(document->started(), 0) << "idle: nothing drawn";

    {
        const auto starting = receiver.renderer(document);
        starting->start(wholePage());
    }
    EXPECT_EQ(document->finished(), document->started()) << "starting: drawn in full or not at all";

    const int before = document->started();
    document->hold();
    std::thread openGate;
    {
        const auto drawing = receiver.renderer(document);
        drawing->start(wholePage());
        ASSERT_TRUE(document->waitUntilStarted(before + 1));
        // Let go from another thread while this one is inside the stop,
        // which waits for the drawing to end.
        openGate = std::thread([this] { document->open(); });
    }
    openGate.join();
    EXPECT_EQ(document->finished(), before + 1) << "drawing: stopped only once the drawing was over";

    QCoreApplication::processEvents();
    EXPECT_EQ(receiver.blocks, 0);
    EXPECT_FALSE(receiver.done);
}
