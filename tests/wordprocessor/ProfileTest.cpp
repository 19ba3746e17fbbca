// The engine profile's life, without the engine: what a start finds in the
// cache and where the profile it starts on comes from.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include <QTemporaryDir>

#include "platform/wordprocessor/engine/Installation.h"
#include "platform/wordprocessor/engine/Profile.h"
#include "platform/wordprocessor/engine/ProfileVersion.h"

namespace fs = std::filesystem;
using wordprocessor::EngineProfile;

namespace {

// Reads the whole file as bytes; a file that is missing or can't be opened reads as an empty
// string.
std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the parent folders first, so nested paths such as user/origin can be written into a
// fresh temporary folder; the unnamed stream is flushed and closed at the end of the statement.
void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A profile folder holding one file that tells where it came from, finished
// by `build` unless that is empty.
void makeProfile(const fs::path& folder, const std::string& origin, const std::string& build) {
    // The origin file's text, "cache" or "prepared", later shows which of the two folders the
    // started profile was copied from.
    write(folder / "user/origin", origin);
    if (!build.empty())
        write(folder / "office-build", build);
}

// One start scenario per value; `name` becomes the test's name through the lambda passed to the
// instantiation.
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
    // Both profiles sit in one temporary folder, so the scan at the end can list everything left
    // beside the cache profile.
    const fs::path cache = dir.filePath("cache/moravel/lok-profile").toStdString();
    const fs::path prepared = dir.filePath("share/lok-profile").toStdString();
    // The "-" row makes no cache folder at all, as on a first run.
    if (std::string(c.cached) != "-")
        makeProfile(cache, "cache", c.cached);
    makeProfile(prepared, "prepared", c.prepared);

    {
        // The block ends the profile object's life before the finished check and the folder scan
        // run.
        EngineProfile profile(cache.string());
        // The first candidate folder doesn't exist, so prepare has to pass over it and find the
        // prepared profile second. In AStalePreparedProfileIsNotUsed the prepared profile was
        // finished by "build 1", not "build 2", so it is not taken and origin reads "".
        profile.prepare("build 2", {dir.filePath("nowhere").toStdString(), prepared.string()});
        EXPECT_EQ(read(cache / "user/origin"), c.origin);
        EXPECT_FALSE(fs::exists(cache / "office-build")) << "unfinished while the engine works on it";
        struct stat st {};
        // Only the owner's permission bits are compared: 0700 is read, write and search for the
        // owner and nothing for anyone else.
        ASSERT_EQ(::stat(cache.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << "private to the program";
        // Writes the build marker that isFinished compares against the build it is given.
        profile.markFinished("build 2");
    }
    EXPECT_TRUE(EngineProfile::isFinished(cache.string(), "build 2"));
    EXPECT_EQ(read(prepared / "user/origin"), "prepared") << "the prepared profile is only copied";
    // Only the profile itself and a ".lock" file beside it may remain; any other sibling fails the
    // test.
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

// Siblings named with the ".new-" and ".old-" suffixes stand for a copy or removal cut short.
// Prepare with no candidate folders must delete them and still leave a profile directory.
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

// `recorded` is the expected return value of recordOfficeVersion; only the unreadable-settings row
// sets it false.
struct VersionCase {
    const char* name;
    const char* settings;  // "" no settings file
    const char* expected;
    bool recorded = true;
};

class VersionCases : public ::testing::TestWithParam<VersionCase> {};

// The macros assemble the expected settings text from string literals, so each case compares exact
// bytes, item order included.
#define HEAD                                                                                                    \
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" " \
    "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
#define FIRST_RUN                                                                        \
    "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop oor:name=\"FirstRun\" " \
    "oor:op=\"fuse\"><value>false</value></prop></item>\n"
// `v` is pasted between the value tags by literal concatenation, so it must be a string literal.
#define LAST_VERSION(v)                                                                                       \
    "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\">" \
    "<value>" v "</value></prop></item>\n"
#define TAIL "</oor:items>\n"

// The office reads the version back as a setting of its own; everything else
// in the file is kept as it was.
TEST_P(VersionCases, TheProfileRecordsTheVersionThatRanOnIt) {
    const VersionCase& c = GetParam();
    QTemporaryDir dir;
    const fs::path settings = dir.filePath("user/registrymodifications.xcu").toStdString();
    // An empty `settings` string writes no file, so the call has to create the settings file
    // itself.
    if (*c.settings)
        write(settings, c.settings);
    // In AnOlderVersionIsReplaced the "7.3" item is dropped from before FIRST_RUN and a "7.4" item
    // is appended after it. TheSameVersionIsKept still returns true and leaves the text as it was.
    EXPECT_EQ(wordprocessor::recordOfficeVersion(dir.path().toStdString(), "7.4"), c.recorded);
    EXPECT_EQ(read(settings), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, VersionCases,
    ::testing::Values(VersionCase{"NewProfile", "", HEAD LAST_VERSION("7.4") TAIL},
                      VersionCase{"OtherSettingsKept", HEAD FIRST_RUN TAIL, HEAD FIRST_RUN LAST_VERSION("7.4") TAIL},
                      VersionCase{"AnOlderVersionIsReplaced", HEAD LAST_VERSION("7.3") FIRST_RUN TAIL,
                                  HEAD FIRST_RUN LAST_VERSION("7.4") TAIL},
                      VersionCase{"TheSameVersionIsKept", HEAD FIRST_RUN LAST_VERSION("7.4") TAIL,
                                  HEAD FIRST_RUN LAST_VERSION("7.4") TAIL},
                      VersionCase{"SettingsTheOfficeCannotReadAreLeftToIt", "<oor:items>\n<item", "<oor:items>\n<item",
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a profile without a version sends the start to the office's
// configuration; one left by prepare() with a version keeps it.
TEST(Profile, AVersionAlreadyRecordedIsNotLookedUpAgain) {
    QTemporaryDir dir;
    const fs::path settings = dir.filePath("user/registrymodifications.xcu").toStdString();
    write(settings, HEAD FIRST_RUN LAST_VERSION("7.3") TAIL);
    // The settings already hold "7.3", and the program folder doesn't exist (officeVersion gives
    // "" for it, as tested below); the file must come back byte for byte.
    wordprocessor::recordInstalledOfficeVersion(dir.path().toStdString(), "/nonexistent/program");
    EXPECT_EQ(read(settings), HEAD FIRST_RUN LAST_VERSION("7.3") TAIL);

    QTemporaryDir empty;
    // A profile with no settings takes its version from the installed office, written as a fused
    // ooSetupLastVersion item.
    wordprocessor::recordInstalledOfficeVersion(empty.path().toStdString(), wordprocessor::kOfficeProgramDir);
    const std::string version = wordprocessor::officeVersion(wordprocessor::kOfficeProgramDir);
    ASSERT_FALSE(version.empty());
    EXPECT_NE(read(empty.filePath("user/registrymodifications.xcu").toStdString())
                  .find("ooSetupLastVersion\" oor:op=\"fuse\"><value>" + version + "</value>"),
              std::string::npos);
}

TEST(Profile, TheInstalledOfficeStatesItsVersion) {
    const std::string version = wordprocessor::officeVersion(wordprocessor::kOfficeProgramDir);
    // The version must be two dot-separated numbers such as "7.4", with nothing else around them.
    EXPECT_TRUE(std::regex_match(version, std::regex("[0-9]+\\.[0-9]+"))) << version;
    EXPECT_EQ(wordprocessor::officeVersion("/nonexistent/program"), "");
}

}  // namespace
