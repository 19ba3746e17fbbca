#pragma once

#include <map>
#include <string>
#include <vector>

#include "ChildRuns.h"
#include "Options.h"
#include "Soffice.h"
#include "Workspace.h"

namespace presentation {

// Everything the runs measured.
struct Results {
    std::map<int, std::vector<ChildRun>> byDelay;
    std::vector<ChildRun> firstRuns;  // a new user: an empty cache, Start at once
    std::map<std::string, std::vector<QuitRun>> quits;
    std::vector<SofficeRun> yardstick;
    std::vector<double> ownPaints;  // the first page's own paint time, after each Start after 1 s
};

// Runs every series `o.runs` times, with the profiles already warm, and
// prints each run as it ends. Interleaved, so that a change in the machine's
// load falls on every series alike.
Results runSeries(const Options& o, const Workspace& w);

}  // namespace presentation
