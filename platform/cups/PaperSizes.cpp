#include <cups/cups.h>

#include <sys/socket.h>

#include <algorithm>
#include <chrono>

#include "platform/cups/Cups.h"
#include "platform/cups/Handles.h"

namespace moravel::cups {
namespace {

using Clock = std::chrono::steady_clock;

// Printing must not wait on a printer that does not answer: past this, the
// sizes count as unknown and the pages go out as they are.
constexpr auto QueryBound = std::chrono::seconds(3);

// CUPS calls this whenever a wait on the connection has lasted the interval
// set with httpSetTimeout; zero gives up the request.
int beforeDeadline(http_t*, void* deadline) { return Clock::now() < *static_cast<Clock::time_point*>(deadline); }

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

}  // namespace

std::vector<PaperSize> paperSizes(const std::string& printer) {
    if (printer.empty())
        return {};
    Clock::time_point deadline = Clock::now() + QueryBound;
    const int connectMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(QueryBound).count());
    const Http http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, connectMs, nullptr));
    if (!http)
        return {};
    httpSetTimeout(http.get(), 0.25, beforeDeadline, &deadline);

    const Dest dest = namedDest(http.get(), printer);
    if (!dest)
        return {};
    const DestInfo info(cupsCopyDestInfo(http.get(), dest.get()));
    if (!info)
        return {};

    std::vector<PaperSize> sizes;
    const int count = cupsGetDestMediaCount(http.get(), dest.get(), info.get(), CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
        cups_size_t size{};
        if (!cupsGetDestMediaByIndex(http.get(), dest.get(), info.get(), i, CUPS_MEDIA_FLAGS_DEFAULT, &size))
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

std::string mediaName(const PaperSize& paper) {
    if (const pwg_media_t* media = pwgMediaForSize(paper.width, paper.length); media && media->pwg)
        return media->pwg;
    char name[128] = {};
    pwgFormatSizeName(name, sizeof name, "custom", nullptr, paper.width, paper.length, nullptr);
    return name;
}

}  // namespace moravel::cups
