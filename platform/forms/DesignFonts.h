#pragma once

namespace forms {

// The forms are designed in Tahoma. Debian ships a metric-compatible Tahoma
// with Wine's fonts, in a folder fontconfig does not search. This makes the
// two Tahoma faces (and nothing else of that folder) known to fontconfig for
// this process, through a private configuration that includes the system's.
// It must run before anything in the process initialises fontconfig: the
// document engine replaces fontconfig's current configuration when it loads,
// which would drop fonts registered only with Qt. Does nothing when the
// faces are missing or FONTCONFIG_FILE is already set.
void ProvideDesignFonts();

}  // namespace forms
