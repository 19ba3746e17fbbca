#pragma once

#include "platform/forms/Application.h"

namespace app {

// Creates the program's two windows, the main window first so that it is the
// main form, and wires them to each other: the main window shows the start
// dialog when it appears, and Start presents the document in the main window.
// Neither window knows the other; this is the one place where they meet.
void CreateWindows(forms::TApplication& application);

}  // namespace app
