#pragma once

#include <vector>

#include <QString>

namespace wordprocessor {

// A table of the document as the engine exports it: its cells row by row,
// each with the text it shows, and how many of its first rows head it.
struct DocumentTable {
    struct Cell {
        int row = 0;
        int column = 0;  // of the grid, counting the columns spanned before it
        int columnSpan = 1;
        int rowSpan = 1;
        QString text;  // paragraphs a line break apart
    };
    std::vector<Cell> cells;
    int rows = 0;
    int columns = 0;
    int headerRows = 0;
};

// The tables of the engine's HTML export of a document, in document order.
// The engine marks the rows that head a table (repeated on each page) as the
// table's head. A table inside a cell is read as part of that cell's text.
std::vector<DocumentTable> tablesInHtml(const QString& html);

}  // namespace wordprocessor
