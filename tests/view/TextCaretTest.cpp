// The caret's moves through a text, by the places of its words on the pages:
// no engine, no widget.

#include <gtest/gtest.h>

#include <vector>

#include "platform/wordprocessor/view/TextCaret.h"

using wordprocessor::TextCaret;
using wordprocessor::TextPlaces;
using Move = TextCaret::Move;

namespace {

// Three lines, every character 100 twips wide and lines 300 apart:
//   Modal verbs
//   can must
//   may
const QString kText = QStringLiteral("Modal verbs\ncan must\nmay");
// 11 characters, a line break, 8 characters, a line break and 3 characters make 24. Positions run
// from 0, before the first character, to 24, after the last.
const int kLength = static_cast<int>(kText.size());  // 24
// One entry per word, in text order, each a list of rectangles. x advances 100 twips per character
// from the line's left, so "verbs" at offsets 6..11 starts at 600; y steps 300 per line.
const TextPlaces kPlaces(kText, {
                                    {QRect(0, 0, 500, 200)},      // Modal  0..5
                                    {QRect(600, 0, 500, 200)},    // verbs  6..11
                                    {QRect(0, 300, 300, 200)},    // can   12..15
                                    {QRect(400, 300, 400, 200)},  // must 16..20
                                    {QRect(0, 600, 300, 200)},    // may   21..24
                                });

// A fresh caret for each call, so no column remembered from an earlier Up or Down affects the
// result, and the move does not extend a selection.
int after(int from, Move move) {
    TextCaret caret;
    caret.placeAt(from);
    caret.move(move, false, kPlaces, kLength);
    return caret.position();
}

}  // namespace

TEST(TextCaret, MovesByCharacterWordLineAndToTheEnds) {
    ASSERT_EQ(kPlaces.lines().size(), 3u);
    struct Case {
        const char* what;
        int from;
        Move move;
        int to;
    };
    // Down from 2 keeps x 200 and lands on the second line at 12 + 2 = 14. WordRight from "may"
    // has no next word, and Up from the first line has no line above, so both go to the ends.
    const Case cases[] = {
        {"right", 0, Move::Right, 1},
        {"left at the start stays", 0, Move::Left, 0},
        {"right at the end stays", kLength, Move::Right, kLength},
        {"to the next word", 2, Move::WordRight, 6},
        {"to the next line's first word", 6, Move::WordRight, 12},
        {"past the last word: the end", 21, Move::WordRight, kLength},
        {"to the start of its word", 8, Move::WordLeft, 6},
        {"to the previous word", 6, Move::WordLeft, 0},
        {"to the previous line's last word", 12, Move::WordLeft, 6},
        {"down, straight below", 2, Move::Down, 14},
        {"up, straight above", 14, Move::Up, 2},
        {"down from the last line: the end", 22, Move::Down, kLength},
        {"up from the first line: the start", 3, Move::Up, 0},
        {"the line's start", 18, Move::LineStart, 12},
        {"the line's end", 13, Move::LineEnd, 20},
        {"the document's start", 18, Move::DocumentStart, 0},
        {"the document's end", 3, Move::DocumentEnd, kLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(after(c.from, c.move), c.to);
    }
}

TEST(TextCaret, TheDocumentsEndIsAfterItsLastWord) {
    // The text goes on past its last placed word: it has 13 characters, but places cover only
    // offsets up to 11, and both moves are expected to stop there.
    const QString text = QStringLiteral("Modal verbs\n\n");
    const TextPlaces places(text, {{QRect(0, 0, 500, 200)}, {QRect(600, 0, 500, 200)}});
    for (Move move : {Move::DocumentEnd, Move::Down}) {
        TextCaret caret;
        caret.move(move, false, places, static_cast<int>(text.size()));
        EXPECT_EQ(caret.position(), 11);
    }
}

TEST(TextCaret, UpAndDownComeBackAcrossAShortLine) {
    TextCaret caret;
    caret.placeAt(10);  // in "verbs", 1000 twips across
    // Down to the shorter line clamps to its end at 20 (x 800), and Down again goes to the end of
    // "may". Up twice returns to 10 because the caret keeps its 1000-twip column across the short
    // lines.
    const std::vector<std::pair<Move, int>> steps{
        {Move::Down, 20}, {Move::Down, kLength}, {Move::Up, 20}, {Move::Up, 10}};
    for (const auto& [move, to] : steps) {
        caret.move(move, false, kPlaces, kLength);
        EXPECT_EQ(caret.position(), to);
    }
    // Left moves to 9, at x 900, and so resets the column; Down then clamps to the line's end at
    // 20 again.
    caret.move(Move::Left, false, kPlaces, kLength);
    caret.move(Move::Down, false, kPlaces, kLength);
    EXPECT_EQ(caret.position(), 20) << "a move across starts a new column";
}

TEST(TextCaret, ShiftExtendsFromWhereTheSelectionBegan) {
    TextCaret caret;
    caret.placeAt(3);
    EXPECT_TRUE(caret.move(Move::Right, true, kPlaces, kLength));
    // Right extends to 4, at x 400, and Down keeps that x to land at 16, the start of "must". The
    // anchor stays where the first shifted move began.
    EXPECT_TRUE(caret.move(Move::Down, true, kPlaces, kLength));
    EXPECT_EQ(caret.anchor(), 3);
    EXPECT_EQ(caret.position(), 16);
    EXPECT_TRUE(caret.selecting());
    // Two runs, one per line, the space between words included.
    EXPECT_EQ(kPlaces.rangeRects(caret.anchor(), caret.position()),
              (std::vector<QRect>{QRect(QPoint(300, 0), QPoint(1099, 199)), QRect(0, 300, 300, 200)}));

    // A move without shift collapses the selection and reports a change. Repeating it leaves both
    // ends as they are and returns false.
    EXPECT_TRUE(caret.move(Move::LineStart, false, kPlaces, kLength));
    EXPECT_FALSE(caret.selecting());
    EXPECT_FALSE(caret.move(Move::LineStart, false, kPlaces, kLength)) << "nothing changed";
}

TEST(TextCaret, StandsAtTheBoundaryItIsAt) {
    struct Case {
        const char* what;
        int offset;
        QRect rect;
    };
    // Each expected rectangle has zero width and the line's height, placed at the boundary's x: 17
    // is one character into "must", which starts at 400, so x is 500.
    const Case cases[] = {
        {"before the first character", 0, QRect(0, 0, 0, 200)},
        {"after a word", 5, QRect(500, 0, 0, 200)},
        {"at the line's end", 11, QRect(1100, 0, 0, 200)},
        {"in a word on the second line", 17, QRect(500, 300, 0, 200)},
        {"at the text's end", kLength, QRect(300, 600, 0, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(kPlaces.caretRect(c.offset), c.rect);
    }
}

TEST(TextCaret, WithoutThePlacesOnlyCharactersMove) {
    const TextPlaces none;
    TextCaret caret;
    caret.placeAt(4);
    // With no places Down cannot move and returns false, while Right still steps one character
    // within the length given.
    EXPECT_FALSE(caret.move(Move::Down, false, none, kLength));
    EXPECT_TRUE(caret.move(Move::Right, false, none, kLength));
    EXPECT_EQ(caret.position(), 5);
    EXPECT_TRUE(none.caretRect(5).isNull());
}
