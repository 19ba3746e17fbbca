// The windows on a screen smaller than they are designed (a laptop at a
// scale of 2 has 683 x 384 points): each stays on the screen, its title bar
// and its first controls never pushed off the top or the left.
#include <gtest/gtest.h>
#include <QApplication>
#include <QScreen>

#include "main_window/Main.h"
#include "start_dialog/StartDialog.h"
#include "tests/support/FakeServer.h"
#include "tests/support/Program.h"

using testing_support::FakeServer;
using testing_support::Program;

namespace {

TEST(SmallScreen, EachWindowStaysOnTheScreen) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_LT(available.width(), 726) << "run with the small screen's configuration";
    FakeServer server;
    Program program;
    program.Run({[&] {
                     const QRect dialog = Form2->frameGeometry();
                     EXPECT_GE(dialog.left(), available.left());
                     EXPECT_GE(dialog.top(), available.top());
                     Form2->Button1->click();
                 },
                 [&] {
                     // The main window can be resized, so it is made to fit; its
                     // frame, which no window system tells before the window is
                     // shown, may still reach past the right and bottom edges.
                     const QRect frame = Form1->frameGeometry();
                     EXPECT_GE(frame.left(), available.left());
                     EXPECT_GE(frame.top(), available.top());
                     EXPECT_LE(Form1->width(), available.width());
                     EXPECT_LE(Form1->height(), available.height());
                     Form1->close();
                 }});
}

}  // namespace
