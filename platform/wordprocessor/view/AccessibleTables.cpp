/*
 * Exposes the tables of a page view's document to assistive technology as Qt accessible tables and
 * cells. AccessibleTables reads them lazily, on the first count, table or cellAt once the view has
 * a document, building one Table per DocumentTable from TableCells; each Table builds one Cell per
 * table cell. Every Table and Cell is registered with QAccessible and removed by its unique id in
 * the owner's destructor. Cells keep only indices and look up their data, text range and screen
 * places on each call, delegating character geometry to the document's own text interface, so
 * their offsets are the document's offsets shifted by the cell's range begin. The set of tables is
 * fixed after the first read.
 */
#include "platform/wordprocessor/view/AccessibleTables.h"

#include <algorithm>

#include <QAccessible>

#include "platform/wordprocessor/view/DocumentCaret.h"
#include "platform/wordprocessor/view/PageView.h"
#include "platform/wordprocessor/view/PlacedLinesText.h"
#include "platform/wordprocessor/view/TextSelection.h"

namespace wordprocessor {

// A cell is also a text of its own, where the caret is while it is in the
// cell: a screen reader follows the caret from cell to cell, and says a
// cell's column when the caret comes into it.
class AccessibleTables::Cell : public QAccessibleInterface,
                               public QAccessibleTableCellInterface,
                               public PlacedLinesText {
public:
    // The index is a position in the table's data().cells and in its cells_; nothing about the
    // cell is cached here.
    Cell(Table& table, PageView& view, std::size_t index) : table_(table), view_(view), index_(index) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        // Whitespace is collapsed for the name, so a cell holding "a\n  b" is named "a b".
        return t == QAccessible::Name ? data().text.simplified() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return isHead() ? QAccessible::ColumnHeader : QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.focusable = true;
        s.selectableText = true;
        s.multiLine = true;
        // Focused only while the caret lies within this cell's text and the view itself has focus.
        s.focused = hasCaret() && view_.hasFocus();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    // Its text, read-only, with the caret while it is in the cell.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // Relative to the cell: caret at 120 in a cell starting at 100 gives 20; a caret outside the
    // cell reads as 0.
    int cursorPosition() const override { return hasCaret() ? caret() - range().begin : 0; }
    void setCursorPosition(int position) override {
        // A negative begin means the cell has no text range; the caret is then left where it is.
        // Otherwise the position is clamped, so 50 in a 10-character cell puts the caret at begin
        // + 10.
        if (range().begin >= 0)
            view_.caret().setPosition(range().begin + std::clamp(position, 0, characterCount()));
    }
    QString text(int start, int end) const override {
        const TableCells::Range r = range();
        if (r.begin < 0)
            return {};
        // Both ends are clamped into the cell and end is kept at or after start: start −3, end 99
        // in 10 characters yields 0 to 10.
        start = std::clamp(start, 0, characterCount());
        end = std::clamp(end, start, characterCount());
        return view_.textSelection().documentText().mid(r.begin + start, end - start);
    }
    int characterCount() const override {
        const TableCells::Range r = range();
        return r.begin < 0 ? 0 : r.end - r.begin;
    }
    // Where the document's text has them.
    QRect characterRect(int offset) const override {
        return range().begin >= 0 ? documentText()->characterRect(range().begin + offset) : QRect();
    }
    int offsetAtPoint(const QPoint& point) const override {
        const int at = documentText()->offsetAtPoint(point);
        // The end is inclusive, so a point just after the last character maps to characterCount();
        // any offset outside the cell gives −1.
        return at >= range().begin && at <= range().end ? at - range().begin : -1;
    }
    void scrollToSubstring(int start, int end) override {
        // Cell offsets are shifted to document offsets and handed to the document's text
        // interface.
        documentText()->scrollToSubstring(range().begin + start, range().begin + end);
    }
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return data().column; }
    int rowIndex() const override { return data().row; }
    int columnExtent() const override { return data().columnSpan; }
    int rowExtent() const override { return data().rowSpan; }
    QAccessibleInterface* table() const override;

