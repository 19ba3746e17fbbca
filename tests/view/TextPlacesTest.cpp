// Where the characters of a text stand, from the rectangles of its words.

#include <gtest/gtest.h>

#include <vector>

#include "platform/wordprocessor/view/TextPlaces.h"

using wordprocessor::TextPlaces;

namespace {

// Every character 100 twips wide, lines 200 apart, words one space apart:
// "Can you  swim?" on the first line, after a line break "can", a no-break
// space and "I" on the second. "swim?" is broken over two lines, as a
// hyphenated word is: "swi" at the end of the first, "m?" at the start of the
// second, which the rest of that line follows.
const QString kText = QStringLiteral("Can you  swim?\ncan\u00a0I");
const std::vector<std::vector<QRect>> kWords{
    {QRect(0, 0, 300, 200)},                             // Can
    {QRect(400, 0, 300, 200)},                           // you
    {QRect(900, 0, 300, 200), QRect(0, 200, 200, 200)},  // swi|m?
    {QRect(300, 200, 300, 200)},                         // can
    {QRect(700, 200, 100, 200)},                         // I
};

}  // namespace

TEST(TextPlaces, PairsWordsSplitAtWhiteSpaceOnlyWhenTheCountsAgree) {
    EXPECT_FALSE(TextPlaces(kText, kWords).empty());
    auto fewer = kWords;
    fewer.pop_back();
    EXPECT_TRUE(TextPlaces(kText, fewer).empty()) << "a word without a place";
    auto more = kWords;
    more.push_back({QRect(900, 200, 100, 200)});
    EXPECT_TRUE(TextPlaces(kText, more).empty()) << "a place without a word";
    EXPECT_TRUE(TextPlaces(QStringLiteral("Can you"), {{QRect(0, 0, 300, 200)}, {}}).empty())
        << "a word the engine gave no rectangle";
}

TEST(TextPlaces, FindsEachCharacterAndEachBoundary) {
    const TextPlaces places(kText, kWords);
    struct Case {
        const char* what;
        QPoint at;
        int character;
        int boundary;
    };
    const Case cases[] = {
        {"the first character", {50, 100}, 0, 1},
        {"the left of 'y'", {410, 100}, 4, 4},
        {"the right of 'u'", {690, 100}, 6, 7},
        {"the gap after \"Can\"", {340, 100}, -1, 3},
        {"'m' of the broken word, on the second line", {60, 300}, 12, 13},
        {"'I' after the no-break space", {750, 300}, 19, 20},
        {"beyond the end", {5000, 300}, -1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(places.characterAt(c.at), c.character);
        EXPECT_EQ(places.boundaryAt(c.at), c.boundary);
    }
    EXPECT_EQ(TextPlaces().characterAt({50, 100}), -1);
    EXPECT_EQ(TextPlaces().boundaryAt({50, 100}), -1);
}

TEST(TextPlaces, GivesEachCharacterItsShareOfItsWord) {
    const TextPlaces places(kText, kWords);
    EXPECT_EQ(places.characterRect(4), QRect(400, 0, 100, 200)) << "'y'";
    EXPECT_EQ(places.characterRect(11), QRect(1100, 0, 100, 200)) << "'i', last on the first line";
    EXPECT_EQ(places.characterRect(12), QRect(0, 200, 100, 200)) << "'m', first on the second";
    EXPECT_EQ(places.characterRect(19), QRect(700, 200, 100, 200)) << "'I'";
    for (int whiteOrOutside : {3, 7, 8, 14, 18, 20, -1})
        EXPECT_TRUE(places.characterRect(whiteOrOutside).isEmpty()) << whiteOrOutside;
}

TEST(TextPlaces, ASelectionCoversTheTextBetweenItsFirstAndLastBoundaries) {
    const TextPlaces places(kText, kWords);
    using Range = std::pair<int, int>;
    EXPECT_EQ(places.rangeOf({QRect(400, 0, 300, 200)}), Range(4, 7)) << "\"you\"";
    EXPECT_EQ(places.rangeOf({QRect(400, 0, 800, 200), QRect(0, 200, 600, 200)}), Range(4, 18))
        << "\"you  swim?\\ncan\" over two lines";
    EXPECT_EQ(places.rangeOf({QRect(0, 0, 1200, 400)}), Range(0, 20))
        << "one rectangle over both lines, as a selected table cell is: all of it";
    EXPECT_EQ(places.rangeOf({}), Range(-1, -1));
}
