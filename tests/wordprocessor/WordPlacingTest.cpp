// Which of the engine's reports belong to its search for every word, and
// which are the user's.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/wordprocessor/engine/SearchResults.h"
#include "platform/wordprocessor/engine/WordPlacing.h"

using wordprocessor::everyWordPattern;
using wordprocessor::WordPlacing;
using Matches = std::vector<std::vector<QRect>>;
using namespace std::chrono_literals;

namespace {

const Matches kTwoWords{{QRect(0, 0, 300, 200)}, {QRect(400, 0, 300, 200)}};

}  // namespace

TEST(WordPlacing, TakesOnlyTheReportsOfItsOwnSearchAndTheSelectionItLeaves) {
    WordPlacing placing;
    Matches words = kTwoWords;
    EXPECT_FALSE(placing.takeSearch(everyWordPattern(), words)) << "before it begins, every report is the user's";
    EXPECT_FALSE(placing.takeSelection(false));

    placing.begin();
    Matches users = kTwoWords;
    EXPECT_FALSE(placing.takeSearch(QStringLiteral("would"), users)) << "a search the user began before";
    EXPECT_EQ(users, kTwoWords);
    EXPECT_TRUE(placing.takeSelection(false)) << "a selection of the search's";
    EXPECT_FALSE(placing.takeSelection(true)) << "nothing selected is true for the view too";

    std::thread engine([&] { EXPECT_TRUE(placing.takeSearch(everyWordPattern(), words)); });
    EXPECT_EQ(placing.waitForWords(60s), kTwoWords);
    engine.join();

    EXPECT_TRUE(placing.takeSelection(false)) << "the search's selection, reported late";
    EXPECT_FALSE(placing.takeSelection(true)) << "cleared";
    placing.waitUntilCleared(60s);
    EXPECT_FALSE(placing.takeSelection(false)) << "the user's again";
    Matches later = kTwoWords;
    EXPECT_FALSE(placing.takeSearch(everyWordPattern(), later));
}

TEST(WordPlacing, AnEngineThatNeverAnswersGivesNoWordsAndHandsTheReportsBack) {
    WordPlacing placing;
    placing.begin();
    EXPECT_TRUE(placing.waitForWords(1ms).empty());
    placing.waitUntilCleared(1ms);
    EXPECT_FALSE(placing.takeSelection(false));
    Matches late = kTwoWords;
    EXPECT_FALSE(placing.takeSearch(everyWordPattern(), late)) << "an answer that comes after the wait";
}
