#include "platform/wordprocessor/objects/PrintService.h"

#include "platform/errors/Error.h"
#include "platform/errors/Quoted.h"
#include "platform/ole/AutomationError.h"
#include "platform/wordprocessor/objects/BusyCursor.h"
#include "platform/wordprocessor/printing/PdfAssembler.h"

namespace wordprocessor {

using ole::AutomationError;

namespace {

// The printing library and the print system speak moravel::Error; callers of
// the object model expect the automation error, with the words kept. This is
// the one place where one becomes the other.
template <class F>
auto asAutomationErrors(F&& work) {
    try {
        return work();
    } catch (const AutomationError&) {
        throw;
    } catch (const moravel::Error& e) {
        // A selection the document cannot satisfy is the caller's bad
        // argument; anything else failed on our side of the call.
        throw AutomationError(e.code() == moravel::errc::PageSelection ? ole::E_INVALIDARG : ole::E_FAIL, e.message(),
                              e.detail());
    }
}

std::string jobTitle(std::size_t job, std::size_t jobs) {
    if (jobs < 2)
        return "Документ Word";
    return job == 0 ? "Документ Word (лицевые стороны)" : "Документ Word (оборотные стороны)";
}

}  // namespace

PrintService::PrintService(moravel::cups::PrintSystem& printSystem, DocumentPdf documentPdf, TurnOverPrompt turnOver)
    : printSystem_(printSystem), documentPdf_(std::move(documentPdf)), turnOver_(std::move(turnOver)) {}

PrintService::~PrintService() = default;

void PrintService::selectPrinter(const std::string& printer) {
    asAutomationErrors([&] {
        if (!printSystem_.destinationExists(printer))
            throw AutomationError(ole::E_INVALIDARG, "Принтер " + moravel::quoted(printer) + " не найден");
        selectedPrinter_ = printer;
    });
}

std::string PrintService::activePrinter() const {
    return asAutomationErrors([&] { return printerToUse(); });
}

void PrintService::print(const PrintRequest& request) {
    asAutomationErrors([&] {
        std::vector<moravel::printing::PrintJob> jobs;
        std::string printer;
        {
            BusyCursor busy;
            printer = printerToUse();
            jobs = moravel::printing::planPrint(printablePages().pageCount(), request.pages, request.pageType,
                                                request.manualDuplex);
        }
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            // No busy cursor over the question: the user is the one to act.
            if (i > 0 && !turnOver_())
                return;
            BusyCursor busy;
            const std::vector<std::uint8_t> pdf = printablePages().assemble(jobs[i]);
            printSystem_.submitPdf(printer, pdf, jobTitle(i, jobs.size()), request.copies);
        }
    });
}

std::string PrintService::printerToUse() const {
    if (!selectedPrinter_.empty())
        return selectedPrinter_;
    std::string fallback = printSystem_.defaultDestination();
    if (fallback.empty())
        throw AutomationError(ole::E_FAIL, "Принтер не выбран, и принтера по умолчанию нет");
    return fallback;
}

const moravel::printing::PdfAssembler& PrintService::printablePages() {
    if (!printablePages_)
        printablePages_ = std::make_unique<const moravel::printing::PdfAssembler>(documentPdf_());
    return *printablePages_;
}

}  // namespace wordprocessor
