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
//            Of it, the engine's share: the view's call until the report.
//   engine   the engine's own find-all of the same word in the same document,
//            in the same run, one call off the user interface thread as the
//            view makes it, until the engine reports the matches: the
//            yardstick. Taken after each of the view's searches in turn.
//   drag     a mouse move during a selection drag until the view has painted
//            the new selection.
//   caret    with the caret on (F7), a key that moves it (by line, character
//            and word) until the view has painted it where it went.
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
#include "platform/wordprocessor/view/DocumentCaret.h"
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

// The document as the view gets it, noting when a find-all is called and when
// the engine reports its matches, so that the engine's own share of a search
// is known however the search was started.
class StampedDocument : public wordprocessor::EngineDocument {
public:
    explicit StampedDocument(std::shared_ptr<EngineDocument> inner) : inner_(std::move(inner)) {}

    int pageCount() const override { return inner_->pageCount(); }
    QRect pageRect(int index) const override { return inner_->pageRect(index); }
    QSize documentSize() const override { return inner_->documentSize(); }
    void renderInto(const QRect& twips, QImage& target) override { inner_->renderInto(twips, target); }
    QImage::Format pixelFormat() const override { return inner_->pixelFormat(); }
    QByteArray exportPdf() override { return inner_->exportPdf(); }
    QString text() const override { return inner_->text(); }
    void setEvents(wordprocessor::DocumentEvents events) override {
        events.searchFinished = [this, report = std::move(events.searchFinished)](
                                    QString text, std::vector<std::vector<QRect>> matches) {
            reportedAt = nowNs();
            report(std::move(text), std::move(matches));
        };
        inner_->setEvents(std::move(events));
    }
    void findAll(const QString& text) override {
        calledAt = nowNs();
        inner_->findAll(text);
    }
    void selectFrom(QPoint twips) override { inner_->selectFrom(twips); }
    void selectTo(QPoint twips) override { inner_->selectTo(twips); }
    void selectUnit(QPoint twips, TextUnit unit) override { inner_->selectUnit(twips, unit); }
    void selectAll() override { inner_->selectAll(); }
    void clearSelection() override { inner_->clearSelection(); }
    wordprocessor::SelectedText selectedText(bool withHtml) override { return inner_->selectedText(withHtml); }
    std::vector<std::vector<QRect>> wordRectangles() override { return inner_->wordRectangles(); }
    std::vector<wordprocessor::DocumentTable> tables() const override { return inner_->tables(); }

    std::atomic<std::int64_t> calledAt{0};
    std::atomic<std::int64_t> reportedAt{0};

private:
    std::shared_ptr<EngineDocument> inner_;
};

}  // namespace

int main(int argc, char** argv) {
    forms::ProvideDesignFonts();
    PaintClock app(argc, argv);
    std::ifstream in(MORAVEL_BENCH_DOCUMENT, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto document = std::make_shared<StampedDocument>(wordprocessor::Engine::instance().load(bytes));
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
    // As when a screen reader starts: the words are placed, once; then it is
    // given the beginning of the view's text. The timings below are those
    // of a user without one.
    const std::int64_t askedAt = nowNs();
    QAccessible::setActive(true);
    if (runUntil([&] { return !text.places().empty(); }))
        std::printf("places of the words for a screen reader: %.1f ms, once\n", (nowNs() - askedAt) / 1e6);
    else
        std::printf("places of the words for a screen reader: none came\n");
    QAccessibleTextInterface* reader = QAccessible::queryAccessibleInterface(view)->textInterface();
    std::printf("accessible text (%d characters) begins: %s\n", reader->characterCount(),
                qPrintable(reader->text(0, 200).replace(u'\n', QStringLiteral(" \u23CE "))));
    QAccessible::setActive(false);
    wordprocessor::FindBar& bar = view->findBar();
    std::printf("find_select_bench: modals A3 page, window 1280 x 1000, device pixel ratio %.2f, zoom %.0f %%\n",
                view->viewport()->devicePixelRatioF(), view->zoomFactor() * 100);

    // The view's search and the engine's alone alternate, so that the load of
    // a shared machine weighs on both alike.
    for (const char* w : {"to", "dare"}) {
        const QString what = QString::fromLatin1(w);
        std::vector<double> find, inView, engine;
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
            inView.push_back(ms(document->reportedAt - document->calledAt));
            matches = text.matches().size();
            bar.close();
            runUntil([&] { return text.matches().empty() && text.empty(); }, 5000);
            QTest::qWait(50);

            // The yardstick: one call off the user interface thread, as the
            // view makes it, until the engine reports the matches.
            document->reportedAt = 0;
            std::int64_t start = 0;
            std::thread([&] {
                start = nowNs();
                document->findAll(what);
            }).join();
            runUntil([&] { return document->reportedAt != 0; });
            engine.push_back(ms(document->reportedAt - start));
            // The view, which is not searching, draws the selection the
            // search leaves until it is gone.
            document->clearSelection();
            runUntil([&] { return text.empty(); }, 5000);
            QTest::qWait(50);
        }
        const double p = median(find), e = median(engine);
        std::printf("  find \"%s\" (%zu matches), medians of %d (lowest-highest):\n", w, matches, kRuns);
        std::printf("    keystroke to every match painted, less the bar's %d ms typing pause: %s\n",
                    wordprocessor::FindBar::kPauseMs, qPrintable(spread(find)));
        std::printf("      of which the engine, from the view's call to its report: %s\n", qPrintable(spread(inView)));
        std::printf("    engine's find-all alone, call to its report of the matches: %s\n", qPrintable(spread(engine)));
        std::printf("    ratio %.2f (target <= 1.5)\n", e > 0 ? p / e : -1);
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

    // The caret, from where a click put it: down and up by line, across by
    // character and by word.
    view->setFocus();
    QTest::mouseClick(vp, Qt::LeftButton, {}, page.topLeft() + QPoint(page.width() / 8, page.height() / 6));
    QTest::keyClick(view, Qt::Key_F7);
    runUntil([&] { return view->caret().on(); });
    std::vector<double> caret;
    const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys{{Qt::Key_Down, Qt::NoModifier},
                                                                      {Qt::Key_Right, Qt::NoModifier},
                                                                      {Qt::Key_Right, Qt::ControlModifier},
                                                                      {Qt::Key_Up, Qt::NoModifier},
                                                                      {Qt::Key_Down, Qt::NoModifier}};
    for (int round = 0; round < 12; ++round)
        for (const auto& [key, modifiers] : keys) {
            const int before = view->caret().position();
            const std::int64_t begin = nowNs();
            QTest::keyClick(view, key, modifiers);
            if (view->caret().position() == before)
                continue;
            runUntil([&] { return app.paintedAt >= begin; });
            caret.push_back(ms(app.paintedAt - begin));
        }
    std::printf("  caret: key to caret painted, median %s over %zu moves (target <= 16.7)\n", qPrintable(spread(caret)),
                caret.size());

    std::printf("  peak RSS %.1f MiB (target <= 350)\n", bench::maxRssKiB() / 1024.0);
    delete view;
    wordprocessor::Engine::shutdown();
    return 0;
}
