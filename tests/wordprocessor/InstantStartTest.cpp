// A document shown before it has loaded: the saved first view stands in, the
// live one replaces it without a visible change, what the user does meanwhile
// is done once the document is there, and a load that fails says so.
#include <gtest/gtest.h>

#include <array>

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "Fixture.h"
#include "platform/errors/LateFailure.h"
#include "platform/ole/AutomationError.h"
#include "platform/wordprocessor/Preload.h"
#include "platform/wordprocessor/WordDocument.h"
#include "platform/wordprocessor/view/PageView.h"
#include "tests/support/ThrowsError.h"

namespace {

using wordprocessor::PageView;
using wordprocessor::SavedViews;

QImage shown(const PageView& view) { return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

bool busy() { return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor; }

class InstantStart : public ::testing::Test {
protected:
    void SetUp() override {
        site.resize(800, 600);
        site.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&site));
    }

    // A view of the five pages at page width, as Start leaves it.
    std::unique_ptr<PageView> makeView(std::shared_ptr<wordprocessor::EngineDocument> document) {
        auto view = std::make_unique<PageView>(std::move(document), &site);
        view->useSavedViews(views, digest);
        view->setRulerVisible(false);
        view->setPageFit(PageView::PageFitBestFit);
        view->show();
        return view;
    }
    // Saves the first view of a view with the document, as a first Start does.
    void saveFirstView() {
        const auto first = makeView(wptest::sharedPages5());
        ASSERT_TRUE(QTest::qWaitFor([&] { return views.holdsAny(digest); }, 60000));
    }

    QTemporaryDir dir;
    SavedViews views{dir.path()};
    QByteArray digest = wordprocessor::documentDigest(wptest::pages5Bytes());
    QWidget site;
};

TEST_F(InstantStart, TheSavedViewIsWhatTheLiveViewThenShows) {
    saveFirstView();
    const auto view = makeView(nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->showingSavedView(); }, 5000));
    const QImage picture = shown(*view);
    // The scroll bar as the live view will have it: nothing pops in.
    const QScrollBar* bar = view->verticalScrollBar();
    const std::array standIn{bar->maximum(), bar->pageStep(), bar->value()};
    EXPECT_GT(bar->maximum(), 0);

    view->setDocument(wptest::sharedPages5());
    // The picture stays until the live view is complete.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (!view->showingSavedView() && !view->visibleAreaRendered())
                ADD_FAILURE() << "a paint showed neither the picture nor the whole live view";
            return view->visibleAreaRendered() && !view->showingSavedView();
        },
        60000));
    const QImage live = shown(*view);
    EXPECT_EQ((std::array{bar->maximum(), bar->pageStep(), bar->value()}), standIn);
    ASSERT_EQ(live.size(), picture.size());
    // The engine draws a block at a time; where a glyph's edge falls on a
    // block's border it may be smoothed a shade differently.
    int differing = 0, worst = 0;
    for (int y = 0; y < live.height(); ++y)
        for (int x = 0; x < live.width(); ++x) {
            const QRgb a = live.pixel(x, y), b = picture.pixel(x, y);
            const int d =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            worst = std::max(worst, d);
            differing += d > 0;
        }
    EXPECT_LE(differing, live.width() * live.height() / 200) << "worst difference " << worst;
}

TEST_F(InstantStart, OnlyAViewOfTheSameSizeAndFitShowsThePicture) {
    saveFirstView();
    const std::vector<std::pair<const char*, std::function<void(PageView&)>>> others{
        {"another fit", [](PageView& v) { v.setPageFit(PageView::PageFitFullPage); }},
        {"another zoom", [](PageView& v) { v.setZoomPercent(100); }},
        {"another size", [this](PageView&) { site.resize(700, 600); }},
    };
    for (const auto& [what, change] : others) {
        SCOPED_TRACE(what);
        const auto view = makeView(nullptr);
        change(*view);
        view->viewport()->repaint();
        EXPECT_FALSE(view->showingSavedView());
        site.resize(800, 600);
    }
}

// A window of another size or pixel ratio than the saved view's still gets
// a picture of its own, though its view was drawn empty before the document
// came.
TEST_F(InstantStart, AViewDrawnBeforeItsDocumentSavesItsOwnPictureOnceItIsThere) {
    saveFirstView();
    site.resize(700, 600);
    const auto view = makeView(nullptr);
    QSignalSpy drawn(view.get(), &PageView::visibleAreaDrawn);
    view->viewport()->repaint();
    ASSERT_TRUE(drawn.wait(5000)) << "the empty view counts as drawn";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);

    view->setDocument(wptest::sharedPages5());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QDir(dir.path()).entryList(QDir::Files).size() == 2; }, 60000));
}

TEST_F(InstantStart, InputGivenWhileTheDocumentLoadsActsOnItOnceThere) {
    wordprocessor::WordDocument word(std::make_unique<wordprocessor::Preload>(wptest::pages5Bytes()), digest);
    PageView* view = qobject_cast<PageView*>(word.createView(&site));
    ASSERT_NE(view, nullptr);
    view->setRulerVisible(false);
    view->setPageFit(PageView::PageFitBestFit);
    ASSERT_FALSE(view->hasDocument());
    EXPECT_TRUE(busy());

    // Two notches down, then Ctrl+Minus: a scroll and a zoom out, in order.
    const QPointF at = view->viewport()->rect().center();
    for (int i = 0; i < 2; ++i) {
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
    }
    QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(view->pageFit(), PageView::PageFitBestFit) << "not yet zoomed";

    ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasDocument(); }, 60000));
    EXPECT_FALSE(busy());
    EXPECT_GT(view->verticalScrollBar()->value(), 0);
    EXPECT_EQ(view->pageFit(), PageView::PageFitNone);
}

TEST_F(InstantStart, ALoadThatFailsIsShownAsTheFailureOfALoadIs) {
    const std::vector<std::uint8_t> garbage{'n', 'o', 't', ' ', 'a', ' ', 'd', 'o', 'c'};
    std::exception_ptr shownError;
    const moravel::LateFailureHandler previous = moravel::lateFailureHandler();
    moravel::lateFailureHandler() = [&](std::exception_ptr error) { shownError = error; };
    {
        wordprocessor::WordDocument word(std::make_unique<wordprocessor::Preload>(garbage), digest);
        PageView* view = qobject_cast<PageView*>(word.createView(&site));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownError != nullptr; }, 60000));
        EXPECT_FALSE(busy());
        EXPECT_FALSE(view->hasDocument());
    }
    moravel::lateFailureHandler() = previous;
    EXPECT_TRUE(testing_support::throwsError<ole::AutomationError>(
        [&] { std::rethrow_exception(shownError); }, {.code = ole::E_FAIL, .prefix = "Не удалось открыть документ: "}));
}

}  // namespace
