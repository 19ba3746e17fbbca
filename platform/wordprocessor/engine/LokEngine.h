#pragma once

#include <memory>
#include <string>

#include "platform/wordprocessor/engine/Engine.h"

namespace wordprocessor {

// Starts the office's engine from `programDir` on the profile folder
// `profileDir`, which must exist. The engine can start once per process.
// The program's handlers of the termination signals stay in place. Raises
// ole::AutomationError when the engine does not start.
std::unique_ptr<Engine> startLokEngine(const std::string& programDir, const std::string& profileDir);

}  // namespace wordprocessor
