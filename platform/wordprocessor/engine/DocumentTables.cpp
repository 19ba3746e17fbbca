/*
 * Reads the tables out of the engine's HTML export in one pass over its characters. readTag splits
 * each tag into a name and attributes, and tablesInHtml tracks nesting depth, head, row and column
 * to build the cells of each outermost table. CellText collapses the text between tags, and
 * entity() decodes character references. Columns pushed aside by row spans from above are skipped
 * through a per-column count of rows left. After the pass, tables without cells are dropped, and
 * dropSplitColumns merges each grid's columns into those its head begins.
 */
#include "platform/wordprocessor/engine/DocumentTables.h"

#include <algorithm>
#include <map>

namespace wordprocessor {

namespace {

// One tag: its name in lower case ("/td" for an end tag), and its attributes
// as written.
struct Tag {
    QString name;
    QString attributes;
};

// `open` and `close` index one tag's '<' and '>'. The name ends at the first white space, so
// `<br/>` reads "br/" until the slash is chopped below, and the attributes keep their leading
// space.
Tag readTag(const QString& html, qsizetype open, qsizetype close) {
    const QString inside = html.mid(open + 1, close - open - 1).trimmed();
    qsizetype nameEnd = 0;
    while (nameEnd < inside.size() && !inside[nameEnd].isSpace() && inside[nameEnd] != u'>')
        ++nameEnd;
    QString name = inside.left(nameEnd).toLower();
    if (name.endsWith(u'/'))
        name.chop(1);
    return {name, inside.mid(nameEnd)};
}

// The value of `name="…"`, or 1 when it is absent, not a number or not positive; larger values are
// capped, so colspan="3" gives 3, "0" gives 1 and "5000" gives 1000.
int attribute(const QString& attributes, const QString& name) {
    const qsizetype at = attributes.indexOf(name + QStringLiteral("=\""), 0, Qt::CaseInsensitive);
    if (at < 0)
        return 1;
    const qsizetype from = at + name.size() + 2;
    bool ok = false;
    const int value = attributes.mid(from, attributes.indexOf(u'"', from) - from).toInt(&ok);
    return ok && value > 0 ? std::min(value, 1000) : 1;
}

// Takes what lies between '&' and ';'. Decimal (#160) or hex (#xA0) references inside the 16-bit
// range, or one of six names in any case, are decoded; anything else, 0 included, becomes U+FFFD.
QChar entity(const QString& name) {
    static const std::map<QString, QChar> named{{QStringLiteral("nbsp"), QChar(0x00A0)},
                                                {QStringLiteral("amp"), u'&'},
                                                {QStringLiteral("lt"), u'<'},
                                                {QStringLiteral("gt"), u'>'},
                                                {QStringLiteral("quot"), u'"'},
                                                {QStringLiteral("apos"), u'\''}};
    if (name.startsWith(u'#')) {
        bool ok = false;
        const uint code = name.startsWith(QStringLiteral("#x"), Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                                     : name.mid(1).toUInt(&ok, 10);
        return ok && code > 0 && code < 0x10000 ? QChar(static_cast<char16_t>(code)) : QChar(0xFFFD);
    }
    const auto found = named.find(name.toLower());
    return found == named.end() ? QChar(0xFFFD) : found->second;
}

// A cell's text as it reads: the export's own line breaks and indentation
// are white space, paragraphs and breaks are line breaks.
class CellText {
public:
    void add(QChar c) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
            // White space only marks that a space is owed, written before the next visible
            // character, so runs collapse to one space; none is owed at the start or just after a
            // line break.
            space_ = !text_.isEmpty() && !text_.endsWith(u'\n');
            return;
        }
        if (space_)
            text_ += u' ';
        space_ = false;
        text_ += c;
    }
    // Adds nothing to an empty text, and drops any owed space so no line starts with one; two
    // breaks in a row leave an empty line.
    void lineBreak() {
        space_ = false;
        if (!text_.isEmpty())
            text_ += u'\n';
    }
    // Trailing breaks are cut and the state reset, so one object serves every cell in turn.
    QString take() {
        while (text_.endsWith(u'\n'))
            text_.chop(1);
        space_ = false;
        return std::exchange(text_, {});
    }

private:
    QString text_;
    bool space_ = false;
};

// The export splits a column wherever a cell of some row ends inside it,
// and a reader would count each split. The columns are those that the cells
// of the table's head begin, or, without a head, any cell; a cell that
// begins inside one of them is in it.
void dropSplitColumns(DocumentTable& table) {
    // One flag per column edge from 0 to `columns`, column 0 always a start.
    std::vector<bool> begins(static_cast<std::size_t>(table.columns) + 1, false);
    begins[0] = true;
    for (const DocumentTable::Cell& cell : table.cells)
        if (table.headerRows == 0 || cell.row < table.headerRows)
            begins[static_cast<std::size_t>(cell.column)] = true;
    std::vector<int> before(begins.size(), 0);  // columns begun before each split one
    for (std::size_t i = 1; i < begins.size(); ++i)
        before[i] = before[i - 1] + (begins[i - 1] ? 1 : 0);
    for (DocumentTable::Cell& cell : table.cells) {
        const auto end = static_cast<std::size_t>(cell.column) + static_cast<std::size_t>(cell.columnSpan);
        // The begun column at or left of the cell's own. In that example a cell at 3 moves to 1,
        // one at 1 to 0, and one at 0 spanning 4 spans before[4] − 0 = 2.
        cell.column = before[static_cast<std::size_t>(cell.column) + 1] - 1;
        cell.columnSpan = std::max(before[end] - cell.column, 1);
    }
    // The number of begun columns, 2 in that example.
    table.columns = before.back();
}

}  // namespace

