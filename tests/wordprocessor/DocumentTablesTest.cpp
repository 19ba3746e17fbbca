// The tables of a document, read from the engine's HTML export: no engine,
// only the shape of what it writes.
#include <gtest/gtest.h>

#include "platform/wordprocessor/engine/DocumentTables.h"

using wordprocessor::DocumentTable;
using wordprocessor::tablesInHtml;

namespace {

// As the engine writes a table with a head row, a cell spanning two
// columns, a cell spanning two rows, paragraphs, breaks and entities, the
// source's own line breaks and indentation inside the text.
const QString kHtml = QString::fromUtf8(R"(<html><body><p>Before</p>
<table width="1047" cellpadding="1">
	<col width="77"/><col width="379"/><col width="13"/><col width="304"/>
	<thead>
		<tr valign="top">
			<td width="77"><p class="western"><b>Глагол</b></p></td>
			<td colspan="2" width="394"><p><b>Основные
				значения · Meanings</b></p></td>
			<td width="304"><p><b>Формы</b></p></td>
		</tr>
	</thead>
	<tbody>
		<tr valign="top">
			<td rowspan="2"><p><b>can</b></p></td>
			<td colspan="2"><p>умение&nbsp;— навык</p>
				<p>can&#8217;t &amp; <span>couldn&apos;t</span><br/>запрет</p></td>
			<td><p></p></td>
		</tr>
		<tr><td><p>x</p></td><td><p>y</p></td><td><p>z &lt;3&gt;</p></td></tr>
	</tbody>
</table>
<p>Between</p>
<table><tr><td><p>only</p></td></tr></table>
</body></html>)");

}  // namespace

TEST(DocumentTables, ReadsRowsColumnsHeadsAndTheTextOfEachCell) {
    const std::vector<DocumentTable> tables = tablesInHtml(kHtml);
    ASSERT_EQ(tables.size(), 2u);
    const DocumentTable& t = tables[0];
    EXPECT_EQ(t.rows, 3);
    EXPECT_EQ(t.columns, 3) << "the columns of the head";
    EXPECT_EQ(t.headerRows, 1);
    struct Expected {
        int row, column, columnSpan, rowSpan;
        const char* text;
    };
    const Expected cells[] = {
        {0, 0, 1, 1, "Глагол"},
        {0, 1, 1, 1, "Основные значения · Meanings"},
        {0, 2, 1, 1, "Формы"},
        {1, 0, 1, 2, "can"},
        {1, 1, 1, 1, "умение\u00a0— навык\ncan’t & couldn't\nзапрет"},
        {1, 2, 1, 1, ""},
        {2, 1, 1, 1, "x"},  // the first column is the cell above's
        {2, 1, 1, 1, "y"},  // in a split of the head's second column
        {2, 2, 1, 1, "z <3>"},
    };
    ASSERT_EQ(t.cells.size(), std::size(cells));
    for (std::size_t i = 0; i < std::size(cells); ++i) {
        SCOPED_TRACE(i);
        const DocumentTable::Cell& c = t.cells[i];
        EXPECT_EQ(c.row, cells[i].row);
        EXPECT_EQ(c.column, cells[i].column);
        EXPECT_EQ(c.columnSpan, cells[i].columnSpan);
        EXPECT_EQ(c.rowSpan, cells[i].rowSpan);
        EXPECT_EQ(c.text, QString::fromUtf8(cells[i].text));
    }
    EXPECT_EQ(tables[1].headerRows, 0);
    EXPECT_EQ(tables[1].cells.at(0).text, QStringLiteral("only"));
}

// The export splits a column where a cell of another row ends inside it; a
// reader counts only the columns of the table's head, or without one, those
// that cells begin.
TEST(DocumentTables, ASplitOfAColumnIsNoColumn) {
    const QString body = QStringLiteral(R"(<tr><td colspan="2">a</td><td>b</td></tr><tr><td colspan="3">c</td></tr>)"
                                        R"(<tr><td>d</td><td colspan="2">e</td></tr>)");
    const QString headed = QStringLiteral(R"(<table><thead><tr><td colspan="2">H1</td><td>H2</td></tr></thead>)") +
                           body + QStringLiteral("</table>");
    struct Case {
        const char* what;
        QString html;
        int columns;
        std::vector<std::pair<int, int>> placed;  // column and span of each cell
    };
    const Case cases[] = {
        {"no head",
         QStringLiteral("<table>") + body + QStringLiteral("</table>"),
         3,
         {{0, 2}, {2, 1}, {0, 3}, {0, 1}, {1, 2}}},
        {"a head", headed, 2, {{0, 1}, {1, 1}, {0, 1}, {1, 1}, {0, 2}, {0, 1}, {0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<DocumentTable> tables = tablesInHtml(c.html);
        ASSERT_EQ(tables.size(), 1u);
        EXPECT_EQ(tables[0].columns, c.columns);
        std::vector<std::pair<int, int>> placed;
        for (const DocumentTable::Cell& cell : tables[0].cells)
            placed.emplace_back(cell.column, cell.columnSpan);
        EXPECT_EQ(placed, c.placed);
    }
}

TEST(DocumentTables, ANestedTableIsItsCellsTextAndBrokenHtmlEndsCleanly) {
    const std::vector<DocumentTable> nested = tablesInHtml(QStringLiteral(
        "<table><tr><td><p>outer</p><table><tr><td>in 1</td><td>in 2</td></tr></table></td><td>b</td></tr></table>"));
    ASSERT_EQ(nested.size(), 1u);
    ASSERT_EQ(nested[0].cells.size(), 2u);
    EXPECT_EQ(nested[0].cells[0].text, QStringLiteral("outer\nin 1in 2"));
    EXPECT_EQ(nested[0].cells[1].column, 1);

    for (const char* broken : {"<table><tr><td>cut", "<table><tr><td>a &nbsp", "<p>no table</p>", "<table"}) {
        SCOPED_TRACE(broken);
        const std::vector<DocumentTable> tables = tablesInHtml(QString::fromUtf8(broken));
        for (const DocumentTable& t : tables)
            EXPECT_FALSE(t.cells.empty());
    }
}
