#pragma once

#include <optional>
#include <string>

#include "Options.h"

namespace presentation {

// Where one benchmark keeps what its runs share: the warm profiles, the
// children's standard error and the PDF.
struct Workspace {
    std::string work;
    std::string cache;  // the children's XDG_CACHE_HOME, with the engine's warm profile
    std::string self;   // this executable, which the children run
    std::string childLog;
    std::string sofficeLog;
};

// `o.workDir`, or a fresh temporary folder; none (said on stderr) when it
// cannot be made.
std::optional<Workspace> makeWorkspace(const Options& o);
// Removes the work folder unless the command line keeps it.
void clearWorkspace(const Workspace& w, const Options& o);

}  // namespace presentation
