#pragma once

#include <string_view>

namespace wordprocessor {

// The office writes notes of its own to the process's standard error ("No
// language allowlisted, turning off the language support.", warnings of its
// configuration), which a user who started the program from a terminal would
// read as faults. From this call on, those notes go to the log instead
// (moravel.engine, debug level); every other line still reaches the real
// standard error: the program's own log when switched on, Qt's warnings,
// failed asserts, "terminate called…", heap and sanitizer reports, also when
// the process aborts. Called once, before any thread starts; a process that
// cannot set this up keeps its standard error as it is.
void routeEngineChatterToLog();

// Whether a line written to standard error is one of the office's notes.
bool isOfficeChatter(std::string_view line);

}  // namespace wordprocessor
