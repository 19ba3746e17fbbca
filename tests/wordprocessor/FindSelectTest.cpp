// Finding, selecting and copying in the page view, and its text for screen
// readers, on the modals edition's own document and the real engine.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

#include "platform/wordprocessor/WordDocument.h"
#include "platform/wordprocessor/view/FindBar.h"
#include "platform/wordprocessor/view/TextSelection.h"
#include "tests/support/ReadFile.h"

namespace {

using wordprocessor::TextSelection;

QString pdfText(const QByteArray& pdf) {
    QTemporaryFile file;
    if (!file.open())
        return {};
    file.write(pdf);
    file.flush();
    QProcess pdftotext;
    pdftotext.start("pdftotext", {file.fileName(), "-"});
    pdftotext.waitForFinished(60000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

class FindSelectTest : public ::testing::Test {
protected:
    void SetUp() override {
        site.resize(1000, 800);
        site.show();
        site.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&site));
        view = qobject_cast<wordprocessor::PageView*>(word.createView(&site));
        ASSERT_NE(view, nullptr);
        view->setZoomPercent(150);
        view->setFocus();
        QApplication::clipboard()->clear();
        // As with a screen reader running: the view places the words once
        // its first pages are drawn.
        QAccessible::setActive(true);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !text().places().empty(); }, 30000));
    }
    void TearDown() override { QAccessible::setActive(false); }

    TextSelection& text() const { return view->textSelection(); }
    wordprocessor::FindBar& bar() const { return view->findBar(); }

    // Types `word` into the find bar, opened with Ctrl+F from wherever the
    // focus is, and waits for the count.
    void find(const QString& what, QWidget* from) {
        QTest::keyClick(from, Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(bar().isVisible());
        bar().field()->selectAll();
        QTest::keyClicks(bar().field(), what);
        ASSERT_TRUE(QTest::qWaitFor([this, what] {
            return text().findText() == what && (text().findState() == TextSelection::FindState::Found ||
                                                 text().findState() == TextSelection::FindState::NotFound);
        }));
    }

    // Ctrl+C on the view, and what it put on the clipboard.
    QString copy() {
        QSignalSpy copied(&text(), &TextSelection::copied);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        if (!copied.wait(30000))
            return QStringLiteral("<nothing copied>");
        return QApplication::clipboard()->text();
    }

    // Waits for the engine to report a selection after a mouse action.
    bool waitForSelection() {
        return QTest::qWaitFor([this] { return !text().empty(); }, 30000);
    }

    QPoint inViewport(const QRect& twips, double along) const {
        const QRectF r = view->viewportRectOf(twips);
        return QPointF(r.left() + along * r.width(), r.center().y()).toPoint();
    }

    // Where the find bar put `word`'s only match, the bar closed again.
    QRect placeOf(const QString& what) {
        find(what, view);
        EXPECT_EQ(text().matches().size(), 1u);
        const QRect r = text().matches().empty() ? QRect() : text().matches().front().front();
        QTest::keyClick(bar().field(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([this] { return text().empty(); }));
        return r;
    }

    QString accessibleSelection() const {
        QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(view)->textInterface();
        if (t->selectionCount() != 1)
            return {};
        int start = 0, end = 0;
        t->selection(0, &start, &end);
        return t->text(start, end);
    }

    std::shared_ptr<wordprocessor::EngineDocument> document =
        wordprocessor::Engine::instance().load(testing_support::readFile(MORAVEL_MODALS_DOC));
    std::shared_ptr<wordprocessor::EngineDocument> modals() const { return document; }
    wordprocessor::WordDocument word{document};
    QWidget site;
    wordprocessor::PageView* view = nullptr;
};

TEST_F(FindSelectTest, CountsEveryMatchAndVisitsThemInOrderBothWays) {
    const QString& all = modals()->text();
    ASSERT_GT(all.size(), 1000);
    for (const char* w : {"must", "would", "Perfect"}) {
        SCOPED_TRACE(w);
        const QString what = QString::fromLatin1(w);
        const int expected = static_cast<int>(all.count(what, Qt::CaseInsensitive));
        ASSERT_GT(expected, 1);
        // The first from the printer list's place in the window, the rest from the field.
        find(what, w == std::string("must") ? static_cast<QWidget*>(&site) : bar().field());
        ASSERT_EQ(static_cast<int>(text().matches().size()), expected);
        EXPECT_EQ(bar().counter()->text(), QStringLiteral("1 из %1").arg(expected));
        EXPECT_EQ(bar().counter()->accessibleName(), QStringLiteral("Совпадение 1 из %1").arg(expected));
        EXPECT_EQ(accessibleSelection().toLower(), what.toLower());

        // Forward once round, F3 and Enter alike, then back past the first.
        for (int step = 1; step <= expected; ++step) {
            QTest::keyClick(bar().field(), step % 2 ? Qt::Key_Return : Qt::Key_F3);
            const int index = step % expected;
            ASSERT_EQ(text().currentMatch(), index);
            EXPECT_EQ(bar().counter()->text(), QStringLiteral("%1 из %2").arg(index + 1).arg(expected));
            const QRectF shown = view->viewportRectOf(text().matches()[static_cast<std::size_t>(index)].front());
            EXPECT_TRUE(QRectF(view->viewport()->rect()).contains(shown)) << "match " << index << " is in view";
        }
        QTest::keyClick(bar().field(), Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(text().currentMatch(), expected - 1);
        QTest::keyClick(bar().field(), Qt::Key_F3, Qt::ShiftModifier);
        EXPECT_EQ(text().currentMatch(), expected - 2);
    }

    find(QStringLiteral("zzqx"), bar().field());
    EXPECT_EQ(bar().counter()->text(), QStringLiteral("Не найдено"));
    EXPECT_NE(bar().field()->palette().color(QPalette::Base), bar().palette().color(QPalette::Base));

    find(QStringLiteral("would"), bar().field());
    QTest::keyClick(bar().field(), Qt::Key_Escape);
    EXPECT_FALSE(bar().isVisible());
    EXPECT_TRUE(text().matches().empty());
    EXPECT_EQ(text().currentMatch(), -1);
    EXPECT_TRUE(view->hasFocus());
    EXPECT_EQ(copy(), QString()) << "Esc clears the selection the search made";
}

TEST_F(FindSelectTest, DragDoubleAndTripleClickSelectAndCtrlCCopies) {
    const QRect quick = placeOf(QStringLiteral("Quick"));
    QWidget* vp = view->viewport();

    QTest::mousePress(vp, Qt::LeftButton, {}, inViewport(quick, 0.02));
    QTest::mouseMove(vp, inViewport(quick, 0.5));
    QTest::mouseMove(vp, inViewport(quick, 0.98));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, inViewport(quick, 0.98));
    ASSERT_TRUE(waitForSelection());
    EXPECT_EQ(copy(), QStringLiteral("Quick"));
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasHtml());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !accessibleSelection().isEmpty(); }));
    EXPECT_EQ(accessibleSelection(), QStringLiteral("Quick"));

    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return copy() == modals()->text(); })) << "Ctrl+A: everything";

    QTest::mouseClick(vp, Qt::LeftButton, {}, inViewport(quick, 0.02));
    EXPECT_TRUE(QTest::qWaitFor([this] { return text().empty(); })) << "a click ends the selection";
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, inViewport(quick, 0.98));
    EXPECT_TRUE(QTest::qWaitFor([this] { return copy() == QStringLiteral("Quick"); })) << "Shift+click extends";

    // "Quick" is bound to "Reference" by a no-break space, which the engine
    // takes as part of the word; a column's heading stands alone.
    const QRect meanings = placeOf(QStringLiteral("Meanings"));
    QTest::mouseDClick(vp, Qt::LeftButton, {}, inViewport(meanings, 0.5));
    EXPECT_TRUE(QTest::qWaitFor([this] { return copy() == QStringLiteral("Meanings"); })) << "a double click: the word";

    QTest::mouseDClick(vp, Qt::LeftButton, {}, inViewport(quick, 0.5));
    QTest::mousePress(vp, Qt::LeftButton, {}, inViewport(quick, 0.5));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, inViewport(quick, 0.5));
    EXPECT_TRUE(QTest::qWaitFor([this] {
        const QString copied = copy();
        return copied.contains(QStringLiteral("Reference")) && copied.contains(QStringLiteral("Модальные"));
    })) << "a triple click: the whole heading";

    // Ctrl+A at once after a triple click, while the engine may still be
    // selecting the paragraph.
    QTest::mouseDClick(vp, Qt::LeftButton, {}, inViewport(quick, 0.5));
    QTest::mousePress(vp, Qt::LeftButton, {}, inViewport(quick, 0.5));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, inViewport(quick, 0.5));
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return accessibleSelection() == modals()->text(); }))
        << "Ctrl+A after a triple click selects everything";
    EXPECT_EQ(copy(), modals()->text());
}

