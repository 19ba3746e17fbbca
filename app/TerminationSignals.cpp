#include "app/TerminationSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>

#include <QCoreApplication>
#include <QMetaObject>

namespace app {
namespace {

constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};
// Written by the destructor: the program has ended on its own.
constexpr char kStop = 0;
// How long the message loop has to end the program after a signal; the rest
// of the second is for the process to be torn down.
constexpr int kGraceMs = 700;

int wakeFds[2] = {-1, -1};
std::array<struct sigaction, kSignals.size()> previous{};

void onSignal(int signal) {
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t n = ::write(wakeFds[1], &byte, 1);
    errno = saved;
}

// Waits for a byte; returns it, or -1 when `timeoutMs` passed first.
int readByte(int timeoutMs) {
    pollfd p{wakeFds[0], POLLIN, 0};
    for (;;) {
        const int n = ::poll(&p, 1, timeoutMs);
        if (n == 0)
            return -1;
        if (n < 0 && errno == EINTR)
            continue;
        char byte = kStop;
        if (n > 0 && ::read(wakeFds[0], &byte, 1) == 1)
            return byte;
        return kStop;
    }
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> quit, std::function<void()> lastResort)
    : quit_(std::move(quit)), lastResort_(std::move(lastResort)) {
    if (::pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;  // without a pipe, the signals keep their default: they end the process
    // The reading end waits in poll(); only the writing end, used by the
    // handler, must never block.
    ::fcntl(wakeFds[0], F_SETFL, 0);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &action, &previous[i]);
    watcher_ = std::thread([this] { watch(); });
}

TerminationSignals::~TerminationSignals() {
    if (!watcher_.joinable())
        return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &previous[i], nullptr);
    const char stop = kStop;
    [[maybe_unused]] const ssize_t n = ::write(wakeFds[1], &stop, 1);
    watcher_.join();
    ::close(wakeFds[0]);
    ::close(wakeFds[1]);
    wakeFds[0] = wakeFds[1] = -1;
}

void TerminationSignals::attachToApplication() {
    std::lock_guard lock(applicationMutex_);
    attached_ = true;
}

void TerminationSignals::detachFromApplication() {
    std::lock_guard lock(applicationMutex_);
    attached_ = false;
}

void TerminationSignals::shutdownBegun() { shuttingDown_ = true; }

void TerminationSignals::watch() {
    if (readByte(-1) == kStop)
        return;
    {
        // Queued to the application object, the request runs inside the
        // message loop, wherever that thread is now; before the loop runs it
        // waits there.
        std::lock_guard lock(applicationMutex_);
        if (QCoreApplication* application = QCoreApplication::instance(); application && attached_)
            QMetaObject::invokeMethod(application, quit_, Qt::QueuedConnection);
    }
    // Later signals change nothing; only the end of the program counts.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGraceMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const int byte = readByte(static_cast<int>(std::max<long long>(0, left.count())));
        if (byte == kStop)
            return;
        if (byte < 0 && shuttingDown_) {
            // Ending in order already: only the destructor's stop counts.
            while (readByte(-1) != kStop) {
            }
            return;
        }
        if (byte < 0)
            break;
    }
    lastResort_();
    std::fflush(nullptr);
    ::_exit(0);
}

}  // namespace app
