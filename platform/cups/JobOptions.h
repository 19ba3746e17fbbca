#pragma once

#include <cups/cups.h>

#include <span>
#include <string>

#include "platform/cups/Handles.h"
#include "platform/cups/PrintSystem.h"

namespace moravel::cups {

// What the program itself decides about a job; everything else is the user's.
struct JobNeeds {
    int copies = 1;
    std::string media;  // "iso_a4_210x297mm"
    Sides sides = Sides::AsSetUp;
};

// A job's options as desktop programs build them: the destination's own
// (an instance's, then the user's lpoptions, as cupsGetNamedDest gives them:
// grey, draft, a tray, two-sided), with only what the document needs put
// over them: the paper at 100 %, the copies and, when one-sided, the sides.
// What describes the printer rather than a job is left out, and so is any
// page selection: the PDF already holds exactly the pages to print.
Options jobOptions(std::span<const cups_option_t> destinationOptions, const JobNeeds& needs);

}  // namespace moravel::cups
