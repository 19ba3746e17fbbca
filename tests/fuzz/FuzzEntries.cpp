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
#include "platform/wordprocessor/printing/PrintPlan.h"

namespace moravel::test {
namespace {

void expect(bool holds, const char* promise) {
    if (!holds)
        throw std::logic_error(promise);
}

// What the plan must contain: the selected pages that the page type keeps.
std::vector<int> expectedPages(int pageCount, const std::optional<std::string>& list, printing::PageType type) {
    std::vector<int> pages;
    if (list && list->find_first_not_of(" \t") != std::string::npos) {
        pages = printing::parsePageList(*list, pageCount);
    } else {
        for (int page = 1; page <= pageCount; ++page)
            pages.push_back(page);
    }
    if (type != printing::PageType::All) {
        const int keep = type == printing::PageType::Odd ? 1 : 0;
        std::erase_if(pages, [keep](int page) { return page % 2 != keep; });
    }
    return pages;
}

void checkPlan(int pageCount, const std::optional<std::string>& list, printing::PageType type, bool duplex) {
    const std::vector<printing::PrintJob> jobs = printing::planPrint(pageCount, list, type, duplex);
    std::vector<int> printed;
    for (const printing::PrintJob& job : jobs) {
        expect(!job.empty(), "no job is empty");
        for (const printing::PlanEntry& entry : job) {
            expect(entry.page >= 1 && entry.page <= pageCount, "every side shows a page of the document");
            if (!entry.blank)
                printed.push_back(entry.page);
        }
    }
    expect(jobs.size() == 1 || (jobs.size() == 2 && duplex && jobs[0].size() == jobs[1].size()),
           "a second pass only for manual duplex, with a back for every front");
    std::sort(printed.begin(), printed.end());
    expect(printed == expectedPages(pageCount, list, type), "each selected page is printed once");
}

}  // namespace

void fuzzCompoundFile(std::span<const std::uint8_t> data) {
    try {
        ole::CompoundFile file(data);
    } catch (const moravel::Error&) {
    }
    resources::MemoryStream stream;
    stream.write(data);
    stream.setPosition(0);
    try {
        const ole::ContainedObject object = ole::readContainerStream(stream);
        ole::CompoundFile file(object.storage);
    } catch (const moravel::Error&) {
    }
}

void fuzzPageList(std::span<const std::uint8_t> data) {
    if (data.size() < 4)
        return;
    // Up to 4095 pages: far more than any document, few enough that a plan
    // of every page stays cheap to check.
    const int pageCount = data[0] | (data[1] & 0x0F) << 8;
    const auto type = static_cast<printing::PageType>(data[2] % 3);
    const bool duplex = data[3] & 1;
    const std::string text(data.begin() + 4, data.end());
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
        checkPlan(pageCount, list, type, duplex);
    } catch (const moravel::Error&) {
    }
}

}  // namespace moravel::test
