/*
 * Prints the engine document through the print system and lets scripts choose the printer.
 * printDocument picks the printer, either the selected one or the system default. It then gets the
 * page assembler, which is built once from a PDF export of the document and cached in the context.
 * It plans the jobs for the request, then assembles and submits each job as its own PDF. A
 * replaceable prompt runs between jobs. Every call into the printing library or CUPS goes through
 * printSystem, so callers only ever see ole::AutomationError.
 */
#include "platform/wordprocessor/PrintService.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "platform/cups/Cups.h"
#include "platform/errors/Error.h"
#include "platform/ole/AutomationError.h"
#include "platform/wordprocessor/BusyCursor.h"
#include "platform/wordprocessor/printing/PdfAssembler.h"
#include "platform/wordprocessor/printing/PrintPlan.h"

namespace wordprocessor {

using ole::AutomationError;

namespace {

// The printing library and the print system speak moravel::Error; callers of
// the object model expect the automation error, with the words kept.
template <class F>
auto printSystem(F&& call) {
    // An AutomationError raised inside the call passes through unchanged, so it keeps its own
    // code; only moravel::Error is translated.
    try {
        return call();
    } catch (const AutomationError&) {
        throw;
    } catch (const moravel::Error& e) {
        // A selection the document cannot satisfy is the caller's bad
        // argument; anything else failed on our side of the call.
        throw AutomationError(e.code() == moravel::errc::PageSelection ? ole::E_INVALIDARG : ole::E_FAIL, e.message());
    }
}

bool askToTurnOver(QWidget* parent) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Печать вручную на обеих сторонах"),
                    QStringLiteral("Выньте отпечатанные страницы, переверните стопку и положите её обратно "
                                   "в лоток. Затем нажмите OK, чтобы напечатать оборотные стороны."),
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

// Empty until setDuplexPrompt installs a prompt, and an empty prompt means the real message box is
// used.
DuplexPrompt& duplexPrompt() {
    static DuplexPrompt prompt;
    return prompt;
}

// The export runs only on the first print of a context; later prints reuse the cached assembler
// and its page count.
const moravel::printing::PdfAssembler& printablePages(DocumentContext& context) {
    if (!context.printablePages) {
        if (!context.engineDocument)
            throw AutomationError(ole::E_FAIL, "Документ не загружен — печатать нечего");
        const QByteArray pdf = context.engineDocument->exportPdf();
        context.printablePages = printSystem([&] {
            return std::make_shared<const moravel::printing::PdfAssembler>(
                std::vector<std::uint8_t>(pdf.begin(), pdf.end()));
        });
    }
    return *context.printablePages;
}

// A single job gets the plain title; with two or more jobs, job 0 is the fronts and every later
// job is the backs.
std::string jobTitle(std::size_t job, std::size_t jobs) {
    if (jobs < 2)
        return "Документ Word";
    return job == 0 ? "Документ Word (лицевые стороны)" : "Документ Word (оборотные стороны)";
}

}  // namespace

void selectPrinter(DocumentContext& context, const std::string& printer) {
    if (!printSystem([&] { return moravel::cups::destinationExists(printer); }))
        throw AutomationError(ole::E_INVALIDARG, "Принтер «" + printer + "» не найден");
    context.activePrinter = printer;
}

// A selected printer wins even if it has since disappeared from the print system; only when none
// is selected is the system default asked for.
std::string activePrinter(const DocumentContext& context) {
    if (!context.activePrinter.empty())
        return context.activePrinter;
    std::string fallback = printSystem([] { return moravel::cups::defaultDestination(); });
    if (fallback.empty())
        throw AutomationError(ole::E_FAIL, "Принтер не выбран, и принтера по умолчанию нет");
    return fallback;
}

void printDocument(DocumentContext& context, const PrintRequest& request) {
    std::vector<moravel::printing::PrintJob> jobs;
    const moravel::printing::PdfAssembler* pages = nullptr;
    std::string printer;
    {
        // The busy cursor covers only the lookup, export and planning, so it is gone before any
        // duplex prompt appears. Planning before any submission means a bad page list raises
        // before anything is sent.
        BusyCursor busy;
        printer = activePrinter(context);
        pages = &printablePages(context);
        jobs = printSystem([&] {
            return moravel::printing::planPrint(pages->pageCount(), request.pages, request.pageType,
                                                request.manualDuplex);
        });
    }

    // Jobs go out in plan order; before each job after the first the user is asked, and a refusal
    // returns with the earlier jobs already submitted and the rest never sent.
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (i > 0) {
            // With no view the prompt has no parent window.
            QWidget* parent = context.view ? context.view->window() : nullptr;
            const DuplexPrompt& prompt = duplexPrompt();
            if (!(prompt ? prompt(parent) : askToTurnOver(parent)))
                return;
        }
        BusyCursor busy;
        const std::vector<std::uint8_t> pdf = printSystem([&] { return pages->assemble(jobs[i]); });
        printSystem([&] { return moravel::cups::submitPdf(printer, pdf, jobTitle(i, jobs.size()), request.copies); });
    }
}

// The stored prompt is moved out before the new one is moved in, so passing an empty function
// makes printDocument fall back to askToTurnOver.
DuplexPrompt setDuplexPrompt(DuplexPrompt prompt) {
    DuplexPrompt previous = std::move(duplexPrompt());
    duplexPrompt() = std::move(prompt);
    return previous;
}

}  // namespace wordprocessor
