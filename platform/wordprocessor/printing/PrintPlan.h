#pragma once

#include <optional>
#include <string>
#include <vector>

namespace moravel::printing {

// One sheet side of a job: either a document page, or a blank that stands in
// for the missing back of a page and takes that page's size.
struct PlanEntry {
    int page = 0;  // document page number, 1-based
    bool blank = false;

    bool operator==(const PlanEntry&) const = default;
};

using PrintJob = std::vector<PlanEntry>;

// Which pages of the selection survive; values are those of PrintOut's PageType.
enum class PageType { All = 0, Odd = 1, Even = 2 };

// Turns a print request into the jobs to send, in sending order.
//   pageList   - the user's page list; absent or blank means every page
//   type       - keeps the odd or even document page numbers of the selection
//   manualDuplex - with PageType::All: fronts first, then the backs in reverse so
//                  the printed stack can be turned over and fed again
// Throws moravel::Error (errc::PageSelection) with a Russian message for a bad
// list or a selection that leaves nothing to print.
std::vector<PrintJob> planPrint(int pageCount, const std::optional<std::string>& pageList, PageType type,
                                bool manualDuplex);

}  // namespace moravel::printing
