// Reading the document on screen: how soon what is in view is sharp after a
// zoom step or a scroll, how long the user interface thread is ever kept from
// its events, and what that costs in memory.
//
// The tenses table (one A3 page) in a 1280 x 1000 window, shown as the program
// shows it (no ruler, width fit, no alerts), under whatever device pixel ratio
// the environment gives (QT_SCALE_FACTOR); bench/run-page-view-bench.sh runs
// it at 1 and 2. All times are CLOCK_MONOTONIC wall time.
//
//   zoom    a key press (Ctrl+Plus or Ctrl+Minus) until the view has painted
//           everything in view rendered at the new magnification; each run on
//           a fresh view, so that no tile is left from an earlier run.
//   scroll  PgDn at 200 % until everything in view is painted rendered.
//   engine  the engine drawing the same area, in view after the step, in one
//           call: the yardstick for both. Off the user interface thread, as
//           the view draws: calls on this thread would leave the allocator's
//           heap of this thread full of the engine's memory, which the view's
//           own thread never uses, and count it in the peak. Into memory it
//           has drawn into before, as the view's renderer does: the cost of
//           memory new to the process is the system's, not the engine's.
//   stall   the longest event the user interface thread handled while the
//           user zoomed from 10 % to 500 % and back, a step every 50 ms.
//   tile    the engine drawing one of the view's tiles alone, at
//           magnifications across that range: the stall's yardstick.
//   apart   the longest of those events that was not a frame's paint: what
//           the view does on the user interface thread for input and for
//           the renderer's results.
//   frame   one paint of the whole window with everything in view rendered:
//           copying the tiles to the screen, nothing scaled. A zoom step
//           repaints the whole window, so no stall can be shorter.
//   RSS     the peak over start-up and the sweep, which run first, before any
//           yardstick.

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "automation/WordAutomation.h"
#include "bench/Measure.h"
#include "platform/forms/DesignFonts.h"
#include "platform/forms/QtTranslations.h"
#include "platform/wordprocessor/WordDocument.h"
#include "platform/wordprocessor/engine/Engine.h"
#include "platform/wordprocessor/view/TileGrid.h"
#include "platform/wordprocessor/view/TilePlanner.h"

using wordprocessor::PageView;

namespace {

using bench::maxRssKiB;
using bench::ms;
using bench::nowNs;

double median(std::vector<double> v) { return bench::median(std::move(v), -1); }

// Runs `work` on a thread of its own and waits for it.
void offThisThread(const std::function<void()>& work) { std::thread(work).join(); }

// Times every event the loop hands out at the top level: while one runs, the
// user interface answers nothing else.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        if (depth_++ > 0) {
            const bool handled = QApplication::notify(receiver, event);
            --depth_;
            return handled;
        }
        const std::int64_t begin = nowNs();
        const bool handled = QApplication::notify(receiver, event);
        const double took = ms(nowNs() - begin);
        --depth_;
        if (took > longest) {
            longest = took;
            longestType = event->type();
        }
        if (event->type() != QEvent::UpdateRequest && took > longestApart) {
            longestApart = took;
            longestApartType = event->type();
        }
        return handled;
    }
    void resetStalls() {
        longest = longestApart = 0;
        longestType = longestApartType = QEvent::None;
    }
    double longest = 0;
    QEvent::Type longestType = QEvent::None;
    double longestApart = 0;  // of events other than a frame's paint
    QEvent::Type longestApartType = QEvent::None;

private:
    int depth_ = 0;
};

const char* kDocument = MORAVEL_BENCH_DOCUMENT;
constexpr int kRuns = 5;

struct Bench {
    std::shared_ptr<wordprocessor::EngineDocument> document;
    std::unique_ptr<wordprocessor::WordDocument> word;
    QWidget site;
    PageView* view = nullptr;
    std::int64_t drawnAt = 0;

