// Build tool: makes the engine profile that is installed with the program, so
// that a new user's first start copies a finished profile instead of paying
// for the office's first-start work.
//
// usage: moravel_prepare_profile FOLDER

#include <cstdio>
#include <exception>

#include "platform/wordprocessor/engine/Engine.h"
#include "platform/wordprocessor/engine/Installation.h"
#include "platform/wordprocessor/engine/LokEngine.h"
#include "platform/wordprocessor/engine/Profile.h"
#include "platform/wordprocessor/engine/ProfileVersion.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 64;
    }
    try {
        using namespace wordprocessor;
        checkInstallation(kOfficeProgramDir);
        EngineProfile profile(argv[1]);
        const std::string build = installationFingerprint(kOfficeProgramDir);
        profile.prepare(build, {});
        recordInstalledOfficeVersion(profile.path(), kOfficeProgramDir);
        // The engine writes its configuration out when it closes.
        startLokEngine(kOfficeProgramDir, profile.path()).reset();
        profile.markFinished(build);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
