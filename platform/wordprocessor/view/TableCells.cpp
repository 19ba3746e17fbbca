/*
 * Finds where each table cell's words stand in the document's text and answers which cell holds a
 * text offset. The constructor splits the text and each cell into engine words, then walks the
 * cells in table order with one cursor into the text's words, so each cell is looked for only
 * after the last cell that was found. A cell not found keeps the range {-1, -1} and leaves the
 * cursor where it was. cellAt then scans every range in table order.
 */
#include "platform/wordprocessor/view/TableCells.h"

#include <utility>

#include "platform/wordprocessor/view/TextPlaces.h"

namespace wordprocessor {

TableCells::TableCells(const QString& text, std::vector<DocumentTable> tables) : tables_(std::move(tables)) {
    const std::vector<std::pair<int, int>> words = engineWords(text);
    const auto word = [&](std::size_t i) {
        return QStringView(text).mid(words[i].first, words[i].second - words[i].first);
    };
    std::size_t next = 0;  // the first word no cell has taken
    for (const DocumentTable& table : tables_) {
        std::vector<Range>& ranges = ranges_.emplace_back();
        for (const DocumentTable::Cell& cell : table.cells) {
            const std::vector<std::pair<int, int>> own = engineWords(cell.text);
            const auto ownWord = [&](std::size_t i) {
                return QStringView(cell.text).mid(own[i].first, own[i].second - own[i].first);
            };
            Range range;
            if (own.empty()) {
                // An empty cell stands where the next text begins.
                const int at = next < words.size() ? words[next].first : static_cast<int>(text.size());
                range = {at, at};
            } else {
                // Tries each start from `next` for a run of text words equal to the cell's words.
                // For example, with text words "A B C D" and cell words "C D", the run matches at
                // 2, the range spans from C's begin to D's end, and `next` becomes 4.
                for (std::size_t at = next; at + own.size() <= words.size(); ++at) {
                    std::size_t matched = 0;
                    while (matched < own.size() && word(at + matched) == ownWord(matched))
                        ++matched;
                    if (matched == own.size()) {
                        range = {words[at].first, words[at + own.size() - 1].second};
                        next = at + own.size();
                        break;
                    }
                }
            }
            ranges.push_back(range);
        }
    }
}

TableCells::Place TableCells::cellAt(int offset) const {
    for (std::size_t t = 0; t < ranges_.size(); ++t)
        for (std::size_t c = 0; c < ranges_[t].size(); ++c) {
            const Range& r = ranges_[t][c];
            // Empty cells ({at, at}) and cells that were not found fail these tests, so they never
            // hold an offset. The end is inclusive, so the boundary right after a cell's last
            // character is still in it. The first such cell in table order wins.
            if (r.begin >= 0 && offset >= r.begin && offset <= r.end && r.begin < r.end)
                return {static_cast<int>(t), static_cast<int>(c)};
        }
    return {};
}

}  // namespace wordprocessor
