#pragma once

// The yardstick the program is compared with: LibreOffice converting the same
// document to PDF on its own (soffice --headless --convert-to pdf), with a
// warm private profile.

#include <string>

#include "Options.h"

namespace presentation {

struct SofficeRun {
    bool ok = false;
    double ms = 0;
    double peakMiB = 0;
};

// Converts `o.document` into `work`/pdf, with its profile in `work`.
SofficeRun runSoffice(const Options& o, const std::string& work, const std::string& log);

}  // namespace presentation
