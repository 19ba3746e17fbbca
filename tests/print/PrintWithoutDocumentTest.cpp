// A build without its document: the window still starts and lists the
// printers, but printing has no object to talk to.
#include <gtest/gtest.h>
#include <QTest>

#include "main_window/Main.h"
#include "start_dialog/StartDialog.h"
#include "tests/support/FakeServer.h"
#include "tests/support/Program.h"

using testing_support::FakeServer;
using testing_support::Program;

namespace {

TEST(PrintWithoutDocument, ReportsTheEmptyContainerAndSendsNothing) {
    FakeServer server;
    Program program;
    program.Run({[] { Form2->Button1->click(); },
                 [&] {
                     Form1->ComboBox1->addItem("capture");
                     Form1->ComboBox1->setCurrentIndex(0);
                     Form1->RadioGroup1->SetItemIndex(0);
                     QTest::mouseClick(Form1->Button1, Qt::LeftButton);
                     // The window still answers afterwards.
                     Form1->RadioGroup1->SetItemIndex(-1);
                     QTest::mouseClick(Form1->Button1, Qt::LeftButton);
                     Form1->close();
                 }});
    EXPECT_EQ(server.objectsCreated, 0);
    EXPECT_TRUE(server.log->calls.empty());
    EXPECT_EQ(program.messages, (QStringList{"Operation not allowed on an empty OLE container",
                                             QString::fromUtf8("Выберите страницы для печати!")}));
}

}  // namespace
