// Finding and selecting on screen: how soon the user sees what the engine
// found or selected, against the engine's own work, and what it costs in
// memory.
//
// The modals edition's A3 page in a 1280 x 1000 window at the width fit,
// under whatever device pixel ratio the environment gives (QT_SCALE_FACTOR);
// bench/run-find-select-bench.sh runs it at 1 and 2. CLOCK_MONOTONIC wall time.
//
//   find     the last keystroke of a word in the find field until the view
//            has painted every match highlighted; less the pause the bar
//            waits for typing to stop (FindBar::kPauseMs), which is there by
//            design and is no work. Nothing else is taken off.
//   engine   the engine's own find-all of the same word in the same document,
//            in the same run, one call off the user interface thread as the
//            view makes it, until the engine reports the matches: the
//            yardstick.
//   drag     a mouse move during a selection drag until the view has painted
//            the new selection.
//   RSS      the peak over the whole run.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include <QAccessible>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "bench/Measure.h"
#include "platform/forms/DesignFonts.h"
#include "platform/wordprocessor/WordDocument.h"
#include "platform/wordprocessor/view/FindBar.h"
#include "platform/wordprocessor/view/TextSelection.h"

using bench::ms;
using bench::nowNs;
using wordprocessor::PageView;
using wordprocessor::TextSelection;

namespace {

constexpr int kRuns = 9;
constexpr int kA3Page = 1;

// Notes when a paint of the watched widget has ended.
class PaintClock : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        const bool handled = QApplication::notify(receiver, event);
        if (receiver == watched && event->type() == QEvent::Paint)
            paintedAt = nowNs();
        return handled;
    }
    QObject* watched = nullptr;
    std::int64_t paintedAt = 0;
};

// Runs the event loop until `done`, or `limitMs`; a real loop, as the
// program runs, not QTest's sleeps between rounds.
bool runUntil(const std::function<bool()>& done, int limitMs = 60000) {
    const std::int64_t end = nowNs() + std::int64_t(limitMs) * 1'000'000;
    while (!done() && nowNs() < end)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return done();
}

double median(std::vector<double> v) { return bench::median(std::move(v), -1); }

// "median (lowest-highest)", to show the spread on a busy machine.
QString spread(const std::vector<double>& v) {
    if (v.empty())
        return QStringLiteral("-");
    const auto [low, high] = std::minmax_element(v.begin(), v.end());
    return QStringLiteral("%1 ms (%2-%3)").arg(median(v), 0, 'f', 1).arg(*low, 0, 'f', 1).arg(*high, 0, 'f', 1);
}

}  // namespace

