#pragma once

#include <algorithm>
#include <utility>

#include <QAccessibleTextInterface>

#include "platform/wordprocessor/view/TextPlaces.h"

namespace wordprocessor {

// The document's text, or a part of it, as assistive technology reads it
// line by line: lines as they stand on the pages, once the words are
// placed. Qt's own lines would run from one line break to the next, a whole
// paragraph or table cell.
class PlacedLinesText : public QAccessibleTextInterface {
public:
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override {
        if (boundary == QAccessible::LineBoundary && !placesOfWords().lines().empty())
            return line(offset, 0, start, end);
        return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override {
        if (boundary == QAccessible::LineBoundary && !placesOfWords().lines().empty())
            return line(offset, -1, start, end);
        return QAccessibleTextInterface::textBeforeOffset(offset, boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override {
        if (boundary == QAccessible::LineBoundary && !placesOfWords().lines().empty())
            return line(offset, +1, start, end);
        return QAccessibleTextInterface::textAfterOffset(offset, boundary, start, end);
    }

protected:
    virtual const TextPlaces& placesOfWords() const = 0;
    // Where this text begins and ends in the document's; begin is -1 when
    // that is not known.
    virtual std::pair<int, int> span() const = 0;

private:
    // The line `step` lines from the one at `offset`, from its first
    // character to the next line's first, cut to this text.
    QString line(int offset, int step, int* start, int* end) const {
        const auto [from, to] = span();
        const TextPlaces& places = placesOfWords();
        const std::vector<TextPlaces::Line>& lines = places.lines();
        const int at = places.lineOf(from + offset) + step;
        *start = *end = -1;
        if (from < 0 || at < 0 || at >= static_cast<int>(lines.size()))
            return {};
        const auto index = static_cast<std::size_t>(at);
        const int begin = at == 0 ? from : std::max(lines[index].begin, from);
        const int finish = std::min(index + 1 < lines.size() ? lines[index + 1].begin : to, to);
        if (begin >= finish)
            return {};
        *start = begin - from;
        *end = finish - from;
        return text(*start, *end);
    }
};

}  // namespace wordprocessor
