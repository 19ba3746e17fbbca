#pragma once

#include <string>
#include <vector>

#include "platform/wordprocessor/printing/Paper.h"
#include "platform/wordprocessor/printing/PrintPlan.h"

namespace moravel::printing {

// What to do with pages larger than any paper the printer has.
enum class Oversize { TwoSheets, Fit };

// One job on one paper.
struct PaperJob {
    PrintJob entries;
    Paper paper;
    // Which part of the print this is, for the job's title: "стр. 1–3, A4",
    // "стр. 2 на двух листах A4", "стр. 1, 3, A4, лицевые стороны".
    std::string part;
    // The backs of the job before it: the stack must be turned over first.
    bool afterTurnOver = false;
    // Must print on one side of each sheet whatever the printer's default:
    // a pass of manual duplex, or the sheets of a cut page.
    bool oneSided = false;

    bool operator==(const PaperJob&) const = default;
};

// The selected pages (ascending) that fit on none of the printer's papers;
// none when the papers are unknown (empty).
std::vector<int> oversizedPages(const std::vector<int>& pages, const std::vector<PageSize>& pageSizes,
                                const std::vector<Paper>& printerPapers);

// Every page on paper of its own size, at its own size; a page of
// `oversized` is instead cut onto two sheets of `sheet` or fitted onto one,
// as `choice` says. Without duplex, each run of consecutive pages on the same
// paper is one job. With it, the pages of each paper are printed fronts, then
// backs, one paper after the other in order of first use, and every job is
// one-sided; sheets cut from one page are one-sided and a job of their own. `pageSizes` holds every document
// page's size, page n at n - 1.
std::vector<PaperJob> planPaperJobs(const std::vector<int>& pages, const std::vector<PageSize>& pageSizes,
                                    bool manualDuplex, const std::vector<int>& oversized, Oversize choice,
                                    const Paper& sheet);

}  // namespace moravel::printing
