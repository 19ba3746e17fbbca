/*
 * Moves a caret boundary through read-only text by a kind of move, with or without extending the
 * selection. target picks the raw destination, which may lie outside the text. move then clamps it
 * to [0, length], forgets the goal column after any move other than Up or Down, and brings the
 * anchor along unless the move extends the selection.
 */
#include "platform/wordprocessor/view/TextCaret.h"

#include <algorithm>

namespace wordprocessor {

void TextCaret::placeAt(int offset) {
    position_ = anchor_ = std::max(offset, 0);
    goalX_.reset();
}

int TextCaret::target(Move move, const TextPlaces& places, int length) {
    const int line = places.lineOf(position_);
    const int lines = static_cast<int>(places.lines().size());
    switch (move) {
    case Move::Left:
        // Left and Right may give -1 or length + 1; move clamps these.
        return position_ - 1;
    case Move::Right:
        return position_ + 1;
    case Move::WordLeft: {
        const int start = places.previousWordStart(position_);
        return start < 0 ? 0 : start;
    }
    case Move::WordRight: {
        const int start = places.nextWordStart(position_);
        return start < 0 ? length : start;
    }
    case Move::Up:
    case Move::Down: {
        if (line < 0)
            return position_;
        // The goal is set only on the first vertical move of a run, so later moves aim at the same
        // x.
        if (!goalX_)
            goalX_ = places.caretRect(position_).left();
        const int to = line + (move == Move::Up ? -1 : 1);
        // Past the first or the last line: to the text's ends, as editors do.
        if (to < 0)
            return 0;
        if (to >= lines)
            return places.lines().back().end;
        return places.boundaryOnLine(to, *goalX_);
    }
    case Move::LineStart:
        return line < 0 ? position_ : places.lines()[static_cast<std::size_t>(line)].begin;
    case Move::LineEnd:
        return line < 0 ? position_ : places.lines()[static_cast<std::size_t>(line)].end;
    case Move::DocumentStart:
        return 0;
    case Move::DocumentEnd:
        // After the last word: the line breaks after it are no line a
        // reader could say.
        return lines > 0 ? places.lines().back().end : length;
    }
    return position_;
}

bool TextCaret::move(Move move, bool extend, const TextPlaces& places, int length) {
    const int to = std::clamp(target(move, places, length), 0, length);
    if (move != Move::Up && move != Move::Down)
        goalX_.reset();
    // Collapsing a selection without moving still counts as a change. For example, with anchor 3
    // and position 7 in a text of length 7, Right without extend clamps to 7, yet the result is
    // true because a selection existed.
    const bool changed = to != position_ || (!extend && selecting());
    position_ = to;
    if (!extend)
        anchor_ = to;
    return changed;
}

}  // namespace wordprocessor
