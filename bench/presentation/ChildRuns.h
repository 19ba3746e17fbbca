#pragma once

// The children the parent runs of this same executable, each in a fresh
// process, and what it makes of their reports.

#include <string>

#include "ReportLine.h"

namespace presentation {

// A child that runs the program until its first page is painted.
struct ChildRun {
    bool ok = false;
    Report values;
    double peakMiB = 0;
    std::string failure;
};

// `cache` is the child's XDG_CACHE_HOME, Start is pressed `delay` ms after the
// dialog is painted, and the child's stderr goes to `log`.
ChildRun runChild(const std::string& self, const std::string& cache, int delay, const std::string& log,
                  bool noEngine = false);

// The first page's own paint time for what `run` showed; negative on failure.
double runOwnPaint(const std::string& self, const std::string& cache, const ChildRun& run, const std::string& log);

struct QuitRun {
    bool ok = false;
    double goneMs = 0;  // from the quit until the process was gone
    bool engineStarted = false;
};

// A child that quits as soon as its start dialog is painted, while the engine
// starts; `how` is "button" or "sigterm".
QuitRun runQuitChild(const std::string& self, const std::string& cache, const std::string& how, const std::string& log);

}  // namespace presentation
