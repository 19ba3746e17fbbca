#pragma once

#include <vector>

#include <QString>

#include "platform/wordprocessor/engine/DocumentTables.h"

namespace wordprocessor {

// Where each cell of the document's tables stands in the document's text:
// the cells' words are found in the text in order, as the engine reads a
// table out cell by cell.
class TableCells {
public:
    struct Range {
        int begin = -1;  // -1 when its words were not found
        int end = -1;
    };

    TableCells() = default;
    TableCells(const QString& text, std::vector<DocumentTable> tables);

    const std::vector<DocumentTable>& tables() const { return tables_; }
    // Of the cell tables()[table].cells[cell].
    Range range(std::size_t table, std::size_t cell) const { return ranges_.at(table).at(cell); }
    // The table and the cell whose text holds `offset`, if any.
    struct Place {
        int table = -1;
        int cell = -1;
    };
    Place cellAt(int offset) const;

private:
    std::vector<DocumentTable> tables_;
    std::vector<std::vector<Range>> ranges_;
};

}  // namespace wordprocessor