int main(int argc, char** argv) {
    forms::ProvideDesignFonts();
    PaintClock app(argc, argv);
    std::ifstream in(MORAVEL_BENCH_DOCUMENT, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::shared_ptr<wordprocessor::EngineDocument> document = wordprocessor::Engine::instance().load(bytes);
    wordprocessor::WordDocument word(document);
    QWidget site;
    site.resize(1280, 1000);
    site.show();
    if (!QTest::qWaitForWindowExposed(&site))
        return 1;
    auto* view = qobject_cast<PageView*>(word.createView(&site));
    view->setPageFit(PageView::PageFitBestFit);
    view->verticalScrollBar()->setValue(view->pageRectInViewport(kA3Page).top() + view->verticalScrollBar()->value());
    app.watched = view->viewport();
    runUntil([&] { return view->visibleAreaRendered() && !view->renderingPending(); });
    TextSelection& text = view->textSelection();
    // What a screen reader is given first: the beginning of the view's text.
    QAccessibleTextInterface* reader = QAccessible::queryAccessibleInterface(view)->textInterface();
    std::printf("accessible text (%d characters) begins: %s\n", reader->characterCount(),
                qPrintable(reader->text(0, 200).replace(u'\n', QStringLiteral(" \u23CE "))));
    wordprocessor::FindBar& bar = view->findBar();
    std::printf("find_select_bench: modals A3 page, window 1280 x 1000, device pixel ratio %.2f, zoom %.0f %%\n",
                view->viewport()->devicePixelRatioF(), view->zoomFactor() * 100);

    struct Found {
        QString word;
        std::size_t matches;
        std::vector<double> painted;
    };
    std::vector<Found> finds;
    for (const char* w : {"to", "dare"}) {
        const QString what = QString::fromLatin1(w);
        std::vector<double> find;
        std::size_t matches = 0;
        for (int run = 0; run < kRuns; ++run) {
            // Opened empty, so that it does not search again for what it last had.
            bar.field()->clear();
            bar.open();
            bar.field()->setText(what.chopped(1));
            const std::int64_t begin = nowNs();
            // The paint that shows the matches comes after they arrived.
            std::int64_t found = 0;
            auto c = QObject::connect(&text, &TextSelection::findUpdated, [&] {
                if (text.findState() == TextSelection::FindState::Found && text.findText() == what)
                    found = nowNs();
            });
            QTest::keyClick(bar.field(), what.back().toLatin1());
            runUntil([&] { return found != 0 && app.paintedAt >= found; });
            QObject::disconnect(c);
            find.push_back(ms(app.paintedAt - begin) - wordprocessor::FindBar::kPauseMs);
            matches = text.matches().size();
            bar.close();
            runUntil([&] { return text.matches().empty(); });
            QTest::qWait(50);
        }
        finds.push_back({what, matches, find});
    }

    // A drag over the text of the A3 page, a step at a time.
    QWidget* vp = view->viewport();
    const QRect page = view->pageRectInViewport(kA3Page) & vp->rect();
    QPoint at = page.topLeft() + QPoint(page.width() / 8, page.height() / 6);
    QTest::mousePress(vp, Qt::LeftButton, {}, at);
    runUntil([&] { return true; });
    std::vector<double> drag;
    for (int step = 0; step < 60; ++step) {
        at += QPoint(9, 6);
        std::int64_t changedAt = 0;
        auto c = QObject::connect(&text, &TextSelection::changed, [&] { changedAt = nowNs(); });
        const std::int64_t begin = nowNs();
        QTest::mouseMove(vp, at);
        // A move within one character changes nothing, and the engine says
        // nothing of it.
        const bool moved = runUntil([&] { return changedAt != 0; }, 500);
        QObject::disconnect(c);
        if (!moved)
            continue;
        runUntil([&] { return app.paintedAt >= changedAt; });
        drag.push_back(ms(app.paintedAt - begin));
    }
    QTest::mouseRelease(vp, Qt::LeftButton, {}, at);
    std::printf("  drag: mouse move to new selection painted, median %s over %zu moves (target <= 16.7)\n",
                qPrintable(spread(drag)), drag.size());

    // The yardstick last, as it takes the document's reports from the view:
    // the engine's find-all from the call until it reports the matches.
    std::atomic<std::int64_t> reportedAt{0};
    document->setEvents(
        {[](std::vector<QRect>) {}, [&](QString, std::vector<std::vector<QRect>>) { reportedAt = nowNs(); }});
    for (const Found& f : finds) {
        std::vector<double> engine;
        for (int run = 0; run < kRuns; ++run) {
            reportedAt = 0;
            std::int64_t start = 0;
            std::thread([&] {
                start = nowNs();
                document->findAll(f.word);
            }).join();
            runUntil([&] { return reportedAt != 0; });
            engine.push_back(ms(reportedAt - start));
            document->clearSelection();
            QTest::qWait(50);
        }
        const double p = median(f.painted), e = median(engine);
        std::printf("  find \"%s\" (%zu matches), medians of %d (lowest-highest):\n", qPrintable(f.word), f.matches,
                    kRuns);
        std::printf("    keystroke to every match painted, less the bar's %d ms typing pause: %s\n",
                    wordprocessor::FindBar::kPauseMs, qPrintable(spread(f.painted)));
        std::printf("    engine's find-all, call to its report of the matches: %s\n", qPrintable(spread(engine)));
        std::printf("    ratio %.2f (target <= 1.5)\n", e > 0 ? p / e : -1);
    }
    std::printf("  peak RSS %.1f MiB (target <= 350)\n", bench::maxRssKiB() / 1024.0);
    delete view;
    wordprocessor::Engine::shutdown();
    return 0;
}
