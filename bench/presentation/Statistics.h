#pragma once

// What the parent makes of a series of runs.

#include <cmath>
#include <vector>

#include "bench/Measure.h"

namespace presentation {

// NaN for no runs at all, which prints as such.
inline double median(std::vector<double> v) { return bench::median(std::move(v), NAN); }

}  // namespace presentation
