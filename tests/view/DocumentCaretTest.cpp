// The caret in the document, on a document in place of the engine's whose
// words stand in three lines near the top of the first page and one on the
// last: how the keys move it, what a screen reader is told, and that without
// it the keys scroll as before.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "FakeDocument.h"
#include "platform/wordprocessor/view/DocumentCaret.h"
#include "platform/wordprocessor/view/PageView.h"
#include "platform/wordprocessor/view/TextSelection.h"

namespace {

using wordprocessor::PageView;

// Seven word rectangles in twips stand for the seven words of text(). Two are on the first line,
// three on the second and one on the third, each line starting at x 1440, and the last one is on
// page 5.
class WordsDocument : public viewtest::FakeDocument {
public:
    QString text() const override { return QStringLiteral("First line\nsecond line here\nthird\nlast"); }
    std::vector<std::vector<QRect>> wordRectangles() override {
        // This is the top of the fifth page as FakeDocument stacks its pages: 4 × (16838 + 500) =
        // 69352 twips.
        const int lastPage = 4 * (kHeight + kGapTwips);
        return {{QRect(1440, 1440, 500, 240)},           {QRect(2040, 1440, 400, 240)}, {QRect(1440, 1920, 600, 240)},
                {QRect(2140, 1920, 400, 240)},           {QRect(2640, 1920, 400, 240)}, {QRect(1440, 2400, 500, 240)},
                {QRect(1440, lastPage + 1440, 400, 240)}};
    }
};

class DocumentCaretTest : public ::testing::Test {
protected:
    // The parent is shown and exposed before the view is made, so key clicks reach a visible view
    // that has the focus.
    void SetUp() override {
        site.resize(800, 600);
        site.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&site));
        view = new PageView(std::make_shared<WordsDocument>(), &site);
        view->setRulerVisible(false);
        view->show();
        view->setFocus();
    }

    int scroll() const { return view->verticalScrollBar()->value(); }
    QAccessibleTextInterface* accessible() const {
        return QAccessible::queryAccessibleInterface(view)->textInterface();
    }
    // The line a screen reader reads at the caret.
    QString lineAtCaret() const {
        int start = 0, end = 0;
        // start and end receive the line's bounds; only the returned text is used.
        return accessible()->textAtOffset(accessible()->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    }
    // F7 turns the caret on at once, but the word places arrive later; waiting for them here lets
    // each following key act as soon as it is pressed.
    void turnOn() {
        QTest::keyClick(view, Qt::Key_F7);
        ASSERT_TRUE(view->caret().on());
        ASSERT_TRUE(QTest::qWaitFor([this] { return !view->textSelection().places().empty(); }));
    }

    QWidget site;
    PageView* view = nullptr;
};

// Without the caret, Down scrolls the view and Home goes back to the top.
TEST_F(DocumentCaretTest, WithoutItTheKeysScroll) {
    ASSERT_FALSE(view->caret().on());
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_GT(scroll(), 0);
    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_EQ(scroll(), 0);
}

TEST_F(DocumentCaretTest, MovesByLineAndWordAndAScreenReaderReadsTheLineItIsOn) {
    ASSERT_NO_FATAL_FAILURE(turnOn());
    EXPECT_EQ(view->caret().position(), 0) << "at the first word in view";
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int position;
        const char* line;
    };
    // Positions are offsets into text(). "second" starts at 11, after "First line\n"; "line"
    // starts at 18 and "third" at 28. End stops at 27, the end of "here" before its newline, and
    // Ctrl+Home returns to 0.
    const Step steps[] = {
        {Qt::Key_Down, Qt::NoModifier, 11, "second line here\n"},
        {Qt::Key_Down, Qt::NoModifier, 28, "third\n"},
        {Qt::Key_Up, Qt::NoModifier, 11, "second line here\n"},
        {Qt::Key_Right, Qt::ControlModifier, 18, "second line here\n"},
        {Qt::Key_End, Qt::NoModifier, 27, "second line here\n"},
        {Qt::Key_Home, Qt::ControlModifier, 0, "First line\n"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.position);
        QTest::keyClick(view, s.key, s.modifiers);
        EXPECT_EQ(view->caret().position(), s.position);
        EXPECT_EQ(accessible()->cursorPosition(), s.position);
        EXPECT_EQ(lineAtCaret(), QString::fromUtf8(s.line));
    }
    EXPECT_EQ(scroll(), 0) << "all of it in view";
    // Ctrl+End goes to the only word on page 5, and the view scrolls to follow it.
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(lineAtCaret(), QStringLiteral("last"));
    EXPECT_GT(scroll(), 0) << "the view follows the caret to the last page";
}

