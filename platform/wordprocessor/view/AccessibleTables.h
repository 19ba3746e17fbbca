#pragma once

#include <memory>
#include <vector>

#include "platform/wordprocessor/view/TableCells.h"

class QAccessibleInterface;

namespace wordprocessor {

class PageView;

// The document's tables as assistive technology knows tables: rows, columns
// and cells, the rows that head a table as its column headers, each cell
// with the text it shows. They are the children of the view's accessible
// document, after its widgets, and live as long as it does.
class AccessibleTables {
public:
    AccessibleTables(QAccessibleInterface& document, PageView& view);
    ~AccessibleTables();
    AccessibleTables(const AccessibleTables&) = delete;
    AccessibleTables& operator=(const AccessibleTables&) = delete;

    int count();
    QAccessibleInterface* table(int index);
    // -1 when `child` is none of the tables.
    int indexOf(const QAccessibleInterface* child) const;
    // The cell whose text holds the document's `offset`, or null.
    QAccessibleInterface* cellAt(int offset);

    class Table;
    class Cell;

private:
    // Once the document is there, when first asked.
    bool read();

    QAccessibleInterface& document_;
    PageView& view_;
    TableCells cells_;
    bool read_ = false;
    std::vector<Table*> tables_;  // registered with Qt, deleted here
};

}  // namespace wordprocessor
