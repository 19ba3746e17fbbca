#pragma once

#include <QStringList>

namespace forms {

// The printers the program can print to, read from the print system when the
// object is made: ask Printer() again for a fresh list.
class TPrinter {
public:
    TPrinter();

    // Destination names exactly as the print system gives them, in its order
    // (an instance as "queue/instance").
    const QStringList Printers;
};

// A print system that is not running has no printers to offer: the list is
// then empty.
TPrinter Printer();

}  // namespace forms
