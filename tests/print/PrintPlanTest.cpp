/*
 * Checks two pure planning functions of the printing layer, called directly with no print system
 * or document behind them. planPrint takes a page count, an optional page list, an odd/even filter
 * and a manual-duplex flag, and returns the passes to send, each a sequence of PlanEntry. It
 * throws a PageSelection error when the request is invalid or would print nothing. The cases
 * compare whole pass lists, so the order within each pass is part of what is checked.
 * oversizedPages takes page numbers with their sizes and the printer's papers, and returns the
 * numbers that no paper holds in either orientation.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/errors/Error.h"
#include "platform/wordprocessor/printing/PaperPlan.h"
#include "platform/wordprocessor/printing/PrintPlan.h"
#include "tests/support/ThrowsError.h"

namespace moravel::printing {
// Lets gtest show a failing plan as "3 b5" rather than as raw bytes.
void PrintTo(const PlanEntry& entry, std::ostream* os) { *os << (entry.blank ? "b" : "") << entry.page; }
}  // namespace moravel::printing

using moravel::printing::PageType;
using moravel::printing::PlanEntry;
using moravel::printing::planPrint;
using moravel::printing::PrintJob;
using testing_support::throwsError;

namespace {

// A printed page, identified by its document page number, not by its position in the selection.
PlanEntry p(int page) { return {page, false}; }
// A blank sheet that fills the first back slot. It carries the number of the last front, which has
// nothing behind it: blankLike(5) for five pages, blankLike(12) for a list ending at 12.
PlanEntry blankLike(int page) { return {page, true}; }

// One planning input and the exact passes expected from it. Each inner brace list in jobs is one
// PrintJob, so a two-pass duplex case has two.
struct PlanCase {
    const char* name;
    int pageCount;
    std::optional<std::string> list;
    PageType pageType;
    bool duplex;
    std::vector<PrintJob> jobs;
};

// Worked example, "duplex list odd count": the selection 2, 5, 9, 10, 12 has fronts at positions
// 1, 3 and 5, giving 2, 9, 12. The backs 5 and 10 are reversed to 10, 5 so they meet the turned
// stack. The odd count puts a blank for 12 first.
TEST(PrintPlan, JobsForEverySelectionAndPass) {
    const PlanCase cases[] = {
        {"all", 4, std::nullopt, PageType::All, false, {{p(1), p(2), p(3), p(4)}}},
        {"blank list means all", 3, std::string("  "), PageType::All, false, {{p(1), p(2), p(3)}}},
        {"list", 9, std::string("7,2-4"), PageType::All, false, {{p(2), p(3), p(4), p(7)}}},
        {"odd of all", 5, std::nullopt, PageType::Odd, false, {{p(1), p(3), p(5)}}},
        {"even of all", 5, std::nullopt, PageType::Even, false, {{p(2), p(4)}}},
        // Odd/even speak of document page numbers, not positions in the list.
        {"odd of list", 9, std::string("2-5,8"), PageType::Odd, false, {{p(3), p(5)}}},
        {"even of list", 9, std::string("2-5,8"), PageType::Even, false, {{p(2), p(4), p(8)}}},

        {"duplex even count", 4, std::nullopt, PageType::All, true, {{p(1), p(3)}, {p(4), p(2)}}},
        {"duplex odd count", 5, std::nullopt, PageType::All, true, {{p(1), p(3), p(5)}, {blankLike(5), p(4), p(2)}}},
        {"duplex two pages", 2, std::nullopt, PageType::All, true, {{p(1)}, {p(2)}}},
        {"duplex three pages", 3, std::nullopt, PageType::All, true, {{p(1), p(3)}, {blankLike(3), p(2)}}},
        {"duplex one page has no second pass", 1, std::nullopt, PageType::All, true, {{p(1)}}},
        {"duplex one listed page", 9, std::string("6"), PageType::All, true, {{p(6)}}},
        // Fronts and backs are taken by position in the selection.
        {"duplex list odd count",
         12,
         std::string("2,5,9-10,12"),
         PageType::All,
         true,
         {{p(2), p(9), p(12)}, {blankLike(12), p(10), p(5)}}},
        {"duplex list even count", 12, std::string("3,4,8,11"), PageType::All, true, {{p(3), p(8)}, {p(11), p(4)}}},
        {"duplex with odd pages is one pass", 6, std::nullopt, PageType::Odd, true, {{p(1), p(3), p(5)}}},
        {"duplex with even pages is one pass", 6, std::nullopt, PageType::Even, true, {{p(2), p(4), p(6)}}},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case shares this one EXPECT, so SCOPED_TRACE tags a failure with the case name.
        EXPECT_EQ(planPrint(c.pageCount, c.list, c.pageType, c.duplex), c.jobs);
    }
}

struct RefusedCase {
    const char* name;
    int pageCount;
    std::optional<std::string> list;
    PageType pageType;
    const char* messagePart;
};

// The page selection is refused before any job is formed: an empty document, a list that is
// malformed or runs past the end, or a filter that leaves no page.
TEST(PrintPlan, RefusesWhatWouldPrintNothingOrIsInvalid) {
    const RefusedCase cases[] = {
        {"even pages of a one-page document", 1, std::nullopt, PageType::Even, "нет чётных"},
        {"odd pages of an even-only list", 8, std::string("2,4-4,8"), PageType::Odd, "нет нечётных"},
        {"even pages of an odd-only list", 8, std::string("3"), PageType::Even, "нет чётных"},
        {"empty document", 0, std::nullopt, PageType::All, "нет страниц"},
        {"bad list passes its message on", 5, std::string("5-3"), PageType::All, "«5-3»"},
        {"page beyond the end", 5, std::string("6"), PageType::All, "«6»"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each refusal must hold with and without duplex, so these errors come from the selection
        // itself and not from splitting it into passes.
        for (bool duplex : {false, true}) {
            EXPECT_TRUE(throwsError([&] { planPrint(c.pageCount, c.list, c.pageType, duplex); },
                                    {.code = moravel::errc::PageSelection, .mentions = {c.messagePart}}))
                << "duplex " << duplex;
        }
    }
}

}  // namespace

namespace papers {

using moravel::printing::oversizedPages;
using moravel::printing::PageSize;
using moravel::printing::Paper;

const PageSize A4Page{595.3, 841.9};
const PageSize A4Landscape{841.9, 595.3};
const PageSize A3Landscape{1190.6, 841.9};
const PageSize LetterPage{612, 792};
const Paper A4{21000, 29700};
const Paper A3{29700, 42000};
const Paper A5{14800, 21000};
const Paper Letter{21590, 27940};
const Paper Legal{21590, 35560};

// Which pages are too large for every paper of the printer: a page is
// oversized only when no paper holds it, whichever way round, and a
// printer whose papers are unknown has none.
TEST(PaperPlan, APageIsOversizedOnlyWhenNoPaperHoldsIt) {
    struct Case {
        const char* name;
        std::vector<Paper> papers;
        std::vector<int> oversized;  // of pages 1 A4, 2 A4 landscape, 3 A3 landscape, 4 Letter
    };
    const Case cases[] = {
        {"papers unknown", {}, {}},
        {"A4 and A3", {A4, A3}, {}},
        {"A4 only", {A4}, {3, 4}},
        {"no A4, but a larger A3 holds it", {A3}, {}},
        {"Letter and Legal: A4 fits on Legal", {Letter, Legal}, {3}},
        {"A5 only", {A5}, {1, 2, 3, 4}},
        {"Letter only: A4 is taller", {Letter}, {1, 2, 3}},
    };
    // Entry i is the size of page i+1, matching the page numbers passed next to it and the
    // oversized lists in the cases.
    const std::vector<PageSize> sizes{A4Page, A4Landscape, A3Landscape, LetterPage};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty paper list yields no oversized pages, as the "papers unknown" case shows,
        // rather than marking every page.
        EXPECT_EQ(oversizedPages({1, 2, 3, 4}, sizes, c.papers), c.oversized);
    }
}

}  // namespace papers
