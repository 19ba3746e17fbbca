#include <cups/cups.h>

#include <algorithm>
#include <exception>
#include <string>

#include "platform/cups/Cups.h"
#include "platform/cups/Handles.h"
#include "platform/cups/SchedulerQuery.h"

namespace moravel::cups {
namespace {

PaperSize paperOf(const cups_size_t& size) {
    // IPP gives width x length as the paper is fed; the program compares
    // sizes whatever way round a page lies.
    return {std::min(size.width, size.length),
            std::max(size.width, size.length),
            size.left,
            size.right,
            size.top,
            size.bottom};
}

// The sizes as the scheduler on `http` tells them for `printer`.
std::vector<PaperSize> askSizes(http_t* http, const std::string& printer) {
    const Dest dest = namedDest(http, printer);
    if (!dest)
        return {};
    const DestInfo info(cupsCopyDestInfo(http, dest.get()));
    if (!info)
        return {};

    std::vector<PaperSize> sizes;
    const int count = cupsGetDestMediaCount(http, dest.get(), info.get(), CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
        cups_size_t size{};
        if (!cupsGetDestMediaByIndex(http, dest.get(), info.get(), i, CUPS_MEDIA_FLAGS_DEFAULT, &size))
            continue;
        const PaperSize paper = paperOf(size);
        // The same size may come once per media source or type.
        const bool known = std::any_of(sizes.begin(), sizes.end(), [&](const PaperSize& present) {
            return present.width == paper.width && present.length == paper.length;
        });
        if (paper.width > 0 && !known)
            sizes.push_back(paper);
    }
    return sizes;
}

}  // namespace

std::vector<PaperSize> paperSizes(const std::string& printer) {
    if (printer.empty())
        return {};
    // Printing must not wait on a printer that does not answer: past the
    // bound the sizes count as unknown and the pages go out as they are.
    try {
        return askScheduler([printer](http_t* http) { return askSizes(http, printer); });
    } catch (const std::exception&) {
        return {};
    }
}

std::string mediaName(const PaperSize& paper) {
    if (const pwg_media_t* media = pwgMediaForSize(paper.width, paper.length); media && media->pwg)
        return media->pwg;
    char name[128] = {};
    pwgFormatSizeName(name, sizeof name, "custom", nullptr, paper.width, paper.length, nullptr);
    return name;
}

}  // namespace moravel::cups
