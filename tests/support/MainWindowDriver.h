#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "tests/support/Program.h"

// Drives the main window as a user would: Start in the start dialog, then the
// print choices and the print button.
namespace testing_support {

// Presses Start, runs `body` in the main window once it is up with its
// document, then closes the window so that the program ends.
void afterStart(Program& program, const std::function<void()>& body);

// Puts `printers` into the printer list where a print system would have, for
// tests whose word processor needs none.
void offerPrinters(const QStringList& printers);

// Picks the printer (which must be listed; an empty name picks none), the
// page group's item (-1 none, 0 all, 1 numbers, 2 odd, 3 even), the typed page
// list and manual duplex.
void choose(const QString& printer, int pages, const QString& pageList = {}, bool duplex = false);
void choosePrinter(const QString& printer);

void pressPrint();

}  // namespace testing_support
