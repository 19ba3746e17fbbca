/*
 * Manages the engine's per-user profile folder. Each EngineProfile holds an flock on a sibling
 * ".lock" file for its lifetime; claim() tries up to eight numbered folders without blocking
 * before it waits on the first. prepare() must run with that lock held. It clears half-made
 * folders, keeps or rebuilds the profile, and always leaves it without the stamp file.
 * markFinished() then writes the build's fingerprint into the stamp, and the next prepare()
 * compares against it.
 */
#include "platform/wordprocessor/engine/Profile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <QDir>

#include "platform/errors/Quoted.h"
#include "platform/ole/AutomationError.h"
#include "platform/wordprocessor/engine/FileContents.h"

namespace fs = std::filesystem;

namespace wordprocessor {
namespace {

constexpr const char* kStampName = "office-build";
constexpr const char* kNewSuffix = ".new-";
constexpr const char* kOldSuffix = ".old-";

// The reason is the system's (strerror, in whatever language the desktop
// has): for the details and the log.
[[noreturn]] void fail(const std::string& path, const std::string& reason) {
    throw ole::AutomationError(ole::E_FAIL,
                               "Не удалось подготовить рабочую папку LibreOffice " + moravel::quoted(path) +
                                   ": проверьте, что на диске есть место и папка кэша доступна для записи",
                               reason);
}

// The copy becomes this user's own: a prepared profile is installed read-only
// for everyone, and the engine writes to its profile.
void copyProfile(const fs::path& from, const fs::path& to) {
    // Symlinks are copied as links, not followed. The loop below skips them, because changing a
    // link's permissions would act on its target.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(to)) {
        if (entry.is_symlink())
            continue;
        fs::permissions(entry.path(),
                        entry.is_directory() ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    }
}

}  // namespace

std::string privateCacheDirectory() {
    std::string cache;
    // Only an absolute XDG_CACHE_HOME is used. An unset, empty or relative value falls back to the
    // home folder.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        cache = xdg;
    else
        cache = QDir::homePath().toStdString() + "/.cache";
    return cache + "/moravel";
}

std::string profileDirectory() { return privateCacheDirectory() + "/lok-profile"; }

std::vector<std::string> preparedProfileLocations() {
    std::vector<std::string> locations;
    std::error_code ec;
    // The running binary's prefix is two levels up, so "/usr/bin/moravel" gives
    // "/usr/share/moravel/lok-profile". When the link cannot be read, no installed location is
    // offered.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        locations.push_back((program.parent_path().parent_path() / "share/moravel/lok-profile").string());
#ifdef MORAVEL_BUILD_TREE_PROFILE
    locations.push_back(MORAVEL_BUILD_TREE_PROFILE);
#endif
    return locations;
}

EngineProfile::EngineProfile(std::string path) : EngineProfile(std::move(path), Wait::Yes) {}

std::unique_ptr<EngineProfile> EngineProfile::claim(const std::string& base) {
    constexpr int kSlots = 8;  // programs running at once, more than anyone starts
    for (int slot = 1; slot <= kSlots; ++slot) {
        std::unique_ptr<EngineProfile> profile(
            new EngineProfile(slot == 1 ? base : base + "-" + std::to_string(slot), Wait::No));
        if (profile->locked())
            return profile;
    }
    return std::make_unique<EngineProfile>(base);
}

EngineProfile::EngineProfile(std::string path, Wait wait) : path_(std::move(path)) {
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    if (ec)
        fail(path_, ec.message());
    // The lock file stays: removing it would let a third program lock a new
    // file while the second still waits on the old one.
    lock_ = ::open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_ < 0)
        fail(path_, std::strerror(errno));
    // A call interrupted by a signal is retried. EWOULDBLOCK happens only in the non-blocking
    // case, and it leaves lock_ at -1, so locked() reports false.
    while (::flock(lock_, wait == Wait::Yes ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            ::close(lock_);
            lock_ = -1;
            return;
        }
        if (errno != EINTR)
            fail(path_, std::strerror(errno));
    }
}

EngineProfile::~EngineProfile() {
    if (lock_ >= 0)
        ::close(lock_);  // releases the lock
}

bool EngineProfile::isFinished(const std::string& folder, const std::string& build) {
    return !build.empty() && fileContents(fs::path(folder) / kStampName) == build;
}

void EngineProfile::removeLeftovers() const {
    // Folders a quit or a kill left half made or half removed; with the lock
    // held, nobody else is working on them.
    const fs::path self(path_);
    const std::string name = self.filename().string();
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(self.parent_path(), ec)) {
        const std::string other = entry.path().filename().string();
        // Only this folder's own leftovers match: "lok-profile-2.new-…" does not start with
        // "lok-profile.new-", so it is left to the lok-profile-2 slot.
        if (other.starts_with(name + kNewSuffix) || other.starts_with(name + kOldSuffix))
            fs::remove_all(entry.path(), ec);
    }
}

void EngineProfile::prepare(const std::string& build, const std::vector<std::string>& prepared) {
    removeLeftovers();
    const fs::path stamp = fs::path(path_) / kStampName;
    std::error_code ec;
    if (isFinished(path_, build)) {
        // The profile is kept. Removing the stamp marks it unfinished until markFinished(). Only
        // the stamp's removal can make this call raise an error.
        fs::permissions(path_, fs::perms::owner_all, ec);
        fs::remove(stamp, ec);
        if (ec)
            fail(path_, ec.message());
        return;
    }

    std::string fresh = path_ + kNewSuffix + "XXXXXX";
    // mkdtemp overwrites the XXXXXX in the string's own buffer, so fresh then names the folder it
    // made.
    if (!mkdtemp(fresh.data()))  // 0700: the profile stays private
        fail(path_, std::strerror(errno));
    try {
        // The first candidate finished by this build is copied. When none matches, fresh stays
        // empty and the engine fills it.
        for (const std::string& candidate : prepared)
            if (isFinished(candidate, build)) {
                copyProfile(candidate, fresh);
                // The directory iterator in copyProfile covers only the entries inside fresh, so
                // the top folder is set here.
                fs::permissions(fresh, fs::perms::owner_all);
                fs::remove(fs::path(fresh) / kStampName);
                break;
            }
        const std::string old = path_ + kOldSuffix + std::to_string(::getpid());
        // The old folder is moved aside first, because renaming onto a non-empty folder fails. A
        // kill between the steps leaves a ".new-" or ".old-PID" folder, which removeLeftovers()
        // clears next time.
        if (fs::exists(path_))
            fs::rename(path_, old);
        fs::rename(fresh, path_);
        fs::remove_all(old, ec);
    } catch (const fs::filesystem_error& e) {
        // A filesystem error from the copy, the permissions or the renames discards fresh and is
        // raised as an AutomationError.
        fs::remove_all(fresh, ec);
        fail(path_, e.code().message());
    }
}

void EngineProfile::markFinished(const std::string& build) {
    const fs::path stamp = fs::path(path_) / kStampName;
    // replaceFileContents returns an empty string on success and a reason otherwise.
    if (const std::string reason = replaceFileContents(stamp, build); !reason.empty())
        fail(path_, stamp.string() + ": " + reason);
}

}  // namespace wordprocessor
