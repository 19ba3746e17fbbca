// Every input kept under tests/data/fuzz/<target>/ goes once more through the
// function its fuzzer calls: the seeds, and each finding after its fix.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "tests/fuzz/FuzzEntries.h"
#include "tests/support/ReadFile.h"

namespace {

namespace fs = std::filesystem;

struct Target {
    const char* folder;
    void (*entry)(std::span<const std::uint8_t>);
};

const Target kTargets[] = {
    {"compound_file", moravel::test::fuzzCompoundFile},
    {"page_list", moravel::test::fuzzPageList},
};

class FuzzReplay : public testing::TestWithParam<Target> {};

TEST_P(FuzzReplay, KeptInputsAreAnsweredWithTheProgramsOwnError) {
    const fs::path folder = fs::path(MORAVEL_FUZZ_DATA_DIR) / GetParam().folder;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int replayed = 0;
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
        SCOPED_TRACE(file.path().filename().string());
        const std::vector<std::uint8_t> bytes = testing_support::readFile(file.path());
        ASSERT_FALSE(bytes.empty());
        EXPECT_NO_THROW(GetParam().entry(bytes));
        ++replayed;
    }
    // An empty or misnamed folder would pass without checking anything.
    EXPECT_GT(replayed, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
