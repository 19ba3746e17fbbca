#pragma once

#include <optional>

#include "platform/resources/ResourceStream.h"

namespace mainwindow {

// The document the main window presents: resource P1 (RT_RCDATA, Russian),
// compiled into the program. None in a build made without it.
inline std::optional<resources::ResourceStream> FindDocument() {
    return resources::ResourceStream::find("p1", resources::RT_RCDATA, resources::LANG_RUSSIAN);
}

}  // namespace mainwindow
