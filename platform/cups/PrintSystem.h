#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace moravel::cups {

// What the program asks of a print system. The word processor prints through
// this, not through CUPS by name, so that its page selection, duplex passes
// and job titles can be checked against a print system held in memory,
// without a scheduler or root. Every failure is a moravel::Error with a code
// from the print-system part of moravel::errc and a Russian message.
class PrintSystem {
public:
    virtual ~PrintSystem() = default;

    // Destination names in the print system's own order ("queue/instance" for
    // an instance). Throws when the print system cannot be asked.
    virtual std::vector<std::string> destinationNames() = 0;
    // The user's default destination, or an empty string when there is none.
    virtual std::string defaultDestination() = 0;
    // Whether the destination exists. Throws when the print system cannot be
    // asked, so that "no" is never a disguised "could not tell".
    virtual bool destinationExists(const std::string& name) = 0;
    // Sends one PDF as one job and returns its id.
    virtual int submitPdf(const std::string& printer, std::span<const std::uint8_t> pdf, const std::string& title,
                          int copies) = 0;
};

}  // namespace moravel::cups
