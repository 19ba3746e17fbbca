/*
 * Turns a page list and an odd/even choice into the page numbers to print, and splits them into
 * two passes for manual duplex. selectPages expands or parses the list and then filters it.
 * planPrint wraps the pages as AsIs entries and hands them to duplexPasses, which PaperPlan also
 * calls for each paper.
 */
#include "platform/wordprocessor/printing/PrintPlan.h"

#include <algorithm>

#include "platform/errors/Error.h"
#include "platform/wordprocessor/printing/PageList.h"

namespace moravel::printing {
namespace {

[[noreturn]] void nothingToPrint(const std::string& message) { throw Error(errc::PageSelection, message); }

std::vector<int> selectedPages(int pageCount, const std::optional<std::string>& pageList) {
    // An absent list, or one holding only spaces and tabs (an empty one included), means every
    // page.
    const bool everything =
        !pageList || std::all_of(pageList->begin(), pageList->end(), [](char c) { return c == ' ' || c == '\t'; });
    if (!everything)
        return parsePageList(*pageList, pageCount);
    std::vector<int> pages(static_cast<std::size_t>(pageCount));
    for (int i = 0; i < pageCount; ++i)
        pages[static_cast<std::size_t>(i)] = i + 1;
    return pages;
}

}  // namespace

std::vector<int> selectPages(int pageCount, const std::optional<std::string>& pageList, PageType type) {
    // Checked first, so an empty document gets its own message rather than a parse error.
    if (pageCount < 1)
        nothingToPrint("В документе нет страниц для печати");

    std::vector<int> pages = selectedPages(pageCount, pageList);
    if (type != PageType::All) {
        // Odd keeps pages with page % 2 == 1 and Even keeps those with 0: from pages 1–5, Odd
        // leaves 1, 3 and 5.
        const int keep = type == PageType::Odd ? 1 : 0;
        std::erase_if(pages, [keep](int page) { return page % 2 != keep; });
    }
    if (pages.empty()) {
        nothingToPrint(type == PageType::Odd ? "Среди выбранных страниц нет нечётных — печатать нечего"
                       : type == PageType::Even ? "Среди выбранных страниц нет чётных — печатать нечего"
                                                : "Не выбрано ни одной страницы — печатать нечего");
    }
    return pages;
}

std::vector<PrintJob> duplexPasses(const PrintJob& sides) {
    if (sides.size() < 2)
        return {sides};
    PrintJob fronts;
    PrintJob backs;
    for (std::size_t i = 0; i < sides.size(); i += 2)
        fronts.push_back(sides[i]);
    // Five sides 1–5 give fronts 1, 3, 5 and backs blank(5), 4, 2. After turning, the blank backs
    // page 5's sheet, 4 backs 3 and 2 backs 1. The blank is a copy of entry 5, so it keeps that
    // page's size.
    if (sides.size() % 2 != 0) {
        PlanEntry blank = sides.back();
        blank.blank = true;
        backs.push_back(blank);
    }
    // Starts at the largest even count: with five sides, i is 4 and then 2, which pushes sides 4
    // and 2.
    for (std::size_t i = sides.size() / 2 * 2; i >= 2; i -= 2)
        backs.push_back(sides[i - 1]);
    return {fronts, backs};
}

std::vector<PrintJob> planPrint(int pageCount, const std::optional<std::string>& pageList, PageType type,
                                bool manualDuplex) {
    const std::vector<int> pages = selectPages(pageCount, pageList, type);
    PrintJob job;
    // Entries start out not blank and placed AsIs.
    for (int page : pages)
        job.push_back({page, false});
    // Odd or even pages are already one side of the paper each; a second pass
    // would make no sense, so duplex applies only to the full selection.
    if (!manualDuplex || type != PageType::All)
        return {job};
    return duplexPasses(job);
}

}  // namespace moravel::printing
