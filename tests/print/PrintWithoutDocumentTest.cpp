// A build without its document: the window still starts and lists the
// printers, but printing has no object to talk to.
#include <gtest/gtest.h>

#include "main_window/Main.h"
#include "start_dialog/StartDialog.h"
#include "tests/support/FakeServer.h"
#include "tests/support/MainWindowDriver.h"
#include "tests/support/Program.h"

using testing_support::afterStart;
using testing_support::choose;
using testing_support::FakeServer;
using testing_support::offerPrinters;
using testing_support::pressPrint;
using testing_support::Program;

namespace {

TEST(PrintWithoutDocument, ReportsTheEmptyContainerAndSendsNothing) {
    FakeServer server;
    Program program;
    afterStart(program, [&] {
        offerPrinters({"capture"});
        choose("capture", 0);
        pressPrint();
        // The window still answers afterwards.
        Form1->RadioGroup1->SetItemIndex(-1);
        pressPrint();
    });
    EXPECT_EQ(server.objectsCreated, 0);
    EXPECT_TRUE(server.log->calls.empty());
    EXPECT_EQ(program.messages, (QStringList{"Operation not allowed on an empty OLE container",
                                             QString::fromUtf8("Выберите страницы для печати!")}));
}

}  // namespace