    const DocumentTable::Cell& data() const;
    TableCells::Range range() const;
    bool isHead() const;

private:
    QAccessibleTextInterface* documentText() const;
    int caret() const { return view_.caret().position(); }
    bool hasCaret() const {
        const TableCells::Range r = range();
        // The end is inclusive: a caret just after the cell's last character still counts as in
        // the cell.
        return view_.caret().on() && r.begin >= 0 && caret() >= r.begin && caret() <= r.end;
    }
    // These give PlacedLinesText the whole document's word places and limit it to this cell's
    // span.
    const TextPlaces& placesOfWords() const override { return view_.textSelection().places(); }
    std::pair<int, int> span() const override { return {range().begin, range().end}; }

    Table& table_;
    PageView& view_;
    std::size_t index_;
};

class AccessibleTables::Table : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    // One Cell per data cell, in the same order, so cells_[i] and data().cells[i] are the same
    // cell, as Cell::data relies on.
    Table(AccessibleTables& owner, std::size_t index) : owner_(owner), index_(index) {
        for (std::size_t i = 0; i < data().cells.size(); ++i) {
            cells_.push_back(new Cell(*this, owner.view_, i));
            QAccessible::registerAccessibleInterface(cells_.back());
        }
    }
    // Registered interfaces are owned by Qt's accessibility registry, so each is removed by its
    // unique id rather than deleted directly.
    ~Table() override {
        for (Cell* cell : cells_)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cell));
    }

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return &owner_.document_; }
    QAccessibleInterface* child(int index) const override {
        return index >= 0 && index < childCount() ? cells_[static_cast<std::size_t>(index)] : nullptr;
    }
    // The first cell whose screen rectangle holds the point; cells whose words are not yet placed
    // have empty rectangles and never match.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (Cell* cell : cells_)
            if (cell->rect().contains(x, y))
                return cell;
        return nullptr;
    }
    int childCount() const override { return static_cast<int>(cells_.size()); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto at = std::find(cells_.begin(), cells_.end(), child);
        return at == cells_.end() ? -1 : static_cast<int>(at - cells_.begin());
    }
    QString text(QAccessible::Text t) const override {
        // Numbered from 1: the table at index 0 is named with 1.
        return t == QAccessible::Name ? QStringLiteral("Таблица %1").arg(index_ + 1) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        // The union of the cells' rectangles, empty until their words are placed.
        QRect all;
        for (Cell* cell : cells_)
            all |= cell->rect();
        return all;
    }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Spans are honoured: a cell at row 1, column 0 with rowSpan 2 and columnSpan 3 answers for
    // rows 1–2 and columns 0–2. The first cell in cells_ order that covers the slot wins.
    QAccessibleInterface* cellAt(int row, int column) const override {
        for (Cell* cell : cells_) {
            const DocumentTable::Cell& c = cell->data();
            if (row >= c.row && row < c.row + c.rowSpan && column >= c.column && column < c.column + c.columnSpan)
                return cell;
        }
        return nullptr;
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override {
        // The names of every heading cell over the column, joined by spaces.
        QStringList heads;
        for (QAccessibleInterface* head : headsOf(column, 1))
            heads << head->text(QAccessible::Name);
        return heads.join(u' ');
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return data().columns; }
    int rowCount() const override { return data().rows; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // The cells of the heading rows over the columns from `column`, `extent` wide.
    QList<QAccessibleInterface*> headsOf(int column, int extent) const {
        QList<QAccessibleInterface*> heads;
        for (Cell* cell : cells_) {
            const DocumentTable::Cell& c = cell->data();
            // A heading cell is any cell whose row is below headerRows; it counts when its columns
            // overlap [column, column + extent). For column 2 with extent 1, a heading cell at
            // column 1 spanning 2 covers columns 1–2 and is included.
            if (c.row < data().headerRows && c.column < column + extent && column < c.column + c.columnSpan)
                heads << cell;
        }
        return heads;
    }
    // Looked up in the owner's TableCells on each call by this table's index.
    const DocumentTable& data() const { return owner_.cells_.tables()[index_]; }
    TableCells::Range range(std::size_t cell) const { return owner_.cells_.range(index_, cell); }
    PageView& view() const { return owner_.view_; }
    // at() throws std::out_of_range for an index past the table's cells.
    Cell* cell(std::size_t index) const { return cells_.at(index); }

private:
    AccessibleTables& owner_;
    std::size_t index_;
    std::vector<Cell*> cells_;
};

QAccessibleInterface* AccessibleTables::Cell::parent() const { return &table_; }
QAccessibleInterface* AccessibleTables::Cell::table() const { return &table_; }
QAccessibleTextInterface* AccessibleTables::Cell::documentText() const { return table_.parent()->textInterface(); }
const DocumentTable::Cell& AccessibleTables::Cell::data() const { return table_.data().cells[index_]; }
TableCells::Range AccessibleTables::Cell::range() const { return table_.range(index_); }

bool AccessibleTables::Cell::isHead() const { return data().row < table_.data().headerRows; }

// A cell of the head is its own header: readers ask the first row's cells
// for the headers of their columns.
QList<QAccessibleInterface*> AccessibleTables::Cell::columnHeaderCells() const {
    // The cell's full span is passed, so a cell spanning several columns gets the heads of every
    // one of them.
    return table_.headsOf(data().column, data().columnSpan);
}

// Screen coordinates, from where the words of its text stand; empty until
// they are placed.
QRect AccessibleTables::Cell::rect() const {
    // Each placed rectangle of the cell's text, in twips, is mapped into the viewport and merged;
    // the merged rectangle is then moved into screen coordinates.
    PageView& view = table_.view();
    const TableCells::Range r = range();
    if (r.begin < 0 || !view.hasDocument())
        return {};
    QRect all;
    for (const QRect& twips : view.textSelection().places().rangeRects(r.begin, r.end))
        all |= view.viewportRectOf(twips).toAlignedRect();
    // An empty result is returned untouched rather than translated.
    return all.isEmpty() ? all : all.translated(view.viewport()->mapToGlobal(QPoint(0, 0)));
}

// Nothing is read here; the tables are built on first demand by read().
AccessibleTables::AccessibleTables(QAccessibleInterface& document, PageView& view) : document_(document), view_(view) {}

// Deleting a Table through the registry runs its destructor, which removes its cells in turn.
AccessibleTables::~AccessibleTables() {
    for (Table* table : tables_)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(table));
}

