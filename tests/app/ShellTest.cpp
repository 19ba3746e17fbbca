// The program's shell driven as a user drives it: the real forms from the
// real resources, under the offscreen platform, with the word processor
// replaced by a recording server.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "main_window/Main.h"
#include "start_dialog/StartDialog.h"
#include "tests/support/FakeServer.h"
#include "tests/support/Program.h"

using testing_support::FakeServer;
using testing_support::Program;
using testing_support::WaitUntil;

namespace {

// Closing the main form is how each test that pressed Start ends its run: every test that calls
// this checks nothing in `program.Run` after the last step but what closing left behind.
void closeMainWindow() { Form1->close(); }

// Before `Run` the main form is already the application's main form, but neither window is shown
// yet; both appear only once the program runs, with the start dialog on top.
TEST(Shell, StartsWithTheMainWindowAndTheStartDialogModalOverIt) {
    FakeServer server;
    Program program;
    EXPECT_EQ(program.application().MainForm(), Form1);
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_FALSE(Form2->isVisible());

    program.Run({[&] {
        EXPECT_TRUE(Form1->isVisible());
        EXPECT_TRUE(Form2->isVisible());
        // The start dialog is the active modal widget, so the main window behind it takes no input
        // until the dialog closes.
        EXPECT_EQ(QApplication::activeModalWidget(), Form2);
        // Nothing is filled before Start: no printers, no radio item chosen (index -1), no
        // document in the container.
        EXPECT_EQ(Form1->ComboBox1->count(), 0);
        EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), -1);
        EXPECT_TRUE(Form1->OleContainer->IsEmpty());
        // The Start button has the focus when the dialog shows, which is what lets the Enter cases
        // of `StartTest` send their key to `QApplication::focusWidget()`.
        EXPECT_EQ(QApplication::focusWidget(), Form2->Button1);
        Form2->Button2->click();
    }});
    // Quit ends the run with the main window hidden again, and nothing was reported on the way.
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_TRUE(program.messages.isEmpty()) << program.messages.join('\n').toStdString();
}

// Quit must not reach the server at all: no object is created and no late-bound call is recorded.
TEST(Shell, QuitEndsTheProgramWithoutLoadingTheDocument) {
    FakeServer server;
    Program program;
    program.Run({[] { QTest::mouseClick(Form2->Button2, Qt::LeftButton); }});
    EXPECT_EQ(server.objectsCreated, 0);
    EXPECT_TRUE(Form1->OleContainer->IsEmpty());
    EXPECT_TRUE(server.log->calls.empty());
}

// Clicking Start, pressing Enter as soon as the dialog shows, pressing Enter
// with the focus moved to Quit, and starting twice in quick succession all
// start, exactly once.
struct StartWay {
    // The name gtest gives the instance, through the name generator passed to
    // `INSTANTIATE_TEST_SUITE_P`.
    const char* name;
    std::function<void()> act;
};

class StartTest : public ::testing::TestWithParam<StartWay> {};

