#include "platform/wordprocessor/PrintService.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "platform/cups/Cups.h"
#include "platform/errors/Error.h"
#include "platform/ole/AutomationError.h"
#include "platform/ole/Utf8.h"
#include "platform/wordprocessor/BusyCursor.h"
#include "platform/wordprocessor/printing/PdfAssembler.h"
#include "platform/wordprocessor/printing/PrintPlan.h"

namespace wordprocessor {

using ole::AutomationError;
using ole::Variant;

namespace {

// Declaration order of PrintOut; a named call may give them in any order.
enum Parameter : std::size_t {
    Background,
    Append,
    Range,
    OutputFileName,
    From,
    To,
    Item,
    Copies,
    Pages,
    PageType,
    PrintToFile,
    Collate,
    FileName,
    ActivePrinterMacGX,
    ManualDuplexPrint,
    PrintZoomColumn,
    PrintZoomRow,
    PrintZoomPaperWidth,
    PrintZoomPaperHeight,
    ParameterCount
};

// Range values as the object model numbers them.
constexpr int RangeAllDocument = 0;
constexpr int RangeFromTo = 3;
constexpr int RangeOfPages = 4;
// Item: the document's own content, as opposed to its comments, styles, ...
constexpr int ItemDocumentContent = 0;

bool given(const Variant& v) { return !v.isOmitted() && v.value().type() != Variant::Type::Empty; }

int intOr(const Variant& v, int fallback) { return given(v) ? v.toInt() : fallback; }
bool boolOr(const Variant& v, bool fallback) { return given(v) ? v.toBool() : fallback; }

// From and To are page numbers that scripts pass as text or as numbers.
std::string pageText(const Variant& v) {
    return v.value().type() == Variant::Type::Int32 ? std::to_string(v.toInt()) : ole::toUtf8(v.toString());
}

[[noreturn]] void unsupported(const std::string& message) { throw AutomationError(ole::E_INVALIDARG, message); }

// The print system speaks moravel::Error; callers of the object model expect
// the automation error, with the print system's words kept.
template <class F>
auto printSystem(F&& call) {
    try {
        return call();
    } catch (const AutomationError&) {
        throw;
    } catch (const moravel::Error& e) {
        throw AutomationError(ole::E_FAIL, e.message());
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

DuplexPrompt& duplexPrompt() {
    static DuplexPrompt prompt;
    return prompt;
}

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

std::string jobTitle(std::size_t job, std::size_t jobs) {
    if (jobs < 2)
        return "Документ Word";
    return job == 0 ? "Документ Word (лицевые стороны)" : "Документ Word (оборотные стороны)";
}

}  // namespace

const std::vector<std::u16string>& printOutParameters() {
    static const std::vector<std::u16string> names{u"Background",
                                                   u"Append",
                                                   u"Range",
                                                   u"OutputFileName",
                                                   u"From",
                                                   u"To",
                                                   u"Item",
                                                   u"Copies",
                                                   u"Pages",
                                                   u"PageType",
                                                   u"PrintToFile",
                                                   u"Collate",
                                                   u"FileName",
                                                   u"ActivePrinterMacGX",
                                                   u"ManualDuplexPrint",
                                                   u"PrintZoomColumn",
                                                   u"PrintZoomRow",
                                                   u"PrintZoomPaperWidth",
                                                   u"PrintZoomPaperHeight"};
    static_assert(ParameterCount == 19);
    return names;
}

PrintRequest readPrintOutArguments(const DispatchObject::Arguments& args) {
    if (args.size() != ParameterCount)
        throw AutomationError(ole::DISP_E_BADPARAMCOUNT, "Неверное число аргументов PrintOut");

    if (boolOr(args[PrintToFile], false))
        unsupported("Печать в файл не поддерживается");
    if (given(args[FileName]) && !args[FileName].toString().empty())
        unsupported("Печать другого файла не поддерживается");
    if (const int item = intOr(args[Item], ItemDocumentContent); item != ItemDocumentContent)
        unsupported("Печатается только содержимое документа (Item = 0), а не Item = " + std::to_string(item));

    PrintRequest request;
    request.copies = intOr(args[Copies], 1);
    if (request.copies < 1)
        unsupported("Неверное число копий: " + std::to_string(request.copies));
    request.pageType = intOr(args[PageType], 0);
    request.manualDuplex = boolOr(args[ManualDuplexPrint], false);

    switch (const int range = intOr(args[Range], RangeAllDocument)) {
    case RangeAllDocument:
        break;
    case RangeOfPages:
        // Pages counts only with this range, as in the word processor's own
        // dialog; an absent list means the whole document.
        if (given(args[Pages]))
            request.pages = ole::toUtf8(args[Pages].toString());
        break;
    case RangeFromTo: {
        if (!given(args[From]) || !given(args[To]))
            unsupported("Для печати диапазона нужны обе границы: From и To");
        request.pages = pageText(args[From]) + "-" + pageText(args[To]);
        break;
    }
    default:
        unsupported("Неподдерживаемый диапазон печати: Range = " + std::to_string(range));
    }
    return request;
}

void selectPrinter(DocumentContext& context, const std::string& printer) {
    if (!printSystem([&] { return moravel::cups::destinationExists(printer); }))
        throw AutomationError(ole::E_INVALIDARG, "Принтер «" + printer + "» не найден");
    context.activePrinter = printer;
}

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
        BusyCursor busy;
        printer = activePrinter(context);
        pages = &printablePages(context);
        jobs = moravel::printing::planPrint(pages->pageCount(), request.pages, request.pageType, request.manualDuplex);
    }

    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (i > 0) {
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

DuplexPrompt setDuplexPrompt(DuplexPrompt prompt) {
    DuplexPrompt previous = std::move(duplexPrompt());
    duplexPrompt() = std::move(prompt);
    return previous;
}

}  // namespace wordprocessor
