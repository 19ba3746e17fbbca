/*
 * Implements the two fuzz entries. fuzzCompoundFile tries the bytes as a compound file, then as a
 * container stream whose storage is parsed again. fuzzPageList decodes a header into a print
 * request, checks the shape of parsePageList's result, then passes the request to checkPaperJobs.
 * That function rebuilds the selection independently and checks oversize marking and every job
 * from planPaperJobs against stated promises. Each check goes through expect, whose
 * std::logic_error passes the moravel::Error catches and escapes as a fault.
 */
#include "tests/fuzz/FuzzEntries.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/errors/Error.h"
#include "platform/ole/CompoundFile.h"
#include "platform/ole/ContainerStreamFormat.h"
#include "platform/resources/MemoryStream.h"
#include "platform/wordprocessor/printing/PageList.h"
#include "platform/wordprocessor/printing/PaperPlan.h"
#include "platform/wordprocessor/printing/PrintPlan.h"

namespace moravel::test {
namespace {

// std::logic_error is not a moravel::Error, so the catch blocks in the entries let it through to
// the fuzzer.
void expect(bool holds, const char* promise) {
    if (!holds)
        throw std::logic_error(promise);
}

// What the plan must contain: the selected pages that the page type keeps.
std::vector<int> expectedPages(int pageCount, const std::optional<std::string>& list, printing::PageType type) {
    std::vector<int> pages;
    // A list that is absent or holds only spaces and tabs selects every page: "  " with pageCount
    // 3 gives 1, 2, 3.
    if (list && list->find_first_not_of(" \t") != std::string::npos) {
        pages = printing::parsePageList(*list, pageCount);
    } else {
        for (int page = 1; page <= pageCount; ++page)
            pages.push_back(page);
    }
    if (type != printing::PageType::All) {
        // Odd keeps remainder 1 and Even keeps 0: pages 1 to 5 under Even become 2, 4.
        const int keep = type == printing::PageType::Odd ? 1 : 0;
        std::erase_if(pages, [keep](int page) { return page % 2 != keep; });
    }
    return pages;
}

// A small world of page and paper sizes, so that the fuzzer meets every
// relation between them: the same, larger, smaller, turned.
const printing::PageSize kPageSizes[] = {
    {595.3, 841.9},   // A4
    {841.9, 595.3},   // A4 landscape
    {1190.6, 841.9},  // A3 landscape
    {612, 792},       // Letter
};
// Listed in the order of flag bits 4 to 7 in fuzzPageList.
const printing::Paper kPapers[] = {
    {21000, 29700},  // A4
    {29700, 42000},  // A3
    {21590, 27940},  // Letter
    {21590, 35560},  // Legal
};

// What the program does with a print request, from the selection to the
// jobs by paper, held to the promises each step makes.
void checkPaperJobs(int pageCount, const std::optional<std::string>& list, printing::PageType type, bool duplex,
                    printing::Oversize choice, const std::vector<printing::PageSize>& sizes,
                    const std::vector<printing::Paper>& papers) {
    const std::vector<int> pages = printing::selectPages(pageCount, list, type);
    expect(pages == expectedPages(pageCount, list, type), "the selection is the listed pages the page type keeps");

    const std::vector<int> oversized = printing::oversizedPages(pages, sizes, papers);
    for (int page : pages) {
        const printing::Paper needed = printing::paperForPage(sizes.at(static_cast<std::size_t>(page - 1)));
        // With no papers known nothing is oversized; otherwise a page is oversized only when no
        // known paper holds the paper its size needs.
        const bool held = papers.empty() || std::any_of(papers.begin(), papers.end(),
                                                        [&](const printing::Paper& p) { return p.holds(needed); });
        const bool called = std::find(oversized.begin(), oversized.end(), page) != oversized.end();
        expect(held != called, "a page is oversized exactly when no paper of a known printer holds it");
    }

    const printing::Paper sheet = printing::a4Paper();
    // Two-sided planning needs both manual duplex and PageType All; an odd or even selection
    // prints one-sided.
    const bool twoSided = duplex && type == printing::PageType::All;
    const std::vector<printing::PaperJob> jobs =
        printing::planPaperJobs(pages, sizes, twoSided, oversized, choice, sheet);
    std::vector<int> printed;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const printing::PaperJob& job = jobs[i];
        expect(!job.entries.empty(), "no job is empty");
        // A back job needs a directly preceding front job, not itself a back, on paper of the same
        // size.
        expect(!job.afterTurnOver ||
                   (twoSided && i > 0 && !jobs[i - 1].afterTurnOver && jobs[i - 1].paper.sameSize(job.paper)),
               "backs follow the fronts of their own paper, and only in manual duplex");
        bool cut = false;
        for (std::size_t e = 0; e < job.entries.size(); ++e) {
            const printing::PlanEntry& entry = job.entries[e];
            expect(entry.page >= 1 && entry.page <= pageCount, "every side shows a page of the document");
            expect(!entry.blank || (job.afterTurnOver && e == 0), "a blank only leads the backs");
            const printing::Paper own = printing::paperForPage(sizes.at(static_cast<std::size_t>(entry.page - 1)));
            if (entry.placement == printing::Placement::AsIs)
                expect(own.sameSize(job.paper), "a page as it is goes on paper of its own size");
            else
                expect(job.paper == sheet, "a fitted or cut page goes on the sheet asked for");
            // A cut page shows up as FirstHalf and SecondHalf; only FirstHalf and whole, non-blank
            // entries are counted, so each page enters printed once.
            cut = cut || entry.placement == printing::Placement::FirstHalf;
            if (entry.blank || entry.placement == printing::Placement::SecondHalf)
                continue;
            printed.push_back(entry.page);
        }
        expect(job.oneSided == (twoSided || cut), "duplex passes and cut pages, and nothing else, are one-sided");
    }
    // Sorting lets a plan that reorders pages for fronts and backs still match the ascending
    // selection.
    std::sort(printed.begin(), printed.end());
    expect(printed == pages, "each selected page is printed once");
}

}  // namespace