    // A fresh view at `percent` (0: the width fit), everything rendered and
    // nothing left for the engine to do.
    void freshView(int percent) {
        delete view;
        view = qobject_cast<PageView*>(word->createView(&site));
        ole::Dispatch& doc = *word->document();
        automation::HideRulers(doc);
        automation::FitPageWidth(doc);
        automation::DisableAlerts(doc);
        if (percent)
            view->setZoomPercent(percent);
        QObject::connect(view, &PageView::visibleAreaDrawn, [this] { drawnAt = nowNs(); });
        settle();
    }
    void settle() {
        if (!QTest::qWaitFor([this] { return view->visibleAreaRendered() && !view->renderingPending(); }, 60000))
            std::printf("the view never finished rendering\n");
        QTest::qWait(100);
    }
    // From now until the view has painted everything in view rendered. A
    // real event loop, as the program runs: QTest's waits sleep between
    // rounds of events, which would add to every hand-over the view makes.
    double untilDrawn(std::int64_t since) {
        if (drawnAt < since) {
            QEventLoop loop;
            QObject::connect(view, &PageView::visibleAreaDrawn, &loop, &QEventLoop::quit);
            QTimer::singleShot(60000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return drawnAt >= since ? ms(drawnAt - since) : -1;
    }

    // One call of the engine, timed, into `canvas`.
    double timeEngine(const QRect& twips, QSize pixels) {
        const auto bytes = static_cast<std::size_t>(pixels.width()) * static_cast<std::size_t>(pixels.height()) * 4;
        if (canvas.size() < bytes)
            canvas.resize(bytes);
        QImage target(canvas.data(), pixels.width(), pixels.height(), pixels.width() * 4, document->pixelFormat());
        const std::int64_t begin = nowNs();
        document->renderInto(twips, target);
        return ms(nowNs() - begin);
    }
    std::vector<uchar> canvas;

    // The engine drawing what is in view now, page by page, in one call each.
    // Warm: again, as it has just been drawn. Cold: the same area at a
    // magnification a fraction of a percent away that nothing has drawn yet,
    // so that the engine meets its glyphs at new sizes, as the view did.
    double engineInView(bool cold) {
        const double dpr = view->viewport()->devicePixelRatioF();
        const double nudge = cold ? 1 + 0.002 * ++coldScales : 1.0;
        const double pixelsPerTwip = view->zoomFactor() * view->logicalDpiX() / 1440.0 * dpr * nudge;
        std::vector<std::pair<QRect, QSize>> areas;  // twips and pixels, a page each
        for (int i = 0; i < view->pageCount(); ++i) {
            const QRect page = view->pageRectInViewport(i);
            const QRect visible = (page & view->viewport()->rect()).translated(-page.topLeft());
            if (visible.isEmpty())
                continue;
            const QRect twips = document->pageRect(i);
            const wordprocessor::TileGrid grid(
                i, QSize(std::lround(twips.width() * pixelsPerTwip), std::lround(twips.height() * pixelsPerTwip)), 1);
            const double scale = dpr * nudge;
            const QRect device(
                QPoint(std::floor(visible.left() * scale), std::floor(visible.top() * scale)),
                QPoint(std::ceil((visible.right() + 1) * scale) - 1, std::ceil((visible.bottom() + 1) * scale) - 1));
            const QRect area = device & QRect(QPoint(), grid.pageSize());
            areas.emplace_back(grid.twips(area, twips), area.size());
        }
        double total = 0;
        offThisThread([&] {
            for (const auto& [twips, pixels] : areas) {
                std::vector<double> times;
                for (int k = 0; k < (cold ? 1 : 3); ++k)
                    times.push_back(timeEngine(twips, pixels));
                total += median(times);
            }
        });
        return total;
    }
    int coldScales = 0;

    // The engine drawing one tile alone, in the middle of the first page.
    double engineOneTile(int percent) {
        const double dpr = view->viewport()->devicePixelRatioF();
        const double pixelsPerTwip = percent / 100.0 * view->logicalDpiX() / 1440.0 * dpr;
        const int edge = static_cast<int>(std::lround(wordprocessor::TilePlanner::kTileEdge * dpr));
        const QRect page = document->pageRect(0);
        const int twips = static_cast<int>(std::lround(edge / pixelsPerTwip));
        const QRect area(page.center() - QPoint(twips / 2, twips / 2), QSize(twips, twips));
        std::vector<double> times;
        offThisThread([&] {
            for (int k = 0; k < 3; ++k)
                times.push_back(timeEngine(area, QSize(edge, edge)));
        });
        return median(times);
    }
};

// The program's own event loop for `ms`, which sleeps only while there is
// nothing to do.
void runEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct ZoomCase {
    const char* name;
    int from;
    Qt::Key key;
};

}  // namespace

int main(int argc, char** argv) {
    forms::ProvideDesignFonts();
    TimedApplication app(argc, argv);
    forms::LoadQtTranslations();
    wordprocessor::Engine::startInBackground();

    std::ifstream in(kDocument, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Bench b;
    b.document = wordprocessor::Engine::instance().load(bytes);
    b.word = std::make_unique<wordprocessor::WordDocument>(b.document);
    b.site.resize(1280, 1000);
    b.site.show();
    if (!QTest::qWaitForWindowExposed(&b.site)) {
        std::printf("the window was never shown\n");
        return 1;
    }
    b.freshView(0);
    const double dpr = b.view->viewport()->devicePixelRatioF();
    std::printf("page_view_bench: %s, window 1280 x 1000, device pixel ratio %.2f, width fit %.0f %%\n", kDocument, dpr,
                b.view->zoomFactor() * 100);
    const long startRss = maxRssKiB();

    b.freshView(10);
    app.resetStalls();
    const std::int64_t sweepBegin = nowNs();
    int steps = 0;
    while (b.view->zoomFactor() < 5.0) {
        QTest::keyClick(b.view, Qt::Key_Plus, Qt::ControlModifier);
        runEvents(50);
        ++steps;
    }
    while (b.view->zoomFactor() > 0.1) {
        QTest::keyClick(b.view, Qt::Key_Minus, Qt::ControlModifier);
        runEvents(50);
        ++steps;
    }
    b.settle();
    const double sweepMs = ms(nowNs() - sweepBegin);
    const double stall = app.longest;
    const QEvent::Type stallType = app.longestType;
    const double apart = app.longestApart;
    const QEvent::Type apartType = app.longestApartType;
    const long peakRss = maxRssKiB();

    const ZoomCase zooms[] = {
        {"fit -> in ", 0, Qt::Key_Plus},    {"100 -> 120", 100, Qt::Key_Plus},  {"150 -> 180", 150, Qt::Key_Plus},
        {"220 -> 180", 220, Qt::Key_Minus}, {"100 -> 80 ", 100, Qt::Key_Minus},
    };
    std::vector<double> zoomMs, zoomEngine, zoomRatio;
    for (int run = 0; run < kRuns; ++run) {
        for (const ZoomCase& c : zooms) {
            b.freshView(c.from);
            const std::int64_t begin = nowNs();
            QTest::keyClick(b.view, c.key, Qt::ControlModifier);
            const double took = b.untilDrawn(begin);
            const double engine = b.engineInView(true);
            const double warm = b.engineInView(false);
            std::printf("zoom   %d %s: %7.1f ms, engine in one call %6.1f ms (again %5.1f), ratio %.2f\n", run + 1,
                        c.name, took, engine, warm, took / engine);
            zoomMs.push_back(took);
            zoomEngine.push_back(engine);
            zoomRatio.push_back(took / engine);
        }
    }

    std::vector<double> scrollMs, scrollEngine, scrollRatio;
    for (int run = 0; run < kRuns; ++run) {
        b.freshView(200);
        b.view->verticalScrollBar()->setValue(0);
        b.settle();
        const std::int64_t begin = nowNs();
        QTest::keyClick(b.view, Qt::Key_PageDown);
        const double took = b.untilDrawn(begin);
        const double engine = b.engineInView(true);
        const double warm = b.engineInView(false);
        std::printf("scroll %d one screen at 200 %%: %7.1f ms, engine in one call %6.1f ms (again %5.1f), ratio %.2f\n",
                    run + 1, took, engine, warm, took / engine);
        scrollMs.push_back(took);
        scrollEngine.push_back(engine);
        scrollRatio.push_back(took / engine);
    }

    std::vector<double> frames;
    b.freshView(200);
    for (int run = 0; run < kRuns; ++run) {
        const std::int64_t begin = nowNs();
        b.site.repaint();
        frames.push_back(ms(nowNs() - begin));
    }

    std::vector<double> tiles;
    for (int percent : {10, 50, 100, 200, 500})
        tiles.push_back(b.engineOneTile(percent));
    const double tile = median(tiles);

    const auto verdict = [](bool pass) { return pass ? "PASS" : "MISS"; };
    std::printf("\ndevice pixel ratio %.2f, %d runs each\n", dpr, kRuns);
    std::printf("zoom step to sharp:    median %7.1f ms, engine %6.1f ms, ratio median %.2f  target <= 1.5  %s\n",
                median(zoomMs), median(zoomEngine), median(zoomRatio), verdict(median(zoomRatio) <= 1.5));
    std::printf("scroll one screen:     median %7.1f ms, engine %6.1f ms, ratio median %.2f  target <= 1.5  %s\n",
                median(scrollMs), median(scrollEngine), median(scrollRatio), verdict(median(scrollRatio) <= 1.5));
    std::printf("longest UI stall over a 10 %% -> 500 %% -> 10 %% sweep (%d steps, %.0f ms): %.1f ms (event type %d)\n",
                steps, sweepMs, stall, static_cast<int>(stallType));
    std::printf("one tile in the engine: median %.1f ms (10/50/100/200/500 %%: %.1f %.1f %.1f %.1f %.1f)  %s\n", tile,
                tiles[0], tiles[1], tiles[2], tiles[3], tiles[4], verdict(stall <= tile));
    std::printf(
        "  of which apart from painting a frame: %.1f ms (event type %d); one frame, all rendered: median "
        "%.1f ms\n",
        apart, static_cast<int>(apartType), median(frames));
    std::printf("peak RSS: %.1f MiB (after start-up %.1f MiB)  target <= 350 MiB  %s\n", peakRss / 1024.0,
                startRss / 1024.0, verdict(peakRss / 1024.0 <= 350));

    delete b.view;
    b.word.reset();
    b.document.reset();
    wordprocessor::Engine::shutdown();
    return 0;
}
