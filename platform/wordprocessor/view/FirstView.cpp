#include "platform/wordprocessor/view/FirstView.h"

namespace wordprocessor {

SavedViewKey FirstView::key(const State& state) const {
    return SavedViewKey{document_, state.viewSize, state.devicePixelRatio, state.fit};
}

const SavedView& FirstView::viewFor(const SavedViewKey& key) {
    if (!dropped_ && !(key == savedKey_)) {
        savedKey_ = key;
        saved_ = views_.load(key);
    }
    return saved_;
}

const QImage& FirstView::picture(const State& state) {
    static const QImage none;
    if (dropped_)
        return none;
    if (state.hasDocument && (state.moved || state.rendered)) {
        drop();
        return none;
    }
    return viewFor(key(state)).picture;
}

const SavedView* FirstView::pictureView(const State& state) {
    if (dropped_)
        return nullptr;
    const SavedView& saved = viewFor(key(state));
    return saved.picture.isNull() ? nullptr : &saved;
}

void FirstView::drop() {
    dropped_ = true;
    saved_ = SavedView();
}

std::optional<SavedViewKey> FirstView::keyToSave(const State& state) {
    // Drawn before the document came (a saved view of another size or ratio
    // stood in): the view to save is the live one still to come.
    if (saveDone_ || !state.hasDocument)
        return std::nullopt;
    // Only the view a Start leads to is shown at the next Start; one the
    // user has already moved is not that view, and without a fit the key
    // would not tell one magnification from another.
    if (state.moved || state.fit == 0 || state.renderFailed) {
        saveDone_ = true;
        return std::nullopt;
    }
    const SavedViewKey k = key(state);
    // Every later Start comes here: drawing the view again only to find it
    // saved would cost a whole paint just after the user's first one.
    if (views_.holds(k)) {
        saveDone_ = true;
        return std::nullopt;
    }
    return k;
}

void FirstView::save(const SavedViewKey& key, const SavedView& view) {
    saveDone_ = true;
    views_.save(key, view);
}

}  // namespace wordprocessor
