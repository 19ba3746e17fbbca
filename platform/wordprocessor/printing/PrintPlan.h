#pragma once

#include <optional>
#include <string>
#include <vector>

namespace moravel::printing {

// How a page goes on its sheet: as it is, shrunk onto the job's paper, or one
// of the two halves it is cut into for that paper.
enum class Placement { AsIs, Fitted, FirstHalf, SecondHalf };

// One sheet side of a job: either a document page, or a blank that stands in
// for the missing back of a page and takes the size of that page's sheet.
struct PlanEntry {
    int page = 0;  // document page number, 1-based
    bool blank = false;
    Placement placement = Placement::AsIs;

    bool operator==(const PlanEntry&) const = default;
};

using PrintJob = std::vector<PlanEntry>;

// Which pages of the selection survive; values are those of PrintOut's PageType.
enum class PageType { All = 0, Odd = 1, Even = 2 };

// The document pages a request selects, ascending: the page list (absent or
// blank: every page), then only the odd or even page numbers of it. Throws
// moravel::Error (errc::PageSelection) when that leaves nothing.
std::vector<int> selectPages(int pageCount, const std::optional<std::string>& pageList, PageType type);

// The two passes of manual duplex over `sides`: the 1st, 3rd, ... as fronts,
// then the backs in reverse behind a blank when the count is odd, so that the
// printed stack can be turned over and fed again. One side is one pass.
std::vector<PrintJob> duplexPasses(const PrintJob& sides);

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
