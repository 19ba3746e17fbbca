/*
 * Checks that the office's core library is present under a program folder and builds a text that
 * tells one installed build from another. checkInstallation returns at the first core library
 * found as a regular file, and otherwise raises an AutomationError with a message for the user and
 * the folder as the detail. installationFingerprint reads the size and modification time of
 * versionrc and of both libraries.
 */
#include "platform/wordprocessor/engine/Installation.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/ole/AutomationError.h"

namespace wordprocessor {
namespace {

// One of these is the office's core library, depending on how it was built.
constexpr const char* kCoreLibraries[] = {"libmergedlo.so", "libsofficeapp.so"};

}  // namespace

void checkInstallation(const std::string& programDir) {
    // With the error_code overload, an unreadable folder makes is_regular_file return false
    // instead of throwing, so that case also reaches the AutomationError below.
    std::error_code ec;
    for (const char* library : kCoreLibraries)
        if (std::filesystem::is_regular_file(std::filesystem::path(programDir) / library, ec))
            return;
    throw ole::AutomationError(ole::E_FAIL,
                               "LibreOffice не установлен, и документ показать нельзя. Установите пакет "
                               "«libreoffice-writer-nogui» (или «libreoffice-writer») и запустите программу снова.",
                               "no core library in " + programDir);
}

std::string installationFingerprint(const std::string& programDir) {
    std::string fingerprint;
    // A file that cannot be stat'ed is skipped. A file of 512 bytes modified at 10 s and 5 ns
    // gives the line "versionrc 512 10.5".
    for (const char* name : {"versionrc", kCoreLibraries[0], kCoreLibraries[1]}) {
        struct stat st {};
        if (::stat((programDir + '/' + name).c_str(), &st) != 0)
            continue;
        fingerprint += std::string(name) + ' ' + std::to_string(st.st_size) + ' ' + std::to_string(st.st_mtim.tv_sec) +
                       '.' + std::to_string(st.st_mtim.tv_nsec) + '\n';
    }
    // This is empty when none of the three files exists. EngineProfile::isFinished never accepts
    // an empty build.
    return fingerprint;
}

}  // namespace wordprocessor