// The view repaints only where highlights come and go: what is on screen
// after each step must be what a repaint of everything draws, with nothing
// left behind and nothing missing.
TEST_F(FindSelectTest, WhatIsOnScreenIsWhatAFullRepaintDraws) {
    // A blinking text cursor would make the two differ by its phase.
    QApplication::setCursorFlashTime(0);
    const QRect quick = placeOf(QStringLiteral("Quick"));
    QWidget* vp = view->viewport();
    const auto onScreen = [this] {
        return site.screen()->grabWindow(site.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto repainted = [this] { return site.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const auto settled = [&] {
        return QTest::qWaitFor(
            [&] { return view->visibleAreaRendered() && !view->renderingPending() && onScreen() == repainted(); },
            30000);
    };
    // The word as shown, wherever the view has scrolled to.
    const auto word = [&] {
        return onScreen().copy(view->viewportRectOf(quick).toAlignedRect().translated(vp->mapTo(&site, QPoint())));
    };
    ASSERT_TRUE(settled());
    const QImage plain = word();

    QTest::mouseDClick(vp, Qt::LeftButton, {}, inViewport(quick, 0.5));
    ASSERT_TRUE(waitForSelection());
    EXPECT_TRUE(settled()) << "a word selected";
    EXPECT_NE(word(), plain);
    QTest::mouseClick(vp, Qt::LeftButton, {}, inViewport(quick, 0.02));
    ASSERT_TRUE(QTest::qWaitFor([this] { return text().empty(); }));
    EXPECT_TRUE(settled()) << "the selection ended";
    EXPECT_EQ(word(), plain);

    find(QStringLiteral("would"), view);
    EXPECT_TRUE(settled()) << "the matches";
    QTest::keyClick(bar().field(), Qt::Key_F3);
    EXPECT_TRUE(settled()) << "the next match current";
    QTest::keyClick(bar().field(), Qt::Key_Escape);
    EXPECT_TRUE(settled()) << "the matches cleared";
}

TEST_F(FindSelectTest, TheViewReadsTheDocumentTextToAScreenReader) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Document);
    QAccessibleTextInterface* t = a->textInterface();
    ASSERT_NE(t, nullptr);
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return copy().size() > 1000; }));
    const QString engineText = QApplication::clipboard()->text();
    EXPECT_EQ(t->text(0, t->characterCount()), engineText);
    EXPECT_TRUE(engineText.startsWith(QStringLiteral("Модальные глаголы")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return accessibleSelection() == engineText; })) << "Ctrl+A selects it all";
}

