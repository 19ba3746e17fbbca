#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <QRect>
#include <QString>

#include "platform/wordprocessor/engine/SearchResults.h"

namespace wordprocessor {

// The engine finds where every word stands with a search of its own, whose
// reports come the same way as the user's: its matches, then the selection
// the search leaves, then the empty selection once that is cleared. While it
// runs, those reports are taken here and never reach the view, except the
// empty selection, which is the truth for the view too.
class WordPlacing {
public:
    // Reports from now on belong to the search about to be posted.
    void begin() {
        std::lock_guard lock(mutex_);
        stage_ = Stage::Searching;
        words_.reset();
    }

    // The search's matches, or none when it found nothing; false when the
    // report is the user's: no search of words runs, or the report is of a
    // search the user began before it.
    bool takeSearch(const QString& text, std::vector<std::vector<QRect>>& matches) {
        if (text != everyWordPattern())
            return false;
        {
            std::lock_guard lock(mutex_);
            if (stage_ != Stage::Searching)
                return false;
            words_ = std::move(matches);
        }
        changed_.notify_all();
        return true;
    }

    // False when the selection is to be reported to the view.
    bool takeSelection(bool empty) {
        bool taken = false;
        {
            std::lock_guard lock(mutex_);
            if (stage_ == Stage::Idle)
                return false;
            taken = !empty;
            if (empty && stage_ == Stage::Clearing)
                stage_ = Stage::Idle;
        }
        changed_.notify_all();
        return taken;
    }

    // The matches; none if they did not come within `bound`. The selection
    // the search left is to be cleared next.
    std::vector<std::vector<QRect>> waitForWords(std::chrono::milliseconds bound) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, bound, [this] { return words_.has_value(); });
        stage_ = Stage::Clearing;
        std::vector<std::vector<QRect>> words = words_ ? std::move(*words_) : std::vector<std::vector<QRect>>{};
        words_.reset();
        return words;
    }

    // Until the engine reports the selection cleared, or `bound` has passed:
    // a late report of the search's selection would otherwise be drawn.
    void waitUntilCleared(std::chrono::milliseconds bound) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, bound, [this] { return stage_ == Stage::Idle; });
        stage_ = Stage::Idle;
    }

private:
    enum class Stage { Idle, Searching, Clearing };
    std::mutex mutex_;
    std::condition_variable changed_;
    Stage stage_ = Stage::Idle;
    std::optional<std::vector<std::vector<QRect>>> words_;
};

}  // namespace wordprocessor