void fuzzCompoundFile(std::span<const std::uint8_t> data) {
    try {
        ole::CompoundFile file(data);
    } catch (const moravel::Error&) {
    }
    resources::MemoryStream stream;
    stream.write(data);
    // The write leaves the position at the end, so the stream is rewound before it is read.
    stream.setPosition(0);
    try {
        const ole::ContainedObject object = ole::readContainerStream(stream);
        ole::CompoundFile file(object.storage);
    } catch (const moravel::Error&) {
    }
}

void fuzzPageList(std::span<const std::uint8_t> data) {
    // Shorter input lacks the five header bytes.
    if (data.size() < 5)
        return;
    // Up to 4095 pages: far more than any document, few enough that a plan
    // of every page stays cheap to check.
    const int pageCount = data[0] | (data[1] & 0x0F) << 8;
    const auto type = static_cast<printing::PageType>(data[2] % 3);
    const bool duplex = data[3] & 1;
    const auto choice = data[3] & 4 ? printing::Oversize::Fit : printing::Oversize::TwoSheets;
    std::vector<printing::Paper> papers;
    for (int i = 0; i < 4; ++i)
        if (data[3] & (0x10 << i))
            papers.push_back(kPapers[i]);
    std::vector<printing::PageSize> sizes;
    for (int page = 0; page < pageCount; ++page)
        sizes.push_back(kPageSizes[(data[4] >> (page % 4) * 2) & 3]);
    const std::string text(data.begin() + 5, data.end());
    // Bit 1 drops the list only for the plan; parsePageList below still gets the text.
    const std::optional<std::string> list = data[3] & 2 ? std::nullopt : std::optional(text);

    try {
        const std::vector<int> pages = printing::parsePageList(text, pageCount);
        expect(
            std::is_sorted(pages.begin(), pages.end()) && std::adjacent_find(pages.begin(), pages.end()) == pages.end(),
            "pages come ascending, each once");
        expect(pages.empty() || (pages.front() >= 1 && pages.back() <= pageCount), "pages lie in the document");
    } catch (const moravel::Error&) {
    }
    try {
        checkPaperJobs(pageCount, list, type, duplex, choice, sizes, papers);
    } catch (const moravel::Error&) {
    }
}

}  // namespace moravel::test
