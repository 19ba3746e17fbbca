#include "platform/cups/JobOptions.h"

#include <strings.h>

#include <cstring>

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace moravel::cups {
namespace {

bool sameName(std::string_view a, const char* b) {
    return a.size() == std::strlen(b) && strncasecmp(a.data(), b, a.size()) == 0;
}

bool oneOf(std::string_view name, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return sameName(name, n); });
}

// cupsGetNamedDest adds the printer's own attributes to its options; sent
// back with a job they would at best be ignored.
bool describesThePrinter(std::string_view name) {
    return name.starts_with("printer-") || name.starts_with("marker-") || name.ends_with("-supported") ||
           name.ends_with("-default") || name.ends_with("-ready") ||
           oneOf(name, {"device-uri", "member-uris", "auth-info-required", "job-name"});
}

// Each PDF holds exactly its pages in the order they are to come out, and
// these would cut or reorder them again, differently between CUPS versions.
bool selectsPages(std::string_view name) {
    return oneOf(name, {"page-ranges", "page-set", "outputorder", "output-order"});
}

// The paper and the scale are the document's: a page prints at 100 % on
// paper of its own size, whatever the queue or the user would fit it to.
bool setsPaperOrScale(std::string_view name) {
    return oneOf(name, {CUPS_MEDIA, "media-col", "PageSize", "PageRegion", "print-scaling", "fit-to-page", "fitplot",
                        "scaling", "natural-scaling"});
}

bool setsSides(std::string_view name) { return oneOf(name, {CUPS_SIDES, "Duplex"}); }

}  // namespace

Options jobOptions(std::span<const cups_option_t> destinationOptions, const JobNeeds& needs) {
    Options options;
    for (const cups_option_t& option : destinationOptions) {
        const std::string_view name = option.name ? option.name : "";
        if (name.empty() || describesThePrinter(name) || selectsPages(name) || setsPaperOrScale(name) ||
            sameName(name, CUPS_COPIES) || (needs.sides == Sides::OneSided && setsSides(name)))
            continue;
        options.add(option.name, option.value ? option.value : "");
    }
    // The user's saved copy count would multiply the program's.
    options.add(CUPS_COPIES, std::to_string(needs.copies));
    // Without its paper the queue's default wins and the filters fit every
    // page to it; the pages are already at the size they are to print.
    options.add(CUPS_MEDIA, needs.media);
    options.add("print-scaling", "none");
    if (needs.sides == Sides::OneSided)
        options.add(CUPS_SIDES, CUPS_SIDES_ONE_SIDED);
    return options;
}

}  // namespace moravel::cups