// A word that recurs is heard where it was selected, not where it first
// occurs, and each character is where the page shows it.
TEST_F(FindSelectTest, AScreenReaderFindsTheSelectionAndEachCharacterWhereThePageShowsThem) {
    const QString would = QStringLiteral("would");
    find(would, view);
    ASSERT_GE(text().matches().size(), 3u);
    // A later occurrence that stands alone: one bound to its neighbour by a
    // no-break space (a bullet's) is a longer word to the engine.
    const QString all = modals()->text();
    const QChar noBreak(0x00A0);
    int expected = -1;
    std::size_t index = 0;
    for (std::size_t i = 0; i < text().matches().size(); ++i) {
        expected = all.indexOf(would, expected + 1, Qt::CaseInsensitive);
        index = i;
        if (i >= 2 && all.at(expected - 1) != noBreak && all.at(expected + would.size()) != noBreak)
            break;
    }
    ASSERT_GE(index, 2u);
    view->bringIntoView(text().matches()[index]);
    const QRect third = text().matches()[index].front();
    QTest::keyClick(bar().field(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([this] { return text().empty(); }));

    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, inViewport(third, 0.5));
    QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(view)->textInterface();
    int start = -1, end = -1;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        if (t->selectionCount() != 1)
            return false;
        t->selection(0, &start, &end);
        return start == expected;
    })) << "selected at "
        << start << ", the chosen \"would\" is at " << expected;
    EXPECT_EQ(t->text(start, start + 5).toLower(), would);

    const QRect onScreen =
        view->viewportRectOf(third).toAlignedRect().translated(view->viewport()->mapToGlobal(QPoint(0, 0)));
    for (int offset : {expected, expected + 4}) {
        SCOPED_TRACE(offset);
        const QRect r = t->characterRect(offset);
        EXPECT_FALSE(r.isEmpty());
        EXPECT_TRUE(onScreen.adjusted(-2, -2, 2, 2).contains(r));
        EXPECT_EQ(t->offsetAtPoint(r.center()), offset);
    }
    EXPECT_EQ(t->offsetAtPoint(view->viewport()->mapToGlobal(QPoint(-40, -40))), -1) << "beside the view";
}

