/*
 * Keeps an in-memory print system for tests. The query methods read the public printer list and
 * default printer. submitPdf appends each accepted job to the public jobs list and returns the job
 * count as its id. While stopped is set, the query and submit methods throw the same unavailable
 * error; paperSizes instead reports no sizes. submitPdf checks in a fixed order (arguments,
 * stopped, known printer, then the refusal limit), so a test that sets several of these conditions
 * sees the first one.
 */
#include "tests/support/MemoryPrintSystem.h"

#include <algorithm>

#include "platform/errors/Error.h"

namespace testing_support {
namespace {

// Each check of stopped except the one in paperSizes comes through here, so those errors share the
// PrintServiceUnavailable code and differ only in the leading text that names the request.
[[noreturn]] void unavailable(const std::string& what) {
    throw moravel::Error(moravel::errc::PrintServiceUnavailable, what + ": служба печати не отвечает");
}

}  // namespace

MemoryPrintSystem::MemoryPrintSystem(std::vector<std::string> printers, std::string defaultPrinter)
    : printers(std::move(printers)), defaultPrinter(std::move(defaultPrinter)) {}

std::vector<std::string> MemoryPrintSystem::destinationNames() {
    if (stopped)
        unavailable("Не удалось получить список принтеров");
    return printers;
}

std::string MemoryPrintSystem::defaultDestination() {
    if (stopped)
        unavailable("Не удалось узнать принтер по умолчанию");
    return defaultPrinter;
}

bool MemoryPrintSystem::destinationExists(const std::string& name) {
    if (stopped)
        unavailable("Не удалось проверить принтер «" + name + "»");
    return std::find(printers.begin(), printers.end(), name) != printers.end();
}

std::vector<moravel::cups::PaperSize> MemoryPrintSystem::paperSizes(const std::string& printer) {
    const auto found = papers.find(printer);
    // An unknown printer and a stopped system both yield an empty list rather than an error, just
    // as a printer with no entry in papers does.
    return stopped || found == papers.end() ? std::vector<moravel::cups::PaperSize>{} : found->second;
}

int MemoryPrintSystem::submitPdf(const std::string& printer, std::span<const std::uint8_t> pdf,
                                 const std::string& title, int copies, const moravel::cups::PaperSize& paper,
                                 moravel::cups::Sides sides) {
    if (copies < 1 || pdf.empty())
        throw moravel::Error(moravel::errc::PrintArgument, "Нечего печатать на принтере «" + printer + "»");
    if (stopped)
        unavailable("Ошибка печати на принтере «" + printer + "»");
    if (std::find(printers.begin(), printers.end(), printer) == printers.end())
        throw moravel::Error(moravel::errc::PrinterNotFound, "Принтер «" + printer + "» не найден");
    // With the default SIZE_MAX limit this never fires; with the limit set to 2, the third job is
    // refused and jobs keeps the first two.
    if (jobs.size() >= acceptedBeforeRefusal)
        throw moravel::Error(moravel::errc::PrinterNotAccepting, "Принтер «" + printer + "» не принимает задания");
    jobs.push_back({printer, {pdf.begin(), pdf.end()}, title, copies, paper, sides});
    // The id is the job count after the push: the first job gets 1 and the second gets 2.
    return static_cast<int>(jobs.size());
}

}  // namespace testing_support
