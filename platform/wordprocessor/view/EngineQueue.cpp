#include "platform/wordprocessor/view/EngineQueue.h"

namespace wordprocessor {

EngineQueue::EngineQueue() : thread_([this] { run(); }) {}

EngineQueue::~EngineQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        calls_.clear();
    }
    wake_.notify_one();
    thread_.join();
}

void EngineQueue::post(std::function<void()> call) {
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    wake_.notify_one();
}

void EngineQueue::run() {
    for (;;) {
        std::function<void()> call;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !calls_.empty(); });
            if (stopping_)
                return;
            call = std::move(calls_.front());
            calls_.pop_front();
        }
        // What fails here is a user's find or selection after the engine
        // has closed: there is nothing to show it in, and the calls after
        // it must still run.
        try {
            call();
        } catch (...) {
        }
    }
}

}  // namespace wordprocessor