TEST_F(FindSelectTest, NothingTheUserDoesChangesTheDocument) {
    // Exported once, the document is kept as PDF until the engine reports it
    // changed; then it is exported anew, into bytes of their own.
    const QByteArray exported = modals()->exportPdf();
    const QString printedBefore = pdfText(exported);
    ASSERT_FALSE(printedBefore.isEmpty());
    QWidget* vp = view->viewport();
    const QRect quick = placeOf(QStringLiteral("Quick"));

    // A word selected, then dragged by its middle well away.
    QTest::mouseDClick(vp, Qt::LeftButton, {}, inViewport(quick, 0.5));
    ASSERT_TRUE(waitForSelection());
    QTest::mousePress(vp, Qt::LeftButton, {}, inViewport(quick, 0.5));
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(vp, inViewport(quick, 0.5) + QPoint(40 * step, 60 * step));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, inViewport(quick, 0.5) + QPoint(200, 300));
    // Typing, deleting, pasting, cutting and undoing at a selection.
    QTest::mouseDClick(vp, Qt::LeftButton, {}, inViewport(quick, 0.5));
    QTest::keyClicks(view, QStringLiteral("xyz"));
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Tab})
        QTest::keyClick(view, key);
    for (Qt::Key key : {Qt::Key_V, Qt::Key_X, Qt::Key_Z})
        QTest::keyClick(view, key, Qt::ControlModifier);
    find(QStringLiteral("would"), view);
    QTest::keyClick(bar().field(), Qt::Key_Return);
    QTest::keyClick(bar().field(), Qt::Key_Escape);

    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return copy().size() > 1000; }));
    EXPECT_EQ(QApplication::clipboard()->text(), modals()->text());
    const QByteArray printedAfter = modals()->exportPdf();
    EXPECT_EQ(static_cast<const void*>(printedAfter.constData()), static_cast<const void*>(exported.constData()))
        << "exported anew: the engine reported the document changed";
    EXPECT_EQ(pdfText(printedAfter), printedBefore);
}

}  // namespace

// The tables as a screen reader knows tables: the cells of each row under
// the column headers of the table's head row, each with the text it shows.
TEST_F(FindSelectTest, AScreenReaderReadsTheTablesCellByCellUnderTheirColumnHeaders) {
    QAccessibleInterface* document = QAccessible::queryAccessibleInterface(view);
    QAccessibleInterface* table = nullptr;
    for (int i = 0; i < document->childCount() && !table; ++i)
        if (QAccessibleInterface* child = document->child(i); child && child->role() == QAccessible::Table)
            table = child;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->parent(), document);
    EXPECT_EQ(document->indexOfChild(table) >= 0, true);
    QAccessibleTableInterface* grid = table->tableInterface();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->columnCount(), 4);
    EXPECT_GT(grid->rowCount(), 10);

    QAccessibleInterface* head = grid->cellAt(0, 1);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->text(QAccessible::Name), QStringLiteral("Основные значения · Meanings"));
    QAccessibleInterface* cell = grid->cellAt(1, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_TRUE(cell->text(QAccessible::Name).startsWith(QStringLiteral("умение, способность")));
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->rowIndex(), 1);
    EXPECT_EQ(place->columnIndex(), 1);
    const QList<QAccessibleInterface*> headers = place->columnHeaderCells();
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers.front(), head);
    EXPECT_EQ(grid->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("can"));
    // The cell is a text of its own, the document's text where the cell
    // shows it, read line by line once the words are placed.
    QAccessibleTextInterface* own = cell->textInterface();
    ASSERT_NE(own, nullptr);
    const QString shown = own->text(0, own->characterCount());
    EXPECT_TRUE(shown.startsWith(QStringLiteral("умение, способность")));
    EXPECT_TRUE(view->textSelection().documentText().contains(shown));
    view->textSelection().placeText();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view->textSelection().places().empty(); }, 30000));
    int start = -1, end = -1;
    const QString first = own->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_TRUE(shown.startsWith(first));
    EXPECT_LT(first.size(), shown.size()) << "a line, not the whole cell";
    const QString second = own->textAfterOffset(0, QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(second, shown.mid(start, end - start));
    EXPECT_EQ(start, first.size());
}
