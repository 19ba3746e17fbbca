#pragma once

#include "Options.h"
#include "Series.h"

namespace presentation {

// Prints the medians of the runs and each target with its verdict, every
// ratio taken within this run; returns whether every target is met.
bool summarise(const Options& o, Results& results);

}  // namespace presentation
