/*
 * Each call reaches an object from the document through late-bound property reads, then sets one
 * property or calls one method on it.
 */
#include "automation/WordAutomation.h"

#include "platform/ole/LateBinding.h"

namespace automation {

using ole::callMethod;
using ole::getObject;
using ole::putProperty;
using ole::Variant;

void HideRulers(ole::Dispatch& document) {
    // Both reads are made again on every call, so the pane is always the document's current active
    // one.
    auto pane = getObject(*getObject(document, u"ActiveWindow"), u"ActivePane");
    putProperty(*pane, u"DisplayRulers", Variant::fromBool(false));
}

void FitPageWidth(ole::Dispatch& document) {
    auto pane = getObject(*getObject(document, u"ActiveWindow"), u"ActivePane");
    auto zoom = getObject(*getObject(*pane, u"View"), u"Zoom");
    putProperty(*zoom, u"PageFit", Variant::fromInt(PageFitBestFit));
}

void DisableAlerts(ole::Dispatch& document) {
    putProperty(*getObject(document, u"Application"), u"DisplayAlerts", Variant::fromBool(false));
}

void SelectPrinter(ole::Dispatch& document, const std::u16string& printer) {
    // FilePrintSetup goes to the WordBasic object, reached through Application, not to the
    // document itself.
    auto wordBasic = getObject(*getObject(document, u"Application"), u"WordBasic");
    // Choosing a printer for this program must not change the user's default.
    callMethod(*wordBasic, u"FilePrintSetup",
               {{u"Printer", Variant::fromString(printer)}, {u"DoNotSetAsSysDefault", Variant::fromInt(1)}});
}

void PrintOut(ole::Dispatch& document, const ole::NamedArgs& args) {
    callMethod(*getObject(document, u"Application"), u"PrintOut", args);
}

}  // namespace automation
