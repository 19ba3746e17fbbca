/*
 * Checks the page view's layout and drawing against its site. It covers filling and following the
 * site, making room for the ruler, fitting pages by width or by whole page, scaling them to real
 * size at a percentage, and drawing them on a grey ground. Settings go through the object model's
 * Pane and Zoom properties, as a script would set them, and results are read from the view's page
 * rectangles in viewport coordinates. Sizes are compared within a pixel or two for rounding.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PageViewFixture.h"

using ole::Variant;
using wordprocessor::PageView;

using viewtest::PageViewTest;
using viewtest::put;

TEST_F(PageViewTest, FillsItsSiteAndFollowsIt) {
    EXPECT_EQ(view->geometry(), site.rect());
    site.resize(1000, 700);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 1000, 700));
}

TEST_F(PageViewTest, RulerComesAndGoes) {
    EXPECT_TRUE(view->rulerVisible());
    EXPECT_TRUE(view->ruler()->isVisible());
    const int topWithRuler = view->viewport()->geometry().top();
    EXPECT_GE(topWithRuler, view->ruler()->geometry().bottom()) << "the ruler must not cover the pages";

    // Turning DisplayRulers off through the pane hides the ruler and moves the viewport up.
    // Turning it on again gives back the same top.
    put(*pane, u"DisplayRulers", Variant::fromBool(false));
    EXPECT_FALSE(view->rulerVisible());
    EXPECT_FALSE(view->ruler()->isVisible());
    EXPECT_LT(view->viewport()->geometry().top(), topWithRuler) << "the pages take the ruler's place";

    put(*pane, u"DisplayRulers", Variant::fromBool(true));
    EXPECT_TRUE(view->ruler()->isVisible());
    EXPECT_EQ(view->viewport()->geometry().top(), topWithRuler);
}

TEST_F(PageViewTest, BestFitFillsTheWidthAgainAfterEveryResize) {
    put(*zoom, u"PageFit", Variant::fromInt(PageView::PageFitBestFit));
    // A wide, a short and a tall window. The fit must be recomputed after each resize.
    for (QSize size : {QSize(800, 600), QSize(1200, 500), QSize(500, 900)}) {
        SCOPED_TRACE(size.width());
        site.resize(size);
        const QRect widest = view->pageRectInViewport(kWidestPage);
        EXPECT_NEAR(widest.width(), viewportWidth() - 2 * PageView::kPageGap, 2);
        EXPECT_GE(widest.left(), 0);
        EXPECT_LE(widest.right(), viewportWidth());
        // The A4 pages keep their proportion to the widest one.
        EXPECT_NEAR(view->pageRectInViewport(0).width(), widest.width() * 11906.0 / 23811.0, 2);
    }
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << "nothing to scroll sideways";
}

TEST_F(PageViewTest, FullPageShowsAWholePage) {
    put(*zoom, u"PageFit", Variant::fromInt(PageView::PageFitFullPage));
    // A wide and a tall window. Either the A4 height or the A3 width must meet its limit after the
    // gaps.
    for (QSize size : {QSize(800, 600), QSize(600, 1000)}) {
        SCOPED_TRACE(size.width());
        site.resize(size);
        const QRect vp = view->viewport()->rect();
        const QRect a4 = view->pageRectInViewport(0);
        const QRect a3 = view->pageRectInViewport(kWidestPage);
        EXPECT_LE(a4.height(), vp.height());
        EXPECT_LE(a3.width(), vp.width());
        // One of the two limits is reached.
        EXPECT_TRUE(std::abs(a4.height() - (vp.height() - 2 * PageView::kPageGap)) <= 2 ||
                    std::abs(a3.width() - (vp.width() - 2 * PageView::kPageGap)) <= 2);
    }
}

TEST_F(PageViewTest, PercentageScalesPagesToRealSize) {
    put(*zoom, u"Percentage", Variant::fromInt(100));
    // At 1440 twips to the inch, 11906 twips is about 8.27 inches, so at 96 dpi about 794 pixels.
    const double a4WidthPx = 11906.0 / 1440.0 * view->logicalDpiX();
    EXPECT_NEAR(view->pageRectInViewport(0).width(), a4WidthPx, 1.5);
    put(*zoom, u"Percentage", Variant::fromInt(50));
    EXPECT_NEAR(view->pageRectInViewport(0).width(), a4WidthPx / 2, 1.5);
    // 50 % halves the width, to about 397 pixels at 96 dpi, and gives a factor of exactly 0.5.
    EXPECT_DOUBLE_EQ(view->zoomFactor(), 0.5);
    // A page narrower than the window is wholly in view, even though the
    // wider A3 page needs scrolling.
    site.resize(900, 600);
    // At 100 % and 96 dpi the A3 page is about 1587 pixels wide, wider than this viewport, while
    // A4 at about 794 fits. The checks below need both to hold.
    put(*zoom, u"Percentage", Variant::fromInt(100));
    ASSERT_LT(viewportWidth(), view->pageRectInViewport(kWidestPage).width());
    EXPECT_GE(view->pageRectInViewport(0).left(), 0);
    EXPECT_LE(view->pageRectInViewport(0).right(), viewportWidth());
    // Pages stand one below the other with a gap between them.
    for (int i = 1; i < view->pageCount(); ++i)
        EXPECT_EQ(view->pageRectInViewport(i).top(), view->pageRectInViewport(i - 1).bottom() + 1 + PageView::kPageGap);
}

TEST_F(PageViewTest, DrawsPagesOnGrey) {
    put(*zoom, u"PageFit", Variant::fromInt(PageView::PageFitBestFit));
    ASSERT_TRUE(waitUntilRendered());
    const QImage shot = view->viewport()->grab().toImage();
    const QRect page = view->pageRectInViewport(0) & view->viewport()->rect();
    ASSERT_FALSE(page.isEmpty());
    // The corner pixel is taken as the ground around the pages.
    const QColor background = shot.pixelColor(2, 2);
    EXPECT_NE(background, QColor(Qt::white)) << "the background is not paper";
    int dark = 0, white = 0;
    // A 2-pixel margin inside the page keeps its edges out of the count. Grey below 128 counts as
    // ink, and above 250 as paper.
    for (int y = page.top() + 2; y < page.bottom() - 2; ++y)
        for (int x = page.left() + 2; x < page.right() - 2; ++x) {
            const int g = qGray(shot.pixel(x, y));
            dark += g < 128;
            white += g > 250;
        }
    EXPECT_GT(dark, 100) << "the page's text is drawn";
    EXPECT_GT(white, dark) << "on white paper";
}
