// A program built without its document still starts, shows an empty
// document area after Start, says nothing, and fills the printer list.
#include <gtest/gtest.h>
#include <QApplication>

#include "main_window/Main.h"
#include "platform/resources/ResourceStream.h"
#include "start_dialog/StartDialog.h"
#include "tests/support/FakeServer.h"
#include "tests/support/MainWindowDriver.h"
#include "tests/support/Program.h"

namespace {

TEST(NoDocument, StartShowsAnEmptyContainerQuietlyAndStillListsPrinters) {
    // The test only means something in a build without the document, so it stops at once when the
    // resource is present.
    ASSERT_FALSE(resources::ResourceStream::find("p1", resources::RT_RCDATA).has_value());
    testing_support::FakeServer server;
    testing_support::Program program;
    const std::vector<std::string> printers = {"pdf-a", "capture"};
    program.printers.printers = printers;
    // The lambda runs after Start has been handled, as in the tests above that pass their checks
    // as a second step.
    testing_support::afterStart(program, [&] {
        EXPECT_FALSE(Form2->isVisible());
        EXPECT_TRUE(Form1->OleContainer->IsEmpty());
        // With no document nothing is loaded: no object created and no view settings sent.
        EXPECT_EQ(server.objectsCreated, 0);
        EXPECT_TRUE(server.log->calls.empty());
        // Both configured printers are listed, in their given order, and none is selected yet.
        ASSERT_EQ(Form1->ComboBox1->count(), static_cast<int>(printers.size()));
        for (int i = 0; i < Form1->ComboBox1->count(); ++i)
            EXPECT_EQ(Form1->ComboBox1->itemText(i).toStdString(), printers[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Form1->ComboBox1->currentIndex(), -1);
        // The focus reaching the printer list shows the stages after loading still ran.
        EXPECT_TRUE(testing_support::WaitUntil([] { return QApplication::focusWidget() == Form1->ComboBox1; }))
            << "the last stage ran too";
    });
    EXPECT_TRUE(program.messages.isEmpty()) << program.messages.join('\n').toStdString();
}

}  // namespace