// Returns false, and builds nothing, while the view has no document; after the first success it
// always returns true without rebuilding.
bool AccessibleTables::read() {
    if (read_)
        return true;
    if (!view_.hasDocument())
        return false;
    read_ = true;
    const TextSelection& text = view_.textSelection();
    // The cells and their text ranges are taken from the document text and table list as they are
    // at this first read.
    cells_ = TableCells(text.documentText(), text.tables());
    for (std::size_t i = 0; i < cells_.tables().size(); ++i) {
        tables_.push_back(new Table(*this, i));
        QAccessible::registerAccessibleInterface(tables_.back());
    }
    return true;
}

int AccessibleTables::count() { return read() ? static_cast<int>(tables_.size()) : 0; }

QAccessibleInterface* AccessibleTables::table(int index) {
    return index >= 0 && index < count() ? tables_[static_cast<std::size_t>(index)] : nullptr;
}

// Does not trigger read(): before the first read tables_ is empty and any child gives −1.
int AccessibleTables::indexOf(const QAccessibleInterface* child) const {
    const auto at = std::find(tables_.begin(), tables_.end(), child);
    return at == tables_.end() ? -1 : static_cast<int>(at - tables_.begin());
}

QAccessibleInterface* AccessibleTables::cellAt(int offset) {
    if (!read())
        return nullptr;
    const TableCells::Place place = cells_.cellAt(offset);
    // A negative table means the offset lies in no table's cell.
    if (place.table < 0)
        return nullptr;
    // The place's cell indexes the Table's cells_ in the same order as its data.
    return tables_[static_cast<std::size_t>(place.table)]->cell(static_cast<std::size_t>(place.cell));
}

}  // namespace wordprocessor
