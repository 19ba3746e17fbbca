// The engine profile's life, without the engine: what a start finds in the
// cache and where the profile it starts on comes from.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <QTemporaryDir>

#include "platform/wordprocessor/Profile.h"

namespace fs = std::filesystem;
using wordprocessor::EngineProfile;

namespace {

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A profile folder holding one file that tells where it came from, finished
// by `build` unless that is empty.
void makeProfile(const fs::path& folder, const std::string& origin, const std::string& build) {
    write(folder / "user/origin", origin);
    if (!build.empty())
        write(folder / "office-build", build);
}

struct Case {
    const char* name;
    const char* cached;    // build that finished the cached profile; "" none; "-" no profile at all
    const char* prepared;  // build that finished the prepared one; "" none
    const char* origin;    // where the profile the engine starts on comes from; "" a new, empty one
};

class ProfileCases : public ::testing::TestWithParam<Case> {};

TEST_P(ProfileCases, TheEngineStartsOnTheRightProfile) {
    const Case& c = GetParam();
    QTemporaryDir dir;
    const fs::path cache = dir.filePath("cache/moravel/lok-profile").toStdString();
    const fs::path prepared = dir.filePath("share/lok-profile").toStdString();
    if (std::string(c.cached) != "-")
        makeProfile(cache, "cache", c.cached);
    makeProfile(prepared, "prepared", c.prepared);

    {
        EngineProfile profile(cache.string());
        profile.prepare("build 2", {dir.filePath("nowhere").toStdString(), prepared.string()});
        EXPECT_EQ(read(cache / "user/origin"), c.origin);
        EXPECT_FALSE(fs::exists(cache / "office-build")) << "unfinished while the engine works on it";
        struct stat st {};
        ASSERT_EQ(::stat(cache.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << "private to the program";
        profile.markFinished("build 2");
    }
    EXPECT_TRUE(EngineProfile::isFinished(cache.string(), "build 2"));
    EXPECT_EQ(read(prepared / "user/origin"), "prepared") << "the prepared profile is only copied";
    for (const fs::directory_entry& entry : fs::directory_iterator(cache.parent_path()))
        EXPECT_TRUE(entry.path() == cache || entry.path().string() == cache.string() + ".lock")
            << "left beside the profile: " << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Starts, ProfileCases,
                         ::testing::Values(Case{"FirstRunCopiesThePreparedProfile", "-", "build 2", "prepared"},
                                           Case{"AFinishedProfileIsKept", "build 2", "build 2", "cache"},
                                           Case{"AnUnfinishedProfileIsReplaced", "", "build 2", "prepared"},
                                           Case{"AnOfficeUpgradeReplacesTheProfile", "build 1", "build 2", "prepared"},
                                           Case{"AStalePreparedProfileIsNotUsed", "build 1", "build 1", ""},
                                           Case{"WithoutAPreparedProfileTheEngineMakesOne", "-", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Profile, FoldersLeftHalfDoneByAKillAreCleanedUp) {
    QTemporaryDir dir;
    const fs::path cache = dir.filePath("moravel/lok-profile").toStdString();
    write(cache.string() + ".new-a1b2c3/user/origin", "half copied");
    write(cache.string() + ".old-1234/user/origin", "half removed");
    EngineProfile profile(cache.string());
    profile.prepare("build 2", {});
    EXPECT_FALSE(fs::exists(cache.string() + ".new-a1b2c3"));
    EXPECT_FALSE(fs::exists(cache.string() + ".old-1234"));
    EXPECT_TRUE(fs::is_directory(cache));
}

}  // namespace
