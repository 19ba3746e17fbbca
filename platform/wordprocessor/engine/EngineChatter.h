#pragma once

namespace wordprocessor {

// The office writes notes of its own to the process's standard error ("No
// language allowlisted, turning off the language support.", warnings of its
// configuration), which a user who started the program from a terminal would
// read as faults. From this call on, whatever anything but Qt's logging
// writes there goes to the log instead (moravel.engine, debug level), and
// Qt's logging writes to the real standard error. Called once, before any
// thread starts; a process that cannot set this up keeps its standard error.
void routeEngineChatterToLog();

}  // namespace wordprocessor
