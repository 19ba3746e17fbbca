#pragma once

#include <functional>
#include <string>

#include "platform/wordprocessor/DocumentContext.h"
#include "platform/wordprocessor/PrintRequest.h"

class QWidget;

namespace wordprocessor {

// WordBasic.FilePrintSetup: makes `printer` the printer PrintOut sends to. The
// print system's default is left as it is. Raises ole::AutomationError when
// the print system does not know the printer or cannot be asked.
void selectPrinter(DocumentContext& context, const std::string& printer);

// The printer PrintOut would send to now: the one selected, or else the print
// system's default. Raises ole::AutomationError when there is neither.
std::string activePrinter(const DocumentContext& context);

// Prints the document. Each job is a PDF of exactly its pages, sent to the
// active printer; for manual duplex the user is asked to turn the stack over
// between the two jobs, and Cancel there leaves the backs unprinted. Failures
// of the page list or of the print system raise ole::AutomationError with a
// message for the user; a bad page list sends nothing.
void printDocument(DocumentContext& context, const PrintRequest& request);

// Asks the user to turn the printed fronts over; true to go on with the backs.
// Tests replace it so that no modal box blocks them.
using DuplexPrompt = std::function<bool(QWidget* parent)>;
// Installs `prompt` (an empty function restores the real box) and returns the
// previous one.
DuplexPrompt setDuplexPrompt(DuplexPrompt prompt);

}  // namespace wordprocessor
