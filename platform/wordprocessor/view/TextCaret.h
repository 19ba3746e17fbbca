#pragma once

#include <optional>

#include "platform/wordprocessor/view/TextPlaces.h"

namespace wordprocessor {

// Where the caret stands in a read-only text, and where a selection made
// from the keyboard began: boundaries between characters, moved by the
// places of the words as they stand on the pages.
class TextCaret {
public:
    enum class Move {
        Left,
        Right,
        WordLeft,
        WordRight,
        Up,
        Down,
        LineStart,
        LineEnd,
        DocumentStart,
        DocumentEnd,
    };

    int position() const { return position_; }
    // Where the selection began; the position when nothing is selected.
    int anchor() const { return anchor_; }
    bool selecting() const { return anchor_ != position_; }

    // Puts the caret at `offset`, with nothing selected.
    void placeAt(int offset);
    // Moves the caret through a text of `length` characters whose words
    // stand at `places`; `extend` keeps where the selection began. Returns
    // whether anything changed.
    bool move(Move move, bool extend, const TextPlaces& places, int length);

private:
    int target(Move move, const TextPlaces& places, int length);

    int position_ = 0;
    int anchor_ = 0;
    // Across, where a run of moves up and down began: through a short line
    // the caret comes back to it on the next long one.
    std::optional<int> goalX_;
};

}  // namespace wordprocessor
