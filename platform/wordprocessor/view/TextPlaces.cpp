/*
 * Pairs the engine's words of the document text with their rectangles on the pages, and derives
 * from them the places of characters, boundaries, lines and the caret. The constructor keeps the
 * pairing only when every word gets a non-empty rectangle list of positive width and the counts
 * agree; findLines then groups consecutive words into lines. Every query takes each character as
 * an equal share of its word's rectangles laid end to end. words_ and lines_ stay in text order,
 * which the binary searches need.
 */
#include "platform/wordprocessor/view/TextPlaces.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wordprocessor {

bool isEngineWhiteSpace(QChar c) {
    switch (c.category()) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r';
    }
}

std::vector<std::pair<int, int>> engineWords(const QString& text) {
    std::vector<std::pair<int, int>> words;
    const int size = static_cast<int>(text.size());
    // Each pass skips a run of white space and takes the run after it as one word. Trailing white
    // space yields no word: " ab  c " gives (1,3) and (5,6).
    for (int i = 0; i < size;) {
        while (i < size && isEngineWhiteSpace(text[i]))
            ++i;
        const int begin = i;
        while (i < size && !isEngineWhiteSpace(text[i]))
            ++i;
        if (i > begin)
            words.emplace_back(begin, i);
    }
    return words;
}

namespace {

// Whether `next` goes on along the line of `before`: its middle within it
// across, and not back to the left (the next line, or the next cell).
bool continuesLine(const QRect& before, const QRect& next) {
    const int middle = next.center().y();
    return middle >= before.top() && middle <= before.bottom() && next.left() >= before.left();
}

// Across a line much nearer than up or down, so that a point in a margin or
// a gap is taken to the words of its own line.
double distanceTo(const QRect& r, QPoint p) {
    constexpr double kAcrossLines = 8;
    // Zero inside the rectangle, edges included. A point 10 twips to the left and 2 above counts
    // 10 + 8 × 2 = 26.
    const double dx = std::max({r.left() - p.x(), 0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0, p.y() - r.bottom()});
    return dx + kAcrossLines * dy;
}

}  // namespace

TextPlaces::TextPlaces(const QString& text, std::vector<std::vector<QRect>> words) {
    std::vector<Word> paired;
    paired.reserve(words.size());
    for (const auto& [begin, end] : engineWords(text)) {
        // A missing or empty rectangle list, or a total width that is not positive, leaves the
        // places empty, because characters could not be given shares.
        if (paired.size() == words.size() || words[paired.size()].empty())
            return;
        Word word{begin, end, std::move(words[paired.size()]), 0};
        for (const QRect& r : word.rects)
            word.width += r.width();
        if (word.width <= 0)
            return;
        paired.push_back(std::move(word));
    }
    // Also fails when there are more rectangle lists than words.
    if (paired.size() == words.size()) {
        words_ = std::move(paired);
        findLines();
    }
}

void TextPlaces::findLines() {
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const Word& word = words_[i];
        // Compares the previous word's last rectangle with this word's first, so a word broken
        // across lines is joined from its last piece.
        if (i > 0 && continuesLine(words_[i - 1].rects.back(), word.rects.front()))
            lines_.back().end = word.end;
        else
            lines_.push_back({word.begin, word.end});
    }
}

double TextPlaces::along(const Word& word, QPoint twips, bool& inside, double& distance) {
    const double length = word.end - word.begin;
    double before = 0;  // width of the rectangles before the one looked at
    double best = std::numeric_limits<double>::infinity();
    double result = 0;
    for (const QRect& r : word.rects) {
        const double d = distanceTo(r, twips);
        if (d < best) {
            best = d;
            // The point is clamped into the rectangle, then turned into characters. For a
            // 4-character word with rectangles 60 and 40 wide, a point 20 into the second gives
            // (60 + 20) × 4 / 100 = 3.2.
            const double x = std::clamp<double>(twips.x() - r.left(), 0, r.width());
            result = (before + x) * length / word.width;
        }
        before += r.width();
    }
    inside = best == 0;
    distance = best;
    return result;
}

int TextPlaces::characterAt(QPoint twips) const {
    for (const Word& word : words_) {
        bool inside = false;
        double distance = 0;
        const double at = along(word, twips, inside, distance);
        // At the right edge `at` equals the word's length; the min keeps that on the last
        // character.
        if (inside)
            return std::min(word.begin + static_cast<int>(at), word.end - 1);
    }
    return -1;
}

int TextPlaces::boundaryAt(QPoint twips) const {
    const Word* nearest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    double nearestAlong = 0;
    for (const Word& word : words_) {
        bool inside = false;
        double distance = 0;
        const double at = along(word, twips, inside, distance);
        // Strict < keeps the earliest of equally near words. lround then picks the nearer
        // boundary: 3.2 gives begin + 3, and 3.6 gives begin + 4.
        if (distance < best) {
            best = distance;
            nearest = &word;
            nearestAlong = at;
        }
        if (inside)
            break;
    }
    if (!nearest)
        return -1;
    return nearest->begin + static_cast<int>(std::lround(nearestAlong));
}

