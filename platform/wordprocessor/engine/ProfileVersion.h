#pragma once

#include <string>

namespace wordprocessor {

// The office takes itself for newly upgraded whenever its profile does not
// record the version that last ran on it, and then runs a self-test of its
// drawing: several seconds of one core on its own thread, just when the user
// is waiting for a page. Started through the kit, the office never records
// that version itself, so without help it would test itself at every start.

// The office's version as its configuration states it ("7.4"), read from the
// share folder beside `programDir`; empty when it cannot be found.
std::string officeVersion(const std::string& programDir);

// Makes the profile at `profileDir` record `version` as the last version that
// ran on it, keeping every other setting, and returns whether it does. Only
// time is at stake, so a profile whose settings cannot be written, or an
// empty version, is left as it is: the office then tests itself again.
bool recordOfficeVersion(const std::string& profileDir, const std::string& version);

// For a profile just readied by EngineProfile::prepare(): records the version
// of the office in `programDir`, unless the profile records one already. A
// profile kept or copied by prepare() was finished by this very office build,
// so a version it records is this office's, and the office's configuration (a
// file of some megabytes) need not be read at every start.
void recordInstalledOfficeVersion(const std::string& profileDir, const std::string& programDir);

}  // namespace wordprocessor
