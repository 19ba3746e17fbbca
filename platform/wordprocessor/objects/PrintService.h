#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/cups/PrintSystem.h"
#include "platform/wordprocessor/objects/PrintRequest.h"

namespace moravel::printing {
class PdfAssembler;
}

namespace wordprocessor {

// Printing of one document: the printer FilePrintSetup chose and PrintOut's
// jobs. Everything it raises is an ole::AutomationError with a message for the
// user: a page selection the document cannot satisfy is E_INVALIDARG, a
// failure of the print system or of preparing the pages E_FAIL, with the print
// system's words kept.
class PrintService {
public:
    // The document as PDF; asked for on the first print only, and kept.
    using DocumentPdf = std::function<std::vector<std::uint8_t>()>;
    // Asks the user to turn the printed fronts over; true to go on with the backs.
    using TurnOverPrompt = std::function<bool()>;

    PrintService(moravel::cups::PrintSystem& printSystem, DocumentPdf documentPdf, TurnOverPrompt turnOver);
    ~PrintService();
    PrintService(const PrintService&) = delete;
    PrintService& operator=(const PrintService&) = delete;

    // WordBasic.FilePrintSetup: makes `printer` the one print() sends to. The
    // print system's default is left as it is. Fails when the print system
    // does not know the printer or cannot be asked.
    void selectPrinter(const std::string& printer);

    // The printer print() would send to now: the one selected, or else the
    // print system's default. Fails when there is neither.
    std::string activePrinter() const;

    // Each job is a PDF of exactly its pages, sent to the active printer; for
    // manual duplex the user is asked to turn the stack over between the two
    // jobs, and Cancel there leaves the backs unprinted. A bad page list
    // sends nothing.
    void print(const PrintRequest& request);

private:
    std::string printerToUse() const;
    const moravel::printing::PdfAssembler& printablePages();

    moravel::cups::PrintSystem& printSystem_;
    DocumentPdf documentPdf_;
    TurnOverPrompt turnOver_;
    std::string selectedPrinter_;  // empty: the print system's default at the time of printing
    // The document never changes while the program runs, so one export serves every print.
    std::unique_ptr<const moravel::printing::PdfAssembler> printablePages_;
};

}  // namespace wordprocessor
