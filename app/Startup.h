#pragma once

namespace app {

// The program's body: creates the main window, then the start dialog, and
// runs the message loop until the main window closes. Returns the exit code.
int Run(int& argc, char** argv);

}  // namespace app
