#pragma once

#include <memory>
#include <string>
#include <vector>

namespace wordprocessor {

// Where the engine's private profile lives: $XDG_CACHE_HOME/moravel/lok-profile
// (or ~/.cache/...). The desktop office's own profile is never used, so that a
// running office and this program do not lock each other out.
std::string profileDirectory();
// This program's private cache, $XDG_CACHE_HOME/moravel (or ~/.cache/moravel),
// where the profile and other files the program can always make again live.
std::string privateCacheDirectory();

// Where a profile made when the program was built may be found: installed
// beside the program (<prefix>/share/moravel/lok-profile), or in the build
// tree. The engine's first start on an empty profile fills it (about a
// second more than a start on a finished one); a copy of a finished profile
// skips that. The office's self-test of its drawing is another matter: see
// ProfileVersion.h.
std::vector<std::string> preparedProfileLocations();

// An engine profile folder, held for this process from construction to
// destruction. A second program starting at the same time waits in the
// constructor (on its engine thread, never on a window) rather than replace
// the profile under the first.
//
// A file in the folder names the office build that finished the profile. It
// is absent while the engine works on the profile, so that a profile left
// unfinished by a quit or a kill is recognised the next time and replaced.
//
// A running engine keeps its profile locked for as long as it runs: two
// programs never share a live profile, and one never replaces (after an
// office upgrade, say) the profile of another that is running.
class EngineProfile {
public:
    // Raises ole::AutomationError when the folder cannot be made or locked.
    explicit EngineProfile(std::string path);

    // The first of `base`, `base`-2, `base`-3 … that no running program
    // holds, so that a second program started while the first runs gets a
    // profile of its own at once instead of waiting for the first to end.
    // Only when all are taken does it wait for `base`.
    static std::unique_ptr<EngineProfile> claim(const std::string& base);
    ~EngineProfile();
    EngineProfile(const EngineProfile&) = delete;
    EngineProfile& operator=(const EngineProfile&) = delete;

    // Readies the folder for the engine of office build `build`: kept when it
    // was finished by that build; otherwise replaced by a copy of the first
    // of `prepared` finished by that build, or by an empty folder, which the
    // engine then fills itself. The new folder is built beside the old one
    // and renamed into place. Either way the folder is then marked as
    // unfinished until markFinished(). Raises ole::AutomationError.
    void prepare(const std::string& build, const std::vector<std::string>& prepared);
    // The engine has started on the folder: it is a finished profile of `build`.
    void markFinished(const std::string& build);

    const std::string& path() const { return path_; }

    // Whether the profile at `folder` was finished by office build `build`.
    static bool isFinished(const std::string& folder, const std::string& build);

private:
    enum class Wait { Yes, No };
    EngineProfile(std::string path, Wait wait);
    bool locked() const { return lock_ >= 0; }
    void removeLeftovers() const;

    std::string path_;
    int lock_ = -1;
};

}  // namespace wordprocessor
