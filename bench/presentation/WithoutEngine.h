#pragma once

#include "Options.h"
#include "Workspace.h"

namespace presentation {

// Diagnosis (--no-engine): the start dialog alone, with the engine kept from
// starting, so that its own cost can be told from the background start
// competing with it.
void runWithoutEngine(const Options& o, const Workspace& w);

}  // namespace presentation
