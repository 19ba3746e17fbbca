#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace wordprocessor {

// Commands posted to the engine run later, on the engine's own thread, and
// report when they are done. A caller that must see their effect before its
// next call waits for those reports here.
class CommandsInFlight {
public:
    // One more command whose report is to come.
    void posted() {
        std::lock_guard lock(mutex_);
        ++count_;
    }
    // Called from the engine's report; a report no one waits for is ignored.
    void finished() {
        {
            std::lock_guard lock(mutex_);
            if (count_ > 0)
                --count_;
        }
        done_.notify_all();
    }
    // Waits until every posted command has reported; a report that never
    // comes (the document closed under it, or, rarely and not yet
    // understood, one the engine drops after a word selection) is given up
    // on after `bound`, which leaves only the old race. The bound is short:
    // every selection and search waits here, and a user would take a longer
    // wait for a frozen view.
    void waitForAll(std::chrono::milliseconds bound = std::chrono::milliseconds(1000)) {
        std::unique_lock lock(mutex_);
        if (!done_.wait_for(lock, bound, [this] { return count_ == 0; }))
            count_ = 0;
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    int count_ = 0;
};

}  // namespace wordprocessor
