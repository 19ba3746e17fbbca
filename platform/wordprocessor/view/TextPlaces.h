#pragma once

#include <vector>

#include <QPoint>
#include <QRect>
#include <QString>

namespace wordprocessor {

// White space as the engine's regular expressions have it: [\t\n\f\r\p{Z}].
// The engine's words are what lies between.
bool isEngineWhiteSpace(QChar c);
// The engine's words of `text`: where each begins and ends.
std::vector<std::pair<int, int>> engineWords(const QString& text);

// Where the characters of the document's text stand on its pages (in twips),
// for assistive technology. The engine gives the rectangles of whole words;
// within a word, each character is taken to fill an equal share of them.
class TextPlaces {
public:
    TextPlaces() = default;
    // Pairs the words of `text`, split at white space as the engine's search
    // splits them, with `words`, their rectangles in the same order. When
    // the counts differ no pairing can be trusted, and the places are empty.
    TextPlaces(const QString& text, std::vector<std::vector<QRect>> words);

    bool empty() const { return words_.empty(); }
    // The offset of the character under `twips`; -1 off every word.
    int characterAt(QPoint twips) const;
    // The offset of the boundary between characters nearest to `twips`: in
    // a word, the nearer side of the character under it; off the words, the
    // nearer end of the nearest word. -1 when empty.
    int boundaryAt(QPoint twips) const;
    // The rectangle of the character at `offset`; empty for white space.
    QRect characterRect(int offset) const;
    // The text a selection covers, from its rectangles: from the first
    // boundary they hold to the last. {-1, -1} when there is none.
    std::pair<int, int> rangeOf(const std::vector<QRect>& selection) const;

    // The lines of the text as they stand, in reading order: words follow
    // each other on a line until one starts lower or higher, or back to the
    // left (the next line, or the next cell of a table). The white space
    // after a line's last word is the line's.
    struct Line {
        int begin = 0;  // of its first word
        int end = 0;    // of its last word
    };
    const std::vector<Line>& lines() const { return lines_; }
    // The line the boundary `offset` is on; 0 before the first word, -1
    // when empty.
    int lineOf(int offset) const;
    // Where the caret stands at the boundary `offset`: a rectangle of no
    // width at the boundary, as high as its line. Empty when empty.
    QRect caretRect(int offset) const;
    // The boundary of line `line` nearest to `x` (twips) across.
    int boundaryOnLine(int line, int x) const;
    // The start of the first word after `offset`, or -1; and of the last
    // word that starts before it, or -1.
    int nextWordStart(int offset) const;
    int previousWordStart(int offset) const;
    // What the text from `begin` to `end` covers, a rectangle for each run
    // of it on a line, white space between its words included.
    std::vector<QRect> rangeRects(int begin, int end) const;

private:
    struct Word {
        int begin = 0;
        int end = 0;
        std::vector<QRect> rects;
        int width = 0;  // of all rects, end to end
    };
    // How far along the word `twips` is, in characters (fractional), when it
    // is in one of the word's rectangles; or where the word's nearest
    // rectangle puts it, with `inside` false.
    static double along(const Word& word, QPoint twips, bool& inside, double& distance);
    // The word that holds the character at `offset`, or null.
    const Word* wordAt(int offset) const;
    void findLines();

    std::vector<Word> words_;
    std::vector<Line> lines_;
};

}  // namespace wordprocessor
