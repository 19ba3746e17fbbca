#include "Child.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include "ChildProtocol.h"
#include "OwnPaint.h"
#include "app/Startup.h"
#include "bench/Measure.h"
#include "main_window/Main.h"
#include "platform/forms/MessageBox.h"
#include "platform/wordprocessor/engine/Engine.h"
#include "platform/wordprocessor/view/PageView.h"
#include "start_dialog/StartDialog.h"

namespace presentation::child {

namespace {

using bench::maxRssKiB;
using bench::ms;
using bench::nowNs;

double cpuMs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Taken while the executable's statics are built: the loader's share of start-up.
const std::int64_t staticInitNs = nowNs();

std::int64_t spawnNs = 0;
int delayMs = 0;
std::int64_t qappNs = 0;
std::int64_t form1ShowNs = 0;
std::int64_t form2ShowNs = 0;
std::int64_t dialogPaintNs = 0;
double dialogMainCpuMs = -1;     // CPU time of the main thread (loader included) until the dialog is painted
double dialogProcessCpuMs = -1;  // the same for every thread, the engine's start included
std::int64_t dialogDoneNs = 0;
std::int64_t startNs = 0;
std::int64_t clickReturnedNs = 0;
std::int64_t viewPaintNs = 0;
std::int64_t viewDoneNs = 0;
std::int64_t pictureDoneNs = 0;  // a saved first view shown, if one was
std::atomic<std::int64_t> engineReadyNs{0};
std::atomic<double> engineStartMs{-1};  // as the program logs it, on the engine's thread
QtMessageHandler programMessages = nullptr;
std::atomic<bool> finished{false};
std::thread engineWaiter;
int viewPaints = 0;
std::string viewShown = "none";  // what the view showed, as kOwnPaintVar takes it
QString messages;

void report(const char* error = nullptr) {
    const auto since = [](std::int64_t t) { return t ? ms(t - spawnNs) : -1.0; };
    std::printf(
        "BENCH delay_ms=%d dialog_ms=%.2f paint_ms=%.2f static_init_ms=%.2f qapp_ms=%.2f "
        "dialog_paint_begin_ms=%.2f engine_ready_ms=%.2f engine_start_ms=%.2f click_ms=%.2f "
        "after_click_ms=%.2f view_paint_handler_ms=%.2f view_paints_before=%d rss_kib=%ld form1_show_ms=%.2f "
        "form2_show_ms=%.2f dialog_main_cpu_ms=%.2f dialog_process_cpu_ms=%.2f view_shown=%s picture_ms=%.2f "
        "error=%s messages=%s\n",
        delayMs, dialogDoneNs ? ms(dialogDoneNs - spawnNs) : -1.0, viewDoneNs ? ms(viewDoneNs - startNs) : -1.0,
        since(staticInitNs), since(qappNs), since(dialogPaintNs), since(engineReadyNs.load()), engineStartMs.load(),
        clickReturnedNs ? ms(clickReturnedNs - startNs) : -1.0,
        viewPaintNs && clickReturnedNs ? ms(viewPaintNs - clickReturnedNs) : -1.0,
        viewDoneNs ? ms(viewDoneNs - viewPaintNs) : -1.0, viewPaints, maxRssKiB(), since(form1ShowNs),
        since(form2ShowNs), dialogMainCpuMs, dialogProcessCpuMs, viewShown.c_str(),
        pictureDoneNs ? ms(pictureDoneNs - startNs) : -1.0, error ? error : "none",
        messages.isEmpty() ? "none" : QString(messages).replace(u' ', u'_').toUtf8().constData());
    std::fflush(stdout);
}

void pressStart() {
    startNs = nowNs();
    Form2->Button1->click();
    clickReturnedNs = nowNs();
}

class Watcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (!form1ShowNs && Form1 && watched == Form1)
                form1ShowNs = nowNs();
            if (!form2ShowNs && Form2 && watched == Form2)
                form2ShowNs = nowNs();
        }
        if (event->type() != QEvent::Paint)
            return false;
        if (!dialogPaintNs && Form2 && watched == Form2) {
            dialogPaintNs = nowNs();
            QTimer::singleShot(0, [] {
                dialogDoneNs = nowNs();
                dialogMainCpuMs = cpuMs(CLOCK_THREAD_CPUTIME_ID);
                dialogProcessCpuMs = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
                if (std::getenv(kNoEngineVar)) {
                    report();
                    finished = true;
                    Form2->Button2->click();
                    return;
                }
                if (const char* quit = std::getenv(kQuitVar)) {
                    // The warm-up was queued by the same paint; quit once it has run.
                    QTimer::singleShot(0, [quit] {
                        finished = true;
                        std::printf("BENCH-QUIT quit_ns=%lld engine_started=%d\n", static_cast<long long>(nowNs()),
                                    wordprocessor::Engine::startFinished() ? 1 : 0);
                        std::fflush(stdout);
                        if (std::strcmp(quit, "sigterm") == 0)
                            ::kill(::getpid(), SIGTERM);
                        else
                            Form2->Button2->click();
                    });
                    return;
                }
                // The program asks its engine to start once the dialog is on
                // screen; this thread only notes when it is ready, so that a
                // slow Start can be told from a slow engine. Asking earlier
                // would start the engine itself.
                engineWaiter = std::thread([] {
                    try {
                        wordprocessor::Engine::instance();
                    } catch (...) {
                    }
                    engineReadyNs = nowNs();
                });
                QTimer::singleShot(delayMs, pressStart);
            });
            return false;
        }
        if (startNs && !viewPaintNs) {
            auto* view = qobject_cast<wordprocessor::PageView*>(watched->parent());
            if (!view || view->viewport() != watched)
                return false;
            // Start at once with a saved view: the picture is on screen once
            // a paint has shown it, read the same way.
            if (!pictureDoneNs)
                QTimer::singleShot(0, view, [view] {
                    if (!pictureDoneNs && view->showingSavedView())
                        pictureDoneNs = nowNs();
                });
            const QRect first = view->pageRectInViewport(0);
            // The view renders off the user interface thread: its first
            // paints may show the pages before their text has come.
            if (!first.intersects(static_cast<QPaintEvent*>(event)->rect()) || !view->visibleAreaRendered()) {
                ++viewPaints;  // painted, but not yet with the document on it
                return false;
            }
            viewPaintNs = nowNs();
            viewShown = shownPages(*view);
            QTimer::singleShot(0, [] {
                viewDoneNs = nowNs();
                report();
                finished = true;
                Form1->close();
            });
        }
        return false;
    }
};

