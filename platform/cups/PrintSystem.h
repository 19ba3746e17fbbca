#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/cups/PaperSize.h"

namespace moravel::cups {

// How a job's sheets are printed. The program turns the stack itself for
// manual duplex, and the two halves of a cut page are glued side by side, so
// those jobs must not let a queue that defaults to two-sided print on the
// back; any other job keeps whatever the printer and the user chose.
enum class Sides { AsSetUp, OneSided };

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
    // The paper sizes the destination takes. Asking never takes more than a
    // few seconds; empty when they cannot be learnt (a raw queue, a printer
    // that does not answer), and never an error.
    virtual std::vector<PaperSize> paperSizes(const std::string& printer) = 0;
    // Sends one PDF as one job on `paper`, its pages at their own size (no
    // scaling to the paper), and returns the job's id. The destination's own
    // options (an instance's, the user's) go with it; only the paper, the
    // scaling, the copies and, for Sides::OneSided, the sides are the
    // program's. A printer that does not accept jobs or is stopped gets
    // nothing, and the failure says why in the administrator's words.
    virtual int submitPdf(const std::string& printer, std::span<const std::uint8_t> pdf, const std::string& title,
                          int copies, const PaperSize& paper, Sides sides) = 0;
};

}  // namespace moravel::cups
