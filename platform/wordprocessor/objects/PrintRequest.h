#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/wordprocessor/objects/DispatchObject.h"
#include "platform/wordprocessor/printing/PrintPlan.h"

namespace wordprocessor {

// Application.PrintOut's named arguments, in the order the word processor
// declares them.
const std::vector<std::u16string>& printOutParameters();

// What a PrintOut call asks for, once its arguments are read.
struct PrintRequest {
    int copies = 1;
    std::optional<std::string> pages;  // absent: every page
    moravel::printing::PageType pageType = moravel::printing::PageType::All;
    bool manualDuplex = false;

    bool operator==(const PrintRequest&) const = default;
};

// Reads PrintOut's arguments (one slot per printOutParameters() entry,
// omitted ones holding the omitted marker; references are followed). Raises
// ole::AutomationError for a value of the wrong type or a request this word
// processor cannot carry out, such as printing to a file.
PrintRequest readPrintOutArguments(const DispatchObject::Arguments& args);

}  // namespace wordprocessor
