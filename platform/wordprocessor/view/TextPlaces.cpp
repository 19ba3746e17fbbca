#include "platform/wordprocessor/view/TextPlaces.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wordprocessor {

namespace {

// White space as the engine's regular expressions have it: [\t\n\f\r\p{Z}].
bool isWhite(QChar c) {
    switch (c.category()) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r';
    }
}

// Across a line much nearer than up or down, so that a point in a margin or
// a gap is taken to the words of its own line.
double distanceTo(const QRect& r, QPoint p) {
    constexpr double kAcrossLines = 8;
    const double dx = std::max({r.left() - p.x(), 0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0, p.y() - r.bottom()});
    return dx + kAcrossLines * dy;
}

}  // namespace

TextPlaces::TextPlaces(const QString& text, std::vector<std::vector<QRect>> words) {
    std::vector<Word> paired;
    paired.reserve(words.size());
    const int size = static_cast<int>(text.size());
    for (int i = 0; i < size;) {
        while (i < size && isWhite(text[i]))
            ++i;
        if (i == size)
            break;
        const int begin = i;
        while (i < size && !isWhite(text[i]))
            ++i;
        if (paired.size() == words.size() || words[paired.size()].empty())
            return;
        Word word{begin, i, std::move(words[paired.size()]), 0};
        for (const QRect& r : word.rects)
            word.width += r.width();
        if (word.width <= 0)
            return;
        paired.push_back(std::move(word));
    }
    if (paired.size() == words.size())
        words_ = std::move(paired);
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

QRect TextPlaces::characterRect(int offset) const {
    const auto word =
        std::upper_bound(words_.begin(), words_.end(), offset, [](int at, const Word& w) { return at < w.begin; });
    if (word == words_.begin() || offset >= std::prev(word)->end)
        return {};
    const Word& w = *std::prev(word);
    const double share = static_cast<double>(w.width) / (w.end - w.begin);
    double from = (offset - w.begin) * share;  // along the word's rectangles
    for (const QRect& r : w.rects) {
        if (from < r.width()) {
            const int left = r.left() + static_cast<int>(from);
            const int right = std::min(r.left() + static_cast<int>(from + share), r.left() + r.width());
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
        const int top = r.top() + std::min(kInset, r.height() / 2);
        const int bottom = r.top() + r.height() - 1 - std::min(kInset, r.height() / 2);
        const int from = boundaryAt({r.left(), top});
        const int to = boundaryAt({r.left() + r.width(), bottom});
        if (from < 0 || to < 0)
            continue;
        begin = begin < 0 ? from : std::min(begin, from);
        end = std::max(end, to);
    }
    return {begin, end};
}

}  // namespace wordprocessor
