#pragma once

#include <string>

namespace wordprocessor {

// Makes the process's private folder (mode 0700, "moravel-XXXXXX") in the
// first place that takes it: the temporary folder, $XDG_RUNTIME_DIR, the
// user's cache. Raises moravel::Error (errc::PrivateFolder), naming every
// place tried and why it failed in the detail, when none does.
std::string makePrivateFolder();

}  // namespace wordprocessor
