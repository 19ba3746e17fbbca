#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace wordprocessor {

// Calls into the engine made on a thread of their own, one after another in
// the order given, so that the user interface does not wait while the engine
// draws or searches. A call hands its result back through the receiver's
// event loop (QMetaObject::invokeMethod, queued).
class EngineQueue {
public:
    EngineQueue();
    // Waits for the call in progress, which cannot be interrupted; the calls
    // still waiting are dropped.
    ~EngineQueue();
    EngineQueue(const EngineQueue&) = delete;
    EngineQueue& operator=(const EngineQueue&) = delete;

    void post(std::function<void()> call);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> calls_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace wordprocessor
