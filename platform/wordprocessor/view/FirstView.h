#pragma once

#include <optional>

#include <QImage>
#include <QPoint>
#include <QSize>

#include "platform/wordprocessor/view/SavedView.h"

namespace wordprocessor {

// What a view does with its first view after Start: when the saved picture
// stands in for the live view, when it goes for good, and when the live one
// is saved for the next Start. It decides from what it is told of the view,
// and reads and writes the pictures, but draws nothing.
class FirstView {
public:
    // What the view is like now.
    struct State {
        QSize viewSize;  // the visible area, in logical pixels
        double devicePixelRatio = 1;
        int fit = 0;  // the view's page fit; 0 is none, a magnification of its own
        bool hasDocument = false;
        bool moved = false;     // scrolled away from where its last layout put it
        bool rendered = false;  // every part in view drawn live at this magnification
        bool renderFailed = false;
    };

    FirstView(SavedViews views, QByteArray document) : views_(std::move(views)), document_(std::move(document)) {}

    // The picture to show instead of the live view, null when it stands for
    // nothing the view shows now. Once the live view is drawn, or has moved
    // away from where the picture was taken, the picture never comes back.
    const QImage& picture(const State& state);
    // The saved view whose picture stands for this view, null when none
    // does: the live view starts where it was taken when its document comes.
    const SavedView* pictureView(const State& state);
    // The live view has taken over, or no document will come: a picture of
    // it would be a promise not kept.
    void drop();
    bool dropped() const { return dropped_; }

    // The key to save the live view under, when it is the view a Start leads
    // to and is not saved yet; save() or nothing follows. Only the first
    // complete view is that one: once it has been dealt with, nothing more.
    std::optional<SavedViewKey> keyToSave(const State& state);
    void save(const SavedViewKey& key, const SavedView& view);
    bool saveDone() const { return saveDone_; }

private:
    SavedViewKey key(const State& state) const;
    // Read once for each key asked in turn, and never again after drop().
    const SavedView& viewFor(const SavedViewKey& key);

    SavedViews views_;
    QByteArray document_;
    SavedViewKey savedKey_;
    SavedView saved_;
    bool dropped_ = false;
    bool saveDone_ = false;
};

}  // namespace wordprocessor
