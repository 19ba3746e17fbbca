#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/cups/PrintSystem.h"
#include "platform/wordprocessor/objects/OversizePrompt.h"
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
    // Asks the user to turn the printed fronts on `paper` ("A4") over; true to
    // go on with the backs.
    using TurnOverPrompt = std::function<bool(const std::string& paper)>;
    // Asks what to do with pages larger than any paper of the printer; empty
    // to print nothing.
    using OversizePrompt = std::function<std::optional<moravel::printing::Oversize>(const OversizeQuestion&)>;

    PrintService(moravel::cups::PrintSystem& printSystem, DocumentPdf documentPdf, TurnOverPrompt turnOver,
                 OversizePrompt oversize);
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

    // Each job is a PDF of exactly its pages on one paper, sent to the active
    // printer with that paper (see PaperPlan.h): every page at its own size on
    // paper of that size. Pages larger than any paper the printer has are
    // asked about first, once, and Cancel there sends nothing. For manual
    // duplex the user is asked to turn the stack over before each paper's
    // backs, and Cancel there stops the print. A bad page list sends nothing.
    void print(const PrintRequest& request);

    // Prepares, on a thread of its own, what the first print would otherwise
    // wait for: the document's PDF from `exportNow` (which must be safe to
    // call off the user interface's thread) and its reading. A print that
    // comes first waits for it; one that finds it failed prepares anew and
    // reports what goes wrong then. Called once the document is on screen.
    void prepareInBackground(DocumentPdf exportNow);

private:
    std::string printerToUse() const;
    OversizeQuestion oversizeQuestion(const std::string& printer, const std::vector<int>& oversized,
                                      const std::vector<moravel::printing::PageSize>& sizes,
                                      const moravel::printing::Paper& sheet);
    const moravel::printing::PdfAssembler& printablePages();

    moravel::cups::PrintSystem& printSystem_;
    DocumentPdf documentPdf_;
    TurnOverPrompt turnOver_;
    OversizePrompt oversize_;
    std::string selectedPrinter_;  // empty: the print system's default at the time of printing
    // The document never changes while the program runs, so one export serves every print.
    std::unique_ptr<const moravel::printing::PdfAssembler> printablePages_;
    // Declared last, so that it is waited for before anything it may use goes.
    std::future<std::unique_ptr<const moravel::printing::PdfAssembler>> preparing_;
};

}  // namespace wordprocessor
