// Which of the engine's reports belong to its search for every word, and
// which are the user's, to be passed on to the view.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/wordprocessor/engine/DocumentReports.h"
#include "platform/wordprocessor/engine/SearchResults.h"
#include "platform/wordprocessor/engine/WordPlacing.h"

using wordprocessor::everyWordPattern;
using wordprocessor::WordPlacing;
using Matches = std::vector<std::vector<QRect>>;
using namespace std::chrono_literals;

namespace {

// Two one-rectangle matches, used both as the engine's answer and as a user's search results.
const Matches kTwoWords{{QRect(0, 0, 300, 200)}, {QRect(400, 0, 300, 200)}};

}  // namespace

// Follows one placing through its life: before begin it claims nothing, after begin it claims only
// its own search and selections, and once cleared it hands every report back.
TEST(WordPlacing, TakesOnlyTheReportsOfItsOwnSearchAndTheSelectionItLeaves) {
    WordPlacing placing;
    Matches words = kTwoWords;
    // Before begin, even the every-word pattern isn't claimed, so `words` stays as it is and
    // passes on to the view.
    EXPECT_FALSE(placing.takeSearch(everyWordPattern(), words)) << "before it begins, every report is the user's";
    EXPECT_FALSE(placing.takeSelection(false));

    placing.begin();
    Matches users = kTwoWords;
    // A search for some other text after begin still belongs to the user and must come back
    // untouched.
    EXPECT_FALSE(placing.takeSearch(QStringLiteral("would"), users)) << "a search the user began before";
    EXPECT_EQ(users, kTwoWords);
    EXPECT_TRUE(placing.takeSelection(false)) << "a selection of the search's";
    EXPECT_FALSE(placing.takeSelection(true)) << "nothing selected is true for the view too";

    // The answer comes from a second thread, as from the engine, while this thread blocks in
    // waitForWords.
    std::thread engine([&] { EXPECT_TRUE(placing.takeSearch(everyWordPattern(), words)); });
    EXPECT_EQ(placing.waitForWords(60s), kTwoWords);
    engine.join();

    EXPECT_TRUE(placing.takeSelection(false)) << "the search's selection, reported late";
    EXPECT_FALSE(placing.takeSelection(true)) << "cleared";
    // Waits for the cleared selection reported just before; after that, selection reports go to
    // the view again.
    placing.waitUntilCleared(60s);
    EXPECT_FALSE(placing.takeSelection(false)) << "the user's again";
    Matches later = kTwoWords;
    EXPECT_FALSE(placing.takeSearch(everyWordPattern(), later));
}

// With 1 ms waits the engine never answers in time: waitForWords gives no matches, and the placing
// stops claiming reports.
TEST(WordPlacing, AnEngineThatNeverAnswersGivesNoWordsAndHandsTheReportsBack) {
    WordPlacing placing;
    placing.begin();
    EXPECT_TRUE(placing.waitForWords(1ms).empty());
    placing.waitUntilCleared(1ms);
    EXPECT_FALSE(placing.takeSelection(false));
    Matches late = kTwoWords;
    // A late answer to the every-word search is not claimed, so it would reach the view.
    EXPECT_FALSE(placing.takeSearch(everyWordPattern(), late)) << "an answer that comes after the wait";
}

// While the words are placed, the view hears only that nothing is selected,
// and afterwards every report again; the selection it was last told of is
// kept, to be made again.
TEST(DocumentReports, PassOnWhatTheWordSearchDoesNotTake) {
    wordprocessor::DocumentReports reports;
    std::vector<std::vector<QRect>> selections;
    std::vector<QString> searches;
    reports.setEvents(wordprocessor::DocumentEvents{
        [&](std::vector<QRect> rects) { selections.push_back(std::move(rects)); },
        [&](QString text, Matches) { searches.push_back(std::move(text)); },
    });
    const std::vector<QRect> word{QRect(400, 0, 300, 200)};
    reports.selection(word);
    reports.placing().begin();
    reports.selection({QRect(0, 0, 300, 200)});
    reports.search(QStringLiteral("would"), {});
    reports.search(everyWordPattern(), kTwoWords);
    EXPECT_EQ(reports.placing().waitForWords(60s), kTwoWords);
    reports.selection({});
    reports.placing().waitUntilCleared(60s);
    // After waitUntilCleared the every-word pattern is an ordinary search again, so it appears
    // second in `searches`.
    reports.search(everyWordPattern(), kTwoWords);

    const std::vector<std::vector<QRect>> expectedSelections{word, {}};
    EXPECT_EQ(selections, expectedSelections);
    EXPECT_EQ(searches, (std::vector<QString>{QStringLiteral("would"), everyWordPattern()}));
    // lastSelection holds the empty selection the view was last told of, not `word` from before
    // the placing.
    EXPECT_TRUE(reports.lastSelection().empty()) << "the last the view heard: nothing selected";
}