// The engine's own start time is what the program logs when it has started;
// every message goes on to the program's handler as before.
void readEngineStart(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    static const QRegularExpression started(QStringLiteral("^engine started in (\\d+) ms$"));
    if (context.category && std::strcmp(context.category, "moravel.engine") == 0)
        if (const QRegularExpressionMatch match = started.match(message); match.hasMatch())
            engineStartMs = match.captured(1).toDouble();
    programMessages(type, context, message);
}

void onApplicationCreated() {
    if (!std::getenv(kChildVar))
        return;
    qappNs = nowNs();
    qApp->installEventFilter(new Watcher(qApp));
    // The program's handler is in place by now: the server, made before the
    // application object, routes messages to the terminal.
    QLoggingCategory::setFilterRules(QStringLiteral("moravel.engine.info=true"));
    programMessages = qInstallMessageHandler(readEngineStart);
}

}  // namespace

int run(int argc, char** argv) {
    spawnNs = std::strtoll(std::getenv(kSpawnVar) ? std::getenv(kSpawnVar) : "0", nullptr, 10);
    if (!spawnNs)
        spawnNs = staticInitNs;
    delayMs = std::atoi(std::getenv(kDelayVar) ? std::getenv(kDelayVar) : "0");
    // A message box would wait for a click nobody gives; its text is reported.
    forms::SetMessageSink([](const QString& text) { messages += text + u'|'; });
    std::thread([] {
        for (int i = 0; i < kChildBoundSeconds * 10 && !finished; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!finished) {
            report("timeout");
            std::_Exit(3);
        }
    }).detach();

    // A closed engine ignores the program's request to start it in the background.
    if (std::getenv(kNoEngineVar))
        wordprocessor::Engine::shutdown();
    const int code = app::Run(argc, argv);
    if (std::getenv(kQuitVar))
        return code;
    if (engineWaiter.joinable())
        engineWaiter.join();
    if (!finished)
        report("ended-before-first-page");
    // The peak after the engine closed, for the parent's record.
    std::printf("BENCH-EXIT code=%d rss_kib=%ld\n", code, maxRssKiB());
    std::fflush(stdout);
    return finished ? code : 2;
}

}  // namespace presentation::child

static void benchApplicationCreated() { presentation::child::onApplicationCreated(); }
Q_COREAPP_STARTUP_FUNCTION(benchApplicationCreated)