const TextPlaces::Word* TextPlaces::wordAt(int offset) const {
    const auto word =
        std::upper_bound(words_.begin(), words_.end(), offset, [](int at, const Word& w) { return at < w.begin; });
    // upper_bound finds the first word that begins after `offset`. The word before it holds
    // `offset` only if `offset` is below its end, so white space between words gives null.
    if (word == words_.begin() || offset >= std::prev(word)->end)
        return nullptr;
    return &*std::prev(word);
}

QRect TextPlaces::characterRect(int offset) const {
    const Word* word = wordAt(offset);
    if (!word)
        return {};
    const Word& w = *word;
    // Twips per character. A 4-character word 100 wide gives 25, so character 2 starts 50 along.
    // With a first rectangle 60 wide, that character runs from 50 to 60, cut at the rectangle's
    // end.
    const double share = static_cast<double>(w.width) / (w.end - w.begin);
    double from = (offset - w.begin) * share;  // along the word's rectangles
    for (const QRect& r : w.rects) {
        if (from < r.width()) {
            const int left = r.left() + static_cast<int>(from);
            const int right = std::min(r.left() + static_cast<int>(from + share), r.left() + r.width());
            // At least 1 wide, so rangeRects never skips a character that has a place.
            return {left, r.top(), std::max(1, right - left), r.height()};
        }
        from -= r.width();
    }
    return {};
}

std::pair<int, int> TextPlaces::rangeOf(const std::vector<QRect>& selection) const {
    // Near the top left and the bottom right corners: a whole table cell,
    // selected, is one rectangle over all of its lines.
    constexpr int kInset = 20;  // twips, well under a line
    int begin = -1, end = -1;
    for (const QRect& r : selection) {
        // Probe points move inward by at most half the rectangle's height, so a short rectangle
        // still holds them.
        const int top = r.top() + std::min(kInset, r.height() / 2);
        const int bottom = r.top() + r.height() - 1 - std::min(kInset, r.height() / 2);
        const int from = boundaryAt({r.left(), top});
        const int to = boundaryAt({r.left() + r.width(), bottom});
        // boundaryAt gives -1 only when there are no words.
        if (from < 0 || to < 0)
            continue;
        begin = begin < 0 ? from : std::min(begin, from);
        end = std::max(end, to);
    }
    return {begin, end};
}

int TextPlaces::lineOf(int offset) const {
    if (lines_.empty())
        return -1;
    const auto line =
        std::upper_bound(lines_.begin(), lines_.end(), offset, [](int at, const Line& l) { return at < l.begin; });
    return line == lines_.begin() ? 0 : static_cast<int>(std::prev(line) - lines_.begin());
}

QRect TextPlaces::caretRect(int offset) const {
    const int line = lineOf(offset);
    if (line < 0)
        return {};
    const Line& l = lines_[static_cast<std::size_t>(line)];
    // Before a character of a word: at its left. Anywhere else on the line,
    // after the nearest word before it; before the line's first word, at its
    // start.
    QRect r = characterRect(std::clamp(offset, l.begin, l.end - 1));
    // In "ab cd" on one line, offset 2 is not in a word, so the caret stands at the right edge of
    // 'b'.
    if (offset > l.begin && !wordAt(offset)) {
        int last = offset - 1;
        while (last > l.begin && !wordAt(last))
            --last;
        r = characterRect(last);
        r.moveLeft(r.left() + r.width());
    }
    return {r.left(), r.top(), 0, r.height()};
}

int TextPlaces::boundaryOnLine(int line, int x) const {
    if (line < 0 || line >= static_cast<int>(lines_.size()))
        return -1;
    const Line& l = lines_[static_cast<std::size_t>(line)];
    int best = l.begin;
    int bestDistance = std::numeric_limits<int>::max();
    // Every boundary of the line is tried, its end included, each through caretRect; the first of
    // equal distances wins.
    for (int at = l.begin; at <= l.end; ++at) {
        const int distance = std::abs(caretRect(at).left() - x);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = at;
        }
    }
    return best;
}

int TextPlaces::nextWordStart(int offset) const {
    const auto word =
        std::upper_bound(words_.begin(), words_.end(), offset, [](int at, const Word& w) { return at < w.begin; });
    // A word that begins exactly at `offset` is passed over, so from a word's start this goes to
    // the next word.
    return word == words_.end() ? -1 : word->begin;
}

int TextPlaces::previousWordStart(int offset) const {
    const auto word =
        std::lower_bound(words_.begin(), words_.end(), offset, [](const Word& w, int at) { return w.begin < at; });
    // The last word that begins strictly before `offset`: from inside a word, that word's own
    // start.
    return word == words_.begin() ? -1 : std::prev(word)->begin;
}

std::vector<QRect> TextPlaces::rangeRects(int begin, int end) const {
    std::vector<QRect> runs;
    for (int at = std::max(begin, 0); at < end; ++at) {
        const QRect r = characterRect(at);
        // White space has no rectangle and is skipped. The next character on the same line then
        // widens the run across the gap.
        if (r.isEmpty())
            continue;
        // The next character along the same line joins the run, and so does
        // the white space before it.
        if (!runs.empty() && continuesLine(runs.back(), r))
            runs.back().setRight(std::max(runs.back().right(), r.right()));
        else
            runs.push_back(r);
    }
    return runs;
}

}  // namespace wordprocessor
