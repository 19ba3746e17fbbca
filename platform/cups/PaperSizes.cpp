#include <cups/cups.h>

#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "platform/cups/Cups.h"
#include "platform/cups/Handles.h"
#include "platform/cups/NoPasswordPrompt.h"

namespace moravel::cups {
namespace {

// Printing must not wait on a printer that does not answer: past these, the
// sizes count as unknown and the pages go out as they are.
constexpr int ConnectBoundMs = 2000;
constexpr auto QueryBound = std::chrono::seconds(3);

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
    // The question goes to a thread of its own that the caller does not wait
    // for past the bound: CUPS reconnects and waits again after any failure
    // on the way, so a server that takes the connection and stays silent
    // would hold a caller for minutes. The worker finishes on its own later.
    // CUPS keeps the server per thread, so the worker is told which one.
    struct Query {
        std::string server;
        int port;
        http_encryption_t encryption;
        std::string printer;
        std::promise<std::vector<PaperSize>> sizes;
    };
    auto query = std::make_shared<Query>(Query{cupsServer(), ippPort(), cupsEncryption(), printer, {}});
    std::future<std::vector<PaperSize>> told = query->sizes.get_future();
    std::thread([query] {
        refusePasswordPrompts();
        std::vector<PaperSize> sizes;
        const Http http(httpConnect2(query->server.c_str(), query->port, nullptr, AF_UNSPEC, query->encryption, 1,
                                     ConnectBoundMs, nullptr));
        if (http)
            sizes = askSizes(http.get(), query->printer);
        query->sizes.set_value(std::move(sizes));
    }).detach();
    if (told.wait_for(QueryBound) != std::future_status::ready)
        return {};
    return told.get();
}

std::string mediaName(const PaperSize& paper) {
    if (const pwg_media_t* media = pwgMediaForSize(paper.width, paper.length); media && media->pwg)
        return media->pwg;
    char name[128] = {};
    pwgFormatSizeName(name, sizeof name, "custom", nullptr, paper.width, paper.length, nullptr);
    return name;
}

}  // namespace moravel::cups
