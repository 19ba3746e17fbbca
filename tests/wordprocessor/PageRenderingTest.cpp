#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

#include <QCoreApplication>
#include <QThread>

#include "PageViewFixture.h"
#include "platform/wordprocessor/view/TileRenderer.h"

using ole::Variant;
using wordprocessor::DrawnBlock;
using wordprocessor::RenderJob;
using wordprocessor::RenderResult;
using wordprocessor::TileGrid;
using wordprocessor::TileRenderer;
using wptest::PageViewTest;
using wptest::put;

namespace {

int darkPixels(const QImage& image, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

// Pixels of `image` at `at` onwards that differ clearly from `reference`.
int differingPixels(const QImage& reference, const QImage& image, QPoint at, const QRect& area) {
    int differing = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            differing += std::abs(qGray(reference.pixel(x, y)) - qGray(image.pixel(at.x() + x, at.y() + y))) > 48;
    return differing;
}

}  // namespace

// Run once as it is and once with QT_SCALE_FACTOR set: the page on screen is
// the engine's own rendering at the screen's pixel density, not an enlarged
// rendering at the window's logical size.
TEST_F(PageViewTest, DrawsAtTheScreensPixelRatio) {
    const double dpr =
        qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
    ASSERT_DOUBLE_EQ(view->viewport()->devicePixelRatioF(), dpr);
    put(*zoom, u"Percentage", Variant::fromInt(100));
    ASSERT_TRUE(waitUntilRendered());
    const QImage shot = view->viewport()->grab().toImage();
    EXPECT_EQ(shot.size(), view->viewport()->size() * dpr) << "a backing image of the screen's pixels";

    const QRect twips = word.engineDocument().pageRect(0);
    const double pixelsPerTwip = view->logicalDpiX() / 1440.0 * dpr;
    const QSize device(static_cast<int>(std::lround(twips.width() * pixelsPerTwip)),
                       static_cast<int>(std::lround(twips.height() * pixelsPerTwip)));
    const QImage sharp = word.engineDocument().renderRegion(twips, device);
    const QImage enlarged = word.engineDocument()
                                .renderRegion(twips, device / dpr)
                                .scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    const QRect page = view->pageRectInViewport(0);
    const QPoint origin(static_cast<int>(std::lround(page.left() * dpr)),
                        static_cast<int>(std::lround(page.top() * dpr)));
    // What is in view of the page, clear of its border, in its device pixels.
    const QRect logical = (page & view->viewport()->rect()).adjusted(4, 4, -4, -4).translated(-page.topLeft());
    const QRect area(QPoint(std::ceil(logical.left() * dpr), std::ceil(logical.top() * dpr)),
                     QPoint(std::floor(logical.right() * dpr), std::floor(logical.bottom() * dpr)));
    const int ink = darkPixels(sharp, area);
    ASSERT_GT(ink, 500) << "there is text to compare";
    EXPECT_LT(differingPixels(sharp, shot, origin, area), ink / 50);
    if (dpr > 1) {
        EXPECT_GT(differingPixels(sharp, enlarged, QPoint(), area), ink / 10)
            << "the comparison tells sharp from blurred";
    }
}

// After a zoom step, and on pages scrolled into view, the user sees what was
// drawn before, scaled, until the sharp tiles come: never blank paper.
TEST_F(PageViewTest, WhatWasDrawnStandsInUntilTheTilesCome) {
    put(*zoom, u"Percentage", Variant::fromInt(100));
    ASSERT_TRUE(waitUntilRendered());
    ASSERT_TRUE(waitUntilIdle()) << "pictures of every page made";

    const auto inkOnPages = [this] {
        const QImage shot = view->viewport()->grab().toImage();
        const double dpr = view->viewport()->devicePixelRatioF();
        int ink = 0;
        for (int i = 0; i < view->pageCount(); ++i) {
            const QRect visible = (view->pageRectInViewport(i) & view->viewport()->rect()).adjusted(2, 2, -2, -2);
            if (!visible.isEmpty())
                ink += darkPixels(shot, QRect(visible.topLeft() * dpr, visible.size() * dpr));
        }
        return ink;
    };
    const int sharpInk = inkOnPages();
    ASSERT_GT(sharpInk, 100);

    QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_FALSE(view->visibleAreaRendered()) << "the step must be shown before its tiles exist";
    EXPECT_GT(inkOnPages(), sharpInk / 2) << "the previous image, enlarged";

    // The top of the fourth page, never seen at this magnification.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + view->pageRectInViewport(3).top() - 20);
    ASSERT_FALSE(view->visibleAreaRendered());
    EXPECT_GT(inkOnPages(), 100) << "the pages' pictures";

    EXPECT_TRUE(waitUntilRendered());
}

// Tiles are kept by the grid they were cut from; a zoom back to where the user
// just was finds them under the same grid, with nothing left for the engine.
TEST_F(PageViewTest, AZoomBackFindsItsTilesAgain) {
    put(*zoom, u"Percentage", Variant::fromInt(100));
    ASSERT_TRUE(waitUntilRendered());
    ASSERT_TRUE(waitUntilIdle());
    const QPoint before = scroll();
    QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(waitUntilRendered());
    QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
    ASSERT_EQ(scroll(), before) << "the same place, or other tiles would be needed";
    EXPECT_TRUE(view->visibleAreaRendered());
}

// The block the engine drew is shown before it is cut into tiles; what the
// user sees then must be what the tiles will show.
TEST(TileRendererTest, HandsOverTheBlockBeforeItsTilesWithTheSamePixels) {
    const auto document = wptest::sharedPages5();
    const QRect twips = document->pageRect(0);
    const TileGrid grid(0, QSize(twips.width() / 8, twips.height() / 8), 64, QPoint(20, 30));
    const QRect span = grid.span(QRect(100, 60, 250, 140));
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
    renderer.start(RenderJob{grid, twips, span, {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.has_value(); }, 60000));

    ASSERT_TRUE(shown);
    EXPECT_EQ(shownArea, grid.pixels(span));
    ASSERT_EQ(done->tiles.size(), static_cast<std::size_t>(span.width() * span.height()));
    EXPECT_GT(darkPixels(*shown, shown->rect()), 100) << "there is text in the block";
    for (const auto& tile : done->tiles)
        EXPECT_EQ(tile.image, shown->copy(tile.area.translated(-shownArea.topLeft())))
            << "tile " << tile.key.column << ", " << tile.key.row;
}

// Closing a view stops its renderer whether it is waiting for a job, has one
// queued or is drawing one; a result that comes too late goes nowhere.
TEST(TileRendererTest, StopsWhetherIdleOrBusy) {
    const auto document = wptest::sharedPages5();
    const QRect twips = document->pageRect(0);
    const TileGrid grid(0, QSize(twips.width() / 4, twips.height() / 4), 128);
    bool handedOver = false;
    const auto job = [&] { return RenderJob{grid, twips, grid.span(QRect(QPoint(), grid.pageSize())), {}}; };
    {
        TileRenderer idle(
            document, [](DrawnBlock) {}, [](RenderResult) {});
    }
    {
        TileRenderer busy(
            document, [&](DrawnBlock) { handedOver = true; }, [&](RenderResult) { handedOver = true; });
        busy.start(job());
    }
    {
        TileRenderer again(
            document, [&](DrawnBlock) { handedOver = true; }, [&](RenderResult) { handedOver = true; });
        again.start(job());
        QThread::msleep(5);
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(handedOver);
}
