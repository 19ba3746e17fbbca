#pragma once

#include <QIcon>

namespace app {

// The program's icon in every size it is drawn in, compiled in, so that every
// window (and every message box) carries it whether or not the program is
// installed.
QIcon ProgramIcon();

}  // namespace app
