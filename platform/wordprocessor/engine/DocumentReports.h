#pragma once

#include <mutex>
#include <utility>
#include <vector>

#include <QRect>
#include <QString>

#include "platform/wordprocessor/engine/CommandsInFlight.h"
#include "platform/wordprocessor/engine/Engine.h"
#include "platform/wordprocessor/engine/SearchResults.h"
#include "platform/wordprocessor/engine/WordPlacing.h"

namespace wordprocessor {

// Where the engine's reports on one document go: to the search that places
// the words while it runs, and otherwise to the view's handlers; and the
// reports that end a command or a user's search, to whoever waits for them.
// Called on the engine's thread, or on a caller's inside a call into the
// engine, so it takes a lock of its own and never the engine's.
class DocumentReports {
public:
    void setEvents(DocumentEvents events) {
        std::lock_guard lock(mutex_);
        events_ = std::move(events);
    }

    void selection(std::vector<QRect> rects) {
        if (placing_.takeSelection(rects.empty()))
            return;
        std::lock_guard lock(mutex_);
        lastSelection_ = rects;
        if (events_.selectionChanged)
            events_.selectionChanged(std::move(rects));
    }

    // `matches` empty: nothing was found. A user's search ends here, and is
    // counted among the commands in flight from when it is posted.
    void search(const QString& text, std::vector<std::vector<QRect>> matches) {
        if (text != everyWordPattern())
            commands_.finished();
        if (placing_.takeSearch(text, matches))
            return;
        std::lock_guard lock(mutex_);
        if (events_.searchFinished)
            events_.searchFinished(text, std::move(matches));
    }

    // The selection as last reported to the view.
    std::vector<QRect> lastSelection() {
        std::lock_guard lock(mutex_);
        return lastSelection_;
    }

    WordPlacing& placing() { return placing_; }
    CommandsInFlight& commands() { return commands_; }

private:
    CommandsInFlight commands_;
    WordPlacing placing_;
    std::mutex mutex_;
    DocumentEvents events_;
    std::vector<QRect> lastSelection_;
};

}  // namespace wordprocessor