TEST_F(DocumentCaretTest, ShiftSelectsAndCtrlCCopiesWhatItSelected) {
    ASSERT_NO_FATAL_FAILURE(turnOn());
    QTest::keyClick(view, Qt::Key_Down);
    // Two Ctrl+Shift+Right steps from offset 11 extend the selection over "second " and then "line
    // ", covering offsets 11 to 23.
    QTest::keyClick(view, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    int start = -1, end = -1;
    ASSERT_EQ(accessible()->selectionCount(), 1);
    accessible()->selection(0, &start, &end);
    EXPECT_EQ(accessible()->text(start, end), QStringLiteral("second line "));
    EXPECT_FALSE(view->textSelection().rects().empty()) << "drawn on the page";

    // The spy is set up before Ctrl+C so that a copied signal emitted later is caught; the
    // clipboard is read only after that signal.
    QSignalSpy copied(&view->textSelection(), &wordprocessor::TextSelection::copied);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(copied.wait(5000));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("second line "));

    QTest::keyClick(view, Qt::Key_Left);
    EXPECT_EQ(accessible()->selectionCount(), 0) << "a move without Shift ends the selection";
    EXPECT_TRUE(view->textSelection().rects().empty());
}

// Keys pressed right after F7, before the places arrive, are held and applied later. Two Downs end
// at 28, the start of "third", and the view does not scroll.
TEST_F(DocumentCaretTest, MovesAskedForWhileTheWordsArePlacedAreDoneOnceTheyAre) {
    QTest::keyClick(view, Qt::Key_F7);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    ASSERT_TRUE(view->textSelection().places().empty()) << "asked before the places came";
    EXPECT_TRUE(QTest::qWaitFor([this] { return view->caret().position() == 28; }));
    EXPECT_EQ(scroll(), 0) << "not scrolled instead";
}

TEST(DocumentCaret, WhereTheEngineCannotPlaceTheWordsTheKeysScroll) {
    QWidget site;
    site.resize(800, 600);
    site.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&site));
    auto* view = new PageView(std::make_shared<viewtest::FakeDocument>(), &site);  // no words
    view->show();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F7);
    // Down is pressed on every poll because the first presses are held while the places are
    // awaited. Once the document has given its empty list of words, a press scrolls.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QTest::keyClick(view, Qt::Key_Down);
        return view->verticalScrollBar()->value() > 0;
    })) << "the keys wait for the places while they are asked for, then scroll";
}

TEST_F(DocumentCaretTest, F7TurnsItOffAgainAndTheKeysScroll) {
    ASSERT_NO_FATAL_FAILURE(turnOn());
    QTest::keyClick(view, Qt::Key_F7);
    EXPECT_FALSE(view->caret().on());
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_GT(scroll(), 0);
}

TEST_F(DocumentCaretTest, TheViewShowsAFrameWhileItHasTheFocus) {
    // Samples the leftmost viewport pixel halfway down, where the focus frame is drawn.
    const auto edge = [this] {
        return view->viewport()->grab().toImage().pixelColor(0, view->viewport()->height() / 2);
    };
    ASSERT_TRUE(view->hasFocus());
    EXPECT_EQ(edge(), view->palette().color(QPalette::Highlight));
    view->clearFocus();
    EXPECT_NE(edge(), view->palette().color(QPalette::Highlight));
}

}  // namespace