std::vector<DocumentTable> tablesInHtml(const QString& html) {
    std::vector<DocumentTable> tables;
    // Only depth 1 builds cells; the tags of deeper tables only add line breaks to the outer
    // cell's text.
    int depth = 0;  // of tables, this one at 1
    bool inHead = false;
    bool inCell = false;
    int row = -1;
    // Columns taken by cells of rows above that span down to this one.
    std::map<int, int> spanningDown;  // column -> rows left, this one included
    int column = 0;
    DocumentTable::Cell cell;
    CellText text;

    // Stores the open cell and widens the table to its last column. It runs before each new row or
    // cell and at the table's end, so an unclosed cell still ends. It uses tables.back() only
    // while inCell, which is set only inside a started table.
    const auto endCell = [&] {
        if (!inCell)
            return;
        inCell = false;
        cell.text = text.take();
        DocumentTable& table = tables.back();
        table.columns = std::max(table.columns, cell.column + cell.columnSpan);
        table.cells.push_back(std::move(cell));
        cell = {};
    };

    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html[i];
        if (c == u'<') {
            const qsizetype close = html.indexOf(u'>', i);
            // A '<' with no '>' after it ends the reading.
            if (close < 0)
                break;
            const Tag tag = readTag(html, i, close);
            i = close;
            if (tag.name == u"table") {
                if (++depth == 1) {
                    tables.emplace_back();
                    // A new outer table has no row yet, so cells before its first tr are ignored
                    // (row >= 0 below).
                    row = -1;
                    spanningDown.clear();
                }
            } else if (tag.name == u"/table") {
                if (depth == 1) {
                    endCell();
                    tables.back().rows = row + 1;
                }
                depth = std::max(depth - 1, 0);
            } else if (depth > 1) {
                if (tag.name == u"br" || tag.name == u"/p" || tag.name == u"/tr")
                    text.lineBreak();
            } else if (depth == 1 && tag.name == u"thead") {
                inHead = true;
            } else if (depth == 1 && tag.name == u"/thead") {
                inHead = false;
            } else if (depth == 1 && tag.name == u"tr") {
                endCell();
                ++row;
                column = 0;
                if (inHead)
                    tables.back().headerRows = row + 1;
                // Each span counts the current row among those it covers: a rowspan-2 cell of row
                // 0 holds 2, drops to 1 here in row 1 and keeps its column, then is erased at row
                // 2.
                for (auto it = spanningDown.begin(); it != spanningDown.end();)
                    it = --it->second == 0 ? spanningDown.erase(it) : std::next(it);
            } else if (depth == 1 && (tag.name == u"td" || tag.name == u"th") && row >= 0) {
                endCell();
                // Skips the columns still held by cells from rows above.
                while (spanningDown.count(column))
                    ++column;
                inCell = true;
                cell.row = row;
                cell.column = column;
                cell.columnSpan = attribute(tag.attributes, QStringLiteral("colspan"));
                cell.rowSpan = attribute(tag.attributes, QStringLiteral("rowspan"));
                if (cell.rowSpan > 1)
                    for (int k = 0; k < cell.columnSpan; ++k)
                        spanningDown[column + k] = cell.rowSpan;
                column += cell.columnSpan;
            } else if (depth == 1 && (tag.name == u"/td" || tag.name == u"/th")) {
                endCell();
            } else if (inCell && (tag.name == u"br" || tag.name == u"/p")) {
                text.lineBreak();
            }
        } else if (c == u'&' && inCell) {
            const qsizetype semicolon = html.indexOf(u';', i);
            // A reference is read only when a ';' comes within ten characters of the '&';
            // otherwise the '&' is text.
            if (semicolon > i && semicolon - i <= 10) {
                text.add(entity(html.mid(i + 1, semicolon - i - 1)));
                i = semicolon;
            } else {
                text.add(c);
            }
        } else if (inCell) {
            text.add(c);
        }
    }
    // The exported page's own tables hold no cell: not the document's.
    std::erase_if(tables, [](const DocumentTable& t) { return t.cells.empty(); });
    // Runs after every row is read, since it needs the table's full column count and its head
    // rows.
    for (DocumentTable& table : tables)
        dropSplitColumns(table);
    return tables;
}

}  // namespace wordprocessor
