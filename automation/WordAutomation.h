#pragma once

#include <string>

#include "platform/ole/Dispatch.h"
#include "platform/ole/LateBinding.h"

// The calls the program makes into the word processor's object model. Each
// starts from the document object, which the caller takes afresh from the
// container for every call.
namespace automation {

// Document.ActiveWindow.ActivePane.DisplayRulers := False
void HideRulers(ole::Dispatch& document);
// Document.ActiveWindow.ActivePane.View.Zoom.PageFit := 2 (best fit)
void FitPageWidth(ole::Dispatch& document);
// Document.Application.DisplayAlerts := False
void DisableAlerts(ole::Dispatch& document);
// Document.Application.WordBasic.FilePrintSetup(Printer := printer,
//     DoNotSetAsSysDefault := 1)
void SelectPrinter(ole::Dispatch& document, const std::u16string& printer);
// Document.Application.PrintOut(...) with `args` as built by PrintOutArguments
void PrintOut(ole::Dispatch& document, const ole::NamedArgs& args);

inline constexpr int PageFitBestFit = 2;

}  // namespace automation
