/*
 * Builds the paths that one benchmark shares, from the chosen work folder or a fresh temporary
 * one, and removes that folder afterwards unless it is kept.
 */
#include "Workspace.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace presentation {

std::optional<Workspace> makeWorkspace(const Options& o) {
    std::string work = o.workDir;
    if (work.empty()) {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/presentation-bench-XXXXXX";
        // mkdtemp fills in the XXXXXX of the pattern in place, which is why it is given the
        // string's own writable buffer.
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            return std::nullopt;
        }
        work = pattern;
    }
    work = std::filesystem::absolute(work).string();
    std::filesystem::create_directories(work);
    return Workspace{work, work + "/cache", std::filesystem::read_symlink("/proc/self/exe").string(),
                     work + "/child-stderr.log", work + "/soffice-stderr.log"};
}

void clearWorkspace(const Workspace& w, const Options& o) {
    if (!o.keep) {
        // With the error_code overload, a failed removal is ignored instead of thrown.
        std::error_code ignored;
        std::filesystem::remove_all(w.work, ignored);
    }
}

}  // namespace presentation
