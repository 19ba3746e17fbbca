/*
 * Decides which paper each selected page prints on and groups the pages into jobs of one paper
 * each. planPaperJobs first turns every page into a Unit through unitFor. Without duplex, runs
 * then cuts the unit list into consecutive same-paper stretches. With duplex, duplexByPaper
 * gathers units per paper and splits each group into fronts and backs with duplexPasses. Job
 * titles come from partName, which reads the paper and the cut flag from a group's first unit.
 */
#include "platform/wordprocessor/printing/PaperPlan.h"

#include <algorithm>

namespace moravel::printing {
namespace {

// A selected page as it will print: on which paper, as which sheet sides.
struct Unit {
    int page = 0;
    Paper paper;
    PrintJob sides;
    bool cut = false;  // two one-sided sheets
};

// A page that fits keeps the paper of its own size and one AsIs side. An oversized page goes on
// `sheet`, either as one Fitted side or as two half sides that mark the unit as cut.
Unit unitFor(int page, const PageSize& size, bool oversized, Oversize choice, const Paper& sheet) {
    if (!oversized)
        return {page, paperForPage(size), {{page, false, Placement::AsIs}}, false};
    if (choice == Oversize::Fit)
        return {page, sheet, {{page, false, Placement::Fitted}}, false};
    return {page, sheet, {{page, false, Placement::FirstHalf}, {page, false, Placement::SecondHalf}}, true};
}

// "1–3, 5": runs of consecutive numbers as ranges.
std::string pageNumbers(const std::vector<int>& pages) {
    std::string text;
    for (std::size_t i = 0; i < pages.size();) {
        std::size_t last = i;
        while (last + 1 < pages.size() && pages[last + 1] == pages[last] + 1)
            ++last;
        if (!text.empty())
            text += ", ";
        text += std::to_string(pages[i]);
        // A run of two is written as two numbers, not a range: {1, 2, 3, 5} gives "1–3, 5", while
        // {1, 2} gives "1, 2".
        if (last > i)
            text += (last == i + 1 ? ", " : "–") + std::to_string(pages[last]);
        i = last + 1;
    }
    return text;
}

std::string partName(const std::vector<Unit>& units, const char* side = nullptr) {
    std::vector<int> pages;
    pages.reserve(units.size());
    for (const Unit& unit : units)
        pages.push_back(unit.page);
    // front() needs a non-empty list. Every caller passes one: runs and duplex groups hold at
    // least one unit, and fronts and backs are only built from groups of two or more.
    const std::string paper = units.front().paper.name();
    if (units.front().cut)
        return "стр. " + pageNumbers(pages) + " на двух листах " + paper;
    std::string part = "стр. " + pageNumbers(pages) + ", " + paper;
    if (side)
        part += std::string(", ") + side;
    return part;
}

PaperJob jobOf(const std::vector<Unit>& units) {
    // A cut unit's job is one-sided through its cut flag, while afterTurnOver stays false here.
    PaperJob job{{}, units.front().paper, partName(units), false, units.front().cut};
    for (const Unit& unit : units)
        job.entries.insert(job.entries.end(), unit.sides.begin(), unit.sides.end());
    return job;
}

// Cut and uncut units never match, so a cut page never shares a job with whole pages. Consecutive
// cut pages on the same sheet do share one.
bool samePaper(const Unit& a, const Unit& b) { return a.cut == b.cut && a.paper.sameSize(b.paper); }

// Runs of consecutive units on one paper, in document order.
std::vector<PaperJob> runs(const std::vector<Unit>& units) {
    std::vector<PaperJob> jobs;
    for (std::size_t i = 0; i < units.size();) {
        std::size_t end = i + 1;
        while (end < units.size() && samePaper(units[i], units[end]))
            ++end;
        jobs.push_back(
            jobOf({units.begin() + static_cast<std::ptrdiff_t>(i), units.begin() + static_cast<std::ptrdiff_t>(end)}));
        i = end;
    }
    return jobs;
}

// Fronts and backs of each paper, one paper after the other; a cut page on
// its own.
std::vector<PaperJob> duplexByPaper(const std::vector<Unit>& units) {
    std::vector<std::vector<Unit>> groups;
    for (const Unit& unit : units) {
        // A cut unit matches no group and so always starts its own. A whole page joins the first
        // group of its paper, which keeps groups in order of first use.
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const std::vector<Unit>& g) { return !unit.cut && samePaper(g.front(), unit); });
        if (group == groups.end())
            groups.push_back({unit});
        else
            group->push_back(unit);
    }

    // The program makes the two sides itself: a queue that prints both
    // sides by default would put two fronts on one sheet.
    std::vector<PaperJob> jobs;
    // Example: pages 1 and 3 on A4 and page 2 on A3 give three jobs: the A4 fronts (1), the A4
    // backs (3) after turning over, then page 2 one-sided.
    for (const std::vector<Unit>& group : groups) {
        // A single page or a cut page gets no second pass. It is marked one-sided here because
        // jobOf only sets that for cut units.
        if (group.size() < 2 || group.front().cut) {
            jobs.push_back(jobOf(group));
            jobs.back().oneSided = true;
            continue;
        }
        PrintJob sides;
        // A whole unit carries exactly one side, so front() is the page itself.
        for (const Unit& unit : group)
            sides.push_back(unit.sides.front());
        const std::vector<PrintJob> passes = duplexPasses(sides);
        std::vector<Unit> fronts;
        std::vector<Unit> backs;
        // Units are split by parity in group order, the same split duplexPasses makes, so each
        // title names the pages its pass holds. The backs' title lists them ascending, although
        // the pass prints them reversed.
        for (std::size_t i = 0; i < group.size(); ++i)
            (i % 2 == 0 ? fronts : backs).push_back(group[i]);
        const Paper& paper = group.front().paper;
        jobs.push_back({passes[0], paper, partName(fronts, "лицевые стороны"), false, true});
        jobs.push_back({passes[1], paper, partName(backs, "оборотные стороны"), true, true});
    }
    return jobs;
}

}  // namespace

std::vector<int> oversizedPages(const std::vector<int>& pages, const std::vector<PageSize>& pageSizes,
                                const std::vector<Paper>& printerPapers) {
    std::vector<int> oversized;
    // When no papers are known, nothing is reported as oversized.
    if (printerPapers.empty())
        return oversized;
    for (int page : pages) {
        // at() throws std::out_of_range for a page number outside pageSizes.
        const Paper needed = paperForPage(pageSizes.at(static_cast<std::size_t>(page - 1)));
        const bool fits = std::any_of(printerPapers.begin(), printerPapers.end(),
                                      [&](const Paper& paper) { return paper.holds(needed); });
        if (!fits)
            oversized.push_back(page);
    }
    return oversized;
}

std::vector<PaperJob> planPaperJobs(const std::vector<int>& pages, const std::vector<PageSize>& pageSizes,
                                    bool manualDuplex, const std::vector<int>& oversized, Oversize choice,
                                    const Paper& sheet) {
    std::vector<Unit> units;
    for (int page : pages) {
        const bool tooLarge = std::find(oversized.begin(), oversized.end(), page) != oversized.end();
        units.push_back(unitFor(page, pageSizes.at(static_cast<std::size_t>(page - 1)), tooLarge, choice, sheet));
    }
    return manualDuplex ? duplexByPaper(units) : runs(units);
}

}  // namespace moravel::printing
