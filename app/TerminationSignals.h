#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace app {

// SIGINT, SIGTERM and SIGHUP end the program as Quit does: `quit` runs on the
// thread of the message loop, from the loop itself. Should the process still
// be there a little later, because that thread is held up (in a load that
// cannot be interrupted, say), `lastResort` runs on a thread of its own and
// the process ends with exit code 0, so that it is gone within a second
// either way; but not once the program has begun to end on its own, which
// would then be cut short with its files half written.
//
// Made before any other thread starts, and before the document engine, whose
// start chains these signals to the handlers it finds. One per process.
class TerminationSignals {
public:
    TerminationSignals(std::function<void()> quit, std::function<void()> lastResort);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Called once the application object is made, and before it goes: a
    // signal while there is none leaves the rest of the way to `lastResort`.
    void attachToApplication();
    void detachFromApplication();
    // The message loop has ended and the program is ending in order.
    void shutdownBegun();

private:
    void watch();

    std::function<void()> quit_;
    std::function<void()> lastResort_;
    std::mutex applicationMutex_;
    bool attached_ = false;
    std::atomic<bool> shuttingDown_{false};
    std::thread watcher_;
};

}  // namespace app
