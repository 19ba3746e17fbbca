/*
 * Each Printer() call reads the destination names afresh, from the print system set through
 * UsePrintSystem or, while none is set, from the system's scheduler.
 */
#include "platform/forms/Printers.h"

#include "platform/cups/Cups.h"

namespace forms {

namespace {
// Null until UsePrintSystem sets it; read anew at every Printer() call.
moravel::cups::PrintSystem* inUse = nullptr;

QStringList destinations(moravel::cups::PrintSystem& printSystem) {
    QStringList names;
    for (const std::string& name : printSystem.destinationNames())
        names.append(QString::fromStdString(name));
    return names;
}
}  // namespace

TPrinter::TPrinter(moravel::cups::PrintSystem& printSystem) : Printers(destinations(printSystem)) {}

TPrinter Printer() { return TPrinter(inUse ? *inUse : moravel::cups::systemPrintSystem()); }

void UsePrintSystem(moravel::cups::PrintSystem* printSystem) { inUse = printSystem; }

}  // namespace forms
