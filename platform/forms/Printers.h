#pragma once

#include <QStringList>

namespace moravel::cups {
class PrintSystem;
}

namespace forms {

// The printers the program can print to, read from a print system when the
// object is made: ask Printer() again for a fresh list.
class TPrinter {
public:
    explicit TPrinter(moravel::cups::PrintSystem& printSystem);

    // Destination names exactly as the print system gives them, in its order
    // (an instance as "queue/instance").
    const QStringList Printers;
};

// The printers of the print system in use: the system's scheduler, unless a
// test has put another in its place. A print system that cannot be asked
// raises its error: an empty list would only say "no printers".
TPrinter Printer();

// Puts `printSystem` in place of the system's scheduler (null: back to it).
void UsePrintSystem(moravel::cups::PrintSystem* printSystem);

}  // namespace forms