TEST_P(StartTest, ClosesTheDialogPresentsOnceAndFocusesThePrinterList) {
    FakeServer server;
    Program program;
    // The second step checks the state the first one left, so it sees the program after the start
    // action has been handled.
    program.Run({[&] { GetParam().act(); },
                 [&] {
                     EXPECT_FALSE(Form2->isVisible());
                     EXPECT_EQ(server.objectsCreated, 1);
                     EXPECT_FALSE(Form1->OleContainer->IsEmpty());
                     EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
                     // The focus reaches the printer list later than the dialog's closing, so it
                     // is polled for, not checked at once.
                     EXPECT_TRUE(WaitUntil([] { return QApplication::focusWidget() == Form1->ComboBox1; }));
                     closeMainWindow();
                 }});
    // Checked again after the run, so that a start still queued (the "Twice" case) had its chance
    // to create a second object and did not.
    EXPECT_EQ(server.objectsCreated, 1);
    EXPECT_TRUE(program.messages.isEmpty()) << program.messages.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StartTest,
    ::testing::Values(StartWay{"Click", [] { QTest::mouseClick(Form2->Button1, Qt::LeftButton); }},
                      StartWay{"Enter", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
                      StartWay{"EnterOnKeypad", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter); }},
                      StartWay{"EnterWithShift",
                               [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier); }},
                      StartWay{"Twice",
                               [] {
                                   // The second on its way before the dialog closed.
                                   QMetaObject::invokeMethod(Form2->Button1, &QPushButton::click, Qt::QueuedConnection);
                                   // The direct click runs first; the queued one is delivered
                                   // later from the event loop, when the dialog may already be
                                   // closed, and must start nothing a second time.
                                   Form2->Button1->click();
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// Restoring a minimised window shows it again as far as Qt is concerned, but
// it is no new showing of the form: the start dialog stays closed.
TEST(Shell, MinimisingAndRestoringRunsOnShowOnlyOnce) {
    FakeServer server;
    Program program;
    program.Run({[] { Form2->Button1->click(); },
                 [&] {
                     // Minimised, then restored to the normal state, with a few rounds of event
                     // processing after each change so that the window system's show and state
                     // events are handled before the checks.
                     for (Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowNoState}) {
                         Form1->setWindowState(state);
                         for (int i = 0; i < 5; ++i)
                             QApplication::processEvents();
                     }
                     EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
                     EXPECT_FALSE(Form2->isVisible());
                     closeMainWindow();
                 }});
    EXPECT_EQ(server.objectsCreated, 1);
    EXPECT_TRUE(program.messages.isEmpty()) << program.messages.join('\n').toStdString();
}

TEST(Shell, APrintServiceThatDoesNotAnswerAtStartIsReportedAndTheListStaysEmpty) {
    FakeServer server;
    Program program;
    // One printer is configured but the service is stopped, so the list staying empty shows the
    // failure was not papered over.
    program.printers.printers = {"capture"};
    program.printers.stopped = true;
    program.Run({[] { Form2->Button1->click(); },
                 [&] {
                     EXPECT_FALSE(Form1->OleContainer->IsEmpty()) << "the document is shown all the same";
                     EXPECT_EQ(Form1->ComboBox1->count(), 0);
                     // Exactly one message: the failed printer query is reported once and nothing
                     // else complains.
                     ASSERT_EQ(program.messages.size(), 1);
                     EXPECT_TRUE(program.messages[0].contains(QString::fromUtf8("служба печати не отвечает")))
                         << program.messages[0].toStdString();
                     closeMainWindow();
                 }});
}

// The printer list has the keyboard after Start and shows it: the style
// draws it differently from the same list without the focus.
TEST(Shell, ThePrinterListShowsThatItHasTheFocus) {
    FakeServer server;
    Program program;
    program.Run({[] { Form2->Button1->click(); },
                 [&] {
                     ASSERT_TRUE(WaitUntil([] { return QApplication::focusWidget() == Form1->ComboBox1; }));
                     // The list's look with the focus, kept to compare against its look once the
                     // focus has moved to the print button.
                     const QImage focused = Form1->ComboBox1->grab().toImage();
                     Form1->Button1->setFocus();
                     ASSERT_TRUE(WaitUntil([] { return !Form1->ComboBox1->hasFocus(); }));
                     // The two images differ only if the style draws focus on the list, which is
                     // the point of the test.
                     EXPECT_NE(Form1->ComboBox1->grab().toImage(), focused);
                     closeMainWindow();
                 }});
}

// Once the document is shown, Tab from the print button reaches it in one
// step, and Back-Tab leads back the same way: the document's container is no
// stop of its own.
TEST(Shell, TabLeadsFromThePrintButtonStraightIntoTheDocument) {
    FakeServer server;
    Program program;
    program.Run({[] { Form2->Button1->click(); },
                 [&] {
                     // The document's view exists once Start has run; the Tab checks below go to
                     // it, not to the container.
                     QWidget* document = Form1->OleContainer->View();
                     ASSERT_NE(document, nullptr);
                     Form1->Button1->setFocus();
                     ASSERT_TRUE(WaitUntil([] { return QApplication::focusWidget() == Form1->Button1; }));
                     // One Tab from the print button lands on the view; if the container were a
                     // tab stop of its own, the focus would stop on it first.
                     QTest::keyClick(Form1->Button1, Qt::Key_Tab);
                     EXPECT_EQ(QApplication::focusWidget(), document);
                     QTest::keyClick(document, Qt::Key_Tab, Qt::ShiftModifier);
                     EXPECT_EQ(QApplication::focusWidget(), Form1->Button1);
                     closeMainWindow();
                 }});
}

TEST(Shell, EveryWindowHasTheProgramsIcon) {
    FakeServer server;
    Program program;
    program.Run({[] {
        // Both pointers are cast to `QWidget*` because `Form1` and `Form2` have different types
        // and a braced list needs one element type.
        for (QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2)})
            EXPECT_FALSE(window->windowIcon().isNull()) << window->objectName().toStdString();
        Form2->Button2->click();
    }});
}

