#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "Fixture.h"
#include "tests/view/PageViewFixture.h"

using ole::Variant;
using viewtest::darkPixels;
using viewtest::PageViewTest;
using viewtest::put;

namespace {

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

std::shared_ptr<wordprocessor::EngineDocument> viewtest::pageViewDocument() { return wptest::sharedPages5(); }
