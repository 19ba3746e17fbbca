#include "platform/forms/Printers.h"

#include "platform/cups/Cups.h"

namespace forms {

namespace {
QStringList destinations() {
    QStringList names;
    for (const std::string& name : moravel::cups::destinationNames())
        names.append(QString::fromStdString(name));
    return names;
}
}  // namespace

TPrinter::TPrinter() : Printers(destinations()) {}

TPrinter Printer() { return TPrinter(); }

}  // namespace forms
