#pragma once

#include <QImage>

#include "platform/wordprocessor/view/SavedView.h"

namespace wordprocessor {

// A view's first view after Start: the saved picture that stands in for it
// until the live one is drawn, and the one saving of the live one.
class FirstView {
public:
    FirstView(SavedViews views, QByteArray document) : views_(std::move(views)), document_(std::move(document)) {}

    // The key of a view of this document in this state.
    SavedViewKey key(QSize viewSize, double devicePixelRatio, int fit) const {
        return SavedViewKey{document_, viewSize, devicePixelRatio, fit};
    }
    // The saved view for `key`, with a null picture if there is none; read
    // once for each key asked in turn, and never again after drop().
    const SavedView& viewFor(const SavedViewKey& key) {
        if (!dropped_ && !(key == savedKey_)) {
            savedKey_ = key;
            saved_ = views_.load(key);
        }
        return saved_;
    }
    // The live view has taken over, or moved away from the picture.
    void drop() {
        dropped_ = true;
        saved_ = SavedView();
    }
    bool dropped() const { return dropped_; }

    // Whether the first complete view has been dealt with; only the first is
    // the one a later Start shows.
    bool saveDone() const { return saveDone_; }
    bool saved(const SavedViewKey& key) const { return views_.holds(key); }
    void skipSave() { saveDone_ = true; }
    void save(const SavedViewKey& key, const SavedView& view) {
        saveDone_ = true;
        views_.save(key, view);
    }

private:
    SavedViews views_;
    QByteArray document_;
    SavedViewKey savedKey_;
    SavedView saved_;
    bool dropped_ = false;
    bool saveDone_ = false;
};

}  // namespace wordprocessor
