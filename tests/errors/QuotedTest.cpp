/*
 * Holds moravel::quoted to its cut rule: values of up to 60 characters come back whole between «
 * and », longer ones keep their first 60 characters and gain "…", counting characters rather than
 * bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/errors/Quoted.h"

namespace {

// Repeats piece n times; with the two-byte "я" the result has 2n bytes but n characters.
std::string times(int n, const std::string& piece) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += piece;
    return out;
}

TEST(Quoted, QuotesShortValuesWholeAndCutsLongOnesBetweenCharacters) {
    const struct {
        const char* name;
        std::string value;
        std::string expected;
    } cases[] = {
        {"empty", "", "«»"},
        {"markup stays as typed", "<b>1</b>", "«<b>1</b>»"},
        {"at the limit", times(60, "a"), "«" + times(60, "a") + "»"},
        {"one past the limit", times(61, "a"), "«" + times(60, "a") + "…»"},
        // Two bytes a character: a cut by bytes would split one.
        {"Cyrillic past the limit", times(61, "я"), "«" + times(60, "я") + "…»"},
        {"Cyrillic at the limit", times(60, "я"), "«" + times(60, "я") + "»"},
        {"ten kilobytes", times(10000, "1"), "«" + times(60, "1") + "…»"},
    };
    // SCOPED_TRACE names the failing case in the test output.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(moravel::quoted(c.value), c.expected);
    }
}

}  // namespace
