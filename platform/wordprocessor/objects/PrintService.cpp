#include "platform/wordprocessor/objects/PrintService.h"

#include <cmath>

#include "platform/errors/Error.h"
#include "platform/errors/Quoted.h"
#include "platform/log/Log.h"
#include "platform/ole/AutomationError.h"
#include "platform/wordprocessor/objects/BusyCursor.h"
#include "platform/wordprocessor/printing/PaperPlan.h"
#include "platform/wordprocessor/printing/PdfAssembler.h"
#include "platform/wordprocessor/printing/SheetLayout.h"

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

using moravel::printing::Paper;

// The table's name, then which part of the print the job is, so that a queue
// of several jobs can be told apart.
std::string jobTitle(const std::string& documentTitle, const moravel::printing::PaperJob& job) {
    return (documentTitle.empty() ? std::string("Документ Word") : documentTitle) + " — " + job.part;
}

std::vector<Paper> printerPapers(const std::vector<moravel::cups::PaperSize>& sizes) {
    std::vector<Paper> papers;
    papers.reserve(sizes.size());
    for (const auto& size : sizes)
        papers.push_back({size.width, size.length, size.left, size.right, size.top, size.bottom});
    return papers;
}

// The printer's own A4, whose margins the halves of a cut page keep clear of.
Paper cutSheet(const std::vector<Paper>& papers) {
    for (const Paper& paper : papers) {
        if (paper.sameSize(moravel::printing::a4Paper()))
            return paper;
    }
    return moravel::printing::a4Paper();
}

moravel::cups::PaperSize mediaOf(const Paper& paper) { return {paper.width, paper.length}; }

// Jobs before `failed` are already queued and will print: a user who is only
// told that printing failed prints again and gets them twice.
std::string partlySent(const std::vector<moravel::printing::PaperJob>& jobs, std::size_t failed) {
    auto parts = [&](std::size_t from, std::size_t to) {
        std::string text;
        for (std::size_t i = from; i < to; ++i)
            text += (text.empty() ? "" : "; ") + jobs[i].part;
        return text;
    };
    return "Отправлено: " + parts(0, failed) + ". Не отправлено: " + parts(failed, jobs.size());
}

}  // namespace

PrintService::PrintService(moravel::cups::PrintSystem& printSystem, DocumentPdf documentPdf, TurnOverPrompt turnOver,
                           OversizePrompt oversize)
    : printSystem_(printSystem),
      documentPdf_(std::move(documentPdf)),
      turnOver_(std::move(turnOver)),
      oversize_(std::move(oversize)) {}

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
    namespace printing = moravel::printing;
    asAutomationErrors([&] {
        std::string printer;
        std::vector<int> pages;
        std::vector<printing::PageSize> sizes;
        std::vector<Paper> papers;
        std::vector<int> oversized;
        {
            BusyCursor busy;
            printer = printerToUse();
            const printing::PdfAssembler& document = printablePages();
            pages = printing::selectPages(document.pageCount(), request.pages, request.pageType);
            sizes = document.pageSizes();
            papers = printerPapers(printSystem_.paperSizes(printer));
            oversized = printing::oversizedPages(pages, sizes, papers);
        }
        const Paper sheet = cutSheet(papers);
        printing::Oversize choice = printing::Oversize::TwoSheets;
        if (!oversized.empty()) {
            const auto answer = oversize_(oversizeQuestion(printer, oversized, sizes, sheet));
            if (!answer)
                return;
            choice = *answer;
        }

        // Odd or even pages are already one side of the paper each, so duplex
        // applies only to the full selection.
        const bool duplex = request.manualDuplex && request.pageType == printing::PageType::All;
        const std::vector<printing::PaperJob> jobs =
            printing::planPaperJobs(pages, sizes, duplex, oversized, choice, sheet);
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            const printing::PaperJob& job = jobs[i];
            // No busy cursor over the question: the user is the one to act.
            if (job.afterTurnOver && !turnOver_(job.paper.name()))
                return;
            try {
                BusyCursor busy;
                const std::vector<std::uint8_t> pdf = printablePages().assemble(job.entries, job.paper);
                const int id = printSystem_.submitPdf(
                    printer, pdf, jobTitle(printablePages().title(), job), request.copies, mediaOf(job.paper),
                    job.oneSided ? moravel::cups::Sides::OneSided : moravel::cups::Sides::AsSetUp);
                qCInfo(moravelPrint).noquote()
                    << QStringLiteral("job %1 on %2: %3; paper %4, %5, copies %6")
                           .arg(id)
                           .arg(QString::fromStdString(printer), QString::fromStdString(job.part),
                                QString::fromStdString(job.paper.name()),
                                job.oneSided ? QStringLiteral("one-sided") : QStringLiteral("sides as set up"))
                           .arg(request.copies);
            } catch (const moravel::Error& e) {
                if (i == 0)
                    throw;
                throw moravel::Error(e.code(), e.message() + ". " + partlySent(jobs, i), e.detail());
            }
        }
    });
}

OversizeQuestion PrintService::oversizeQuestion(const std::string& printer, const std::vector<int>& oversized,
                                                const std::vector<moravel::printing::PageSize>& sizes,
                                                const Paper& sheet) {
    namespace printing = moravel::printing;
    const int page = oversized.front();
    const printing::PageSize size = sizes[static_cast<std::size_t>(page - 1)];
    // Rounded down: "97 %" must not promise more than the paper shows.
    auto percent = [](double scale) { return static_cast<int>(std::floor(scale * 100 + 1e-6)); };
    OversizeQuestion question{printer, oversized, printing::paperForPage(size).name()};
    // The pictures are drawn from the jobs as they would go out, so that
    // they cannot show anything but what the printer would be sent.
    question.sheetsPdf = [this, page, sizes, sheet](printing::Oversize choice) {
        BusyCursor busy;
        const printing::PaperJob job = printing::planPaperJobs({page}, sizes, false, {page}, choice, sheet).front();
        return printablePages().assemble(job.entries, job.paper);
    };
    question.twoSheetsPercent = percent(printing::halfLayout(size, sheet, printing::Half::First).scale);
    question.fittedPercent = percent(printing::fittedLayout(size, sheet).scale);
    return question;
}

std::string PrintService::printerToUse() const {
    if (!selectedPrinter_.empty())
        return selectedPrinter_;
    std::string fallback = printSystem_.defaultDestination();
    if (fallback.empty())
        throw AutomationError(ole::E_FAIL, "Принтер не выбран, и принтера по умолчанию нет");
    return fallback;
}

void PrintService::prepareInBackground(DocumentPdf exportNow) {
    if (printablePages_ || preparing_.valid())
        return;
    // A std::async future waits for its thread when it goes, so the thread
    // never outlives the service, nor the document it reads.
    preparing_ = std::async(std::launch::async, [exportNow = std::move(exportNow)] {
        return std::make_unique<const moravel::printing::PdfAssembler>(exportNow());
    });
}

const moravel::printing::PdfAssembler& PrintService::printablePages() {
    if (!printablePages_ && preparing_.valid()) {
        try {
            printablePages_ = preparing_.get();
        } catch (const std::exception&) {
            // Prepared again below, where a failure reaches the user.
        }
    }
    if (!printablePages_)
        printablePages_ = std::make_unique<const moravel::printing::PdfAssembler>(documentPdf_());
    return *printablePages_;
}

}  // namespace wordprocessor