TEST(Shell, OtherKeysOnTheStartDialogDoNothing) {
    FakeServer server;
    Program program;
    program.Run({[&] {
        // Escape, a letter, Space and F1 are sent to the dialog itself; none of them may close it
        // or start loading.
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_A, Qt::Key_Space, Qt::Key_F1})
            QTest::keyClick(Form2, key);
        EXPECT_TRUE(Form2->isVisible());
        EXPECT_EQ(server.objectsCreated, 0);
        Form2->Button2->click();
    }});
}

TEST(Shell, ResizingKeepsTheFocusInThePrinterListAndIsQuietWhileTheDialogIsOpen) {
    FakeServer server;
    Program program;
    program.Run({[&] {
                     // A resize while the dialog is modal must not try to move the focus into the
                     // main window, nor report anything.
                     Form1->resize(800, 600);  // behind the modal dialog: nothing may be focused
                     QApplication::processEvents();
                     EXPECT_TRUE(program.messages.isEmpty()) << program.messages.join('\n').toStdString();
                     Form2->Button1->click();
                 },
                 [&] {
                     // The focus is moved away from the printer list first, so that the resize
                     // visibly brings it back.
                     Form1->Edit1->setFocus();
                     EXPECT_TRUE(WaitUntil([] { return QApplication::focusWidget() == Form1->Edit1; }));
                     Form1->resize(900, 700);
                     EXPECT_TRUE(WaitUntil([] { return QApplication::focusWidget() == Form1->ComboBox1; }));
                     // The document area follows the window.
                     EXPECT_EQ(Form1->OleContainer->width(), 900 - 4);
                     closeMainWindow();
                 }});
    EXPECT_TRUE(program.messages.isEmpty()) << program.messages.join('\n').toStdString();
}

TEST(Shell, AResizeBeforeTheWindowIsShownIsQuiet) {
    // No server and no run: the form exists but was never shown, and a resize then must stay
    // silent.
    Program program;
    Form1->resize(640, 480);
    QApplication::processEvents();
    EXPECT_TRUE(program.messages.isEmpty());
}

TEST(Shell, AFailureWhilePresentingIsShownAndTheWindowStaysUsable) {
    FakeServer server;
    // The server refuses to create the object, so Start's presentation fails.
    server.failToCreate = true;
    Program program;
    program.Run({[&] { Form2->Button1->click(); },
                 [&] {
                     EXPECT_FALSE(Form2->isVisible());
                     // The failure gives one message, the fixed text about a damaged document,
                     // rather than the server's own error.
                     ASSERT_EQ(program.messages.size(), 1);
                     EXPECT_EQ(program.messages[0],
                               QString::fromUtf8("Документ программы повреждён, и показать его нельзя."));
                     EXPECT_TRUE(Form1->isVisible());
                     // The printer list stays empty: after the failure the later stages did not
                     // run.
                     EXPECT_EQ(Form1->ComboBox1->count(), 0);
                     QTest::mouseClick(Form1->Button1, Qt::LeftButton);  // the window still answers
                     // Clicking the print button with no printer chosen gives its own message,
                     // which shows the window still handles input after the failure.
                     EXPECT_EQ(program.messages.last(), QString::fromUtf8("Выберите принтер!"));
                     closeMainWindow();
                 }});
    EXPECT_FALSE(Form1->isVisible());
}

}  // namespace
