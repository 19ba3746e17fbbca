#include "automation/WordAutomation.h"

#include "platform/ole/LateBinding.h"

namespace automation {

using ole::getObject;
using ole::putProperty;
using ole::Variant;

void HideRulers(ole::Dispatch& document) {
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

}  // namespace automation
