/*
 * Works the main window through its widgets. afterStart gives Program two steps: pressing Start in
 * the start dialog, then the wait, the test body and closing Form1. The other helpers set the
 * printer list, page group, page list and duplex box directly.
 */
#include "tests/support/MainWindowDriver.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

#include "main_window/Main.h"
#include "start_dialog/StartDialog.h"

namespace testing_support {

void afterStart(Program& program, const std::function<void()>& body) {
    program.Run({[] { Form2->Button1->click(); },
                 [&] {
                     // A Start that shows a saved view lets the window run
                     // while the document loads, its input held until then.
                     EXPECT_TRUE(WaitUntil([] { return QApplication::overrideCursor() == nullptr; }))
                         << "the document did not come";
                     body();
                     Form1->close();
                 }});
}

void offerPrinters(const QStringList& printers) {
    for (const QString& printer : printers) {
        // Names already listed are skipped, so repeated calls add no duplicates.
        if (Form1->ComboBox1->findText(printer) < 0)
            Form1->ComboBox1->addItem(printer);
    }
}

void choosePrinter(const QString& printer) {
    // An empty name gives -1 and clears the choice. An unlisted name is reported, and findText's
    // -1 then clears the choice as well, so the test goes on.
    const int index = printer.isEmpty() ? -1 : Form1->ComboBox1->findText(printer);
    if (!printer.isEmpty() && index < 0)
        ADD_FAILURE() << printer.toStdString() << " is not in the list";
    Form1->ComboBox1->setCurrentIndex(index);
}

void choose(const QString& printer, int pages, const QString& pageList, bool duplex) {
    choosePrinter(printer);
    Form1->RadioGroup1->SetItemIndex(pages);
    Form1->Edit1->setText(pageList);
    Form1->CheckBox1->setChecked(duplex);
}

// A real mouse click rather than a direct call, so the button's own click handling runs.
void pressPrint() { QTest::mouseClick(Form1->Button1, Qt::LeftButton); }

}  // namespace testing_support
