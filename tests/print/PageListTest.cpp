/*
 * Tests parsePageList, which takes the typed page selection and the document's page count and
 * either returns the chosen pages or throws a PageSelection error. Each test walks a table of
 * cases under SCOPED_TRACE, so a failure names the text that caused it. Good lists are compared
 * with the expected vector. Refusals are checked through throwsError against the error code and
 * the words the message must quote. The example that ends every refusal must itself parse for the
 * same page count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors/Error.h"
#include "platform/wordprocessor/printing/PageList.h"
#include "tests/support/ThrowsError.h"

using moravel::printing::parsePageList;
using testing_support::throwsError;

namespace {

// One accepted list: the typed text, the page count it is parsed against, and the pages expected
// back.
struct GoodList {
    const char* text;
    int pageCount;
    std::vector<int> pages;
};

// The expected pages are always ascending and free of duplicates, whatever the typed order: "4,2"
// gives {2, 4} and "2,2,2" gives {2}. Spaces and tabs around numbers and dashes are allowed, and
// leading zeros are read as decimal, so "007" is page 7.
TEST(PageList, AcceptsNumbersAndRangesInAnyOrder) {
    const GoodList cases[] = {
        {"1", 5, {1}},
        {"5", 5, {5}},
        {"1-5", 5, {1, 2, 3, 4, 5}},
        {"3-3", 5, {3}},
        {"4,2", 5, {2, 4}},
        {"2-4,1", 5, {1, 2, 3, 4}},
        {"1-3,2-4", 6, {1, 2, 3, 4}},  // overlapping ranges count each page once
        {"2,2,2", 5, {2}},
        {" 1 , 3 - 4 ,5 ", 5, {1, 3, 4, 5}},
        {"\t2\t", 5, {2}},
        {"007", 9, {7}},
        {"10-12,9", 12, {9, 10, 11, 12}},
        {"1\u2013"
         "2",
         5,
         {1, 2}},  // the en dash autocorrect makes of a hyphen
        {"4 \u2013 5, 1", 5, {1, 4, 5}},
        {"1\u2014"
         "2",
         5,
         {1, 2}},  // the em dash of another keyboard layout
    };
    for (const GoodList& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parsePageList(c.text, c.pageCount), c.pages);
    }
}

// One refused list, parsed against a document of five pages.
struct BadList {
    const char* text;
    const char* shownPart;  // the part of the list the message must quote
    const char* kind;       // a word the message must contain
};

// The quoted part is the whole text when the list as a whole is malformed, as with "1,,2", but
// only the offending item when the others are good. "2,4-6" quotes «4-6», because page 6 is past
// the five pages.
TEST(PageList, RejectsMalformedListsNamingTheOffendingPart) {
    const BadList cases[] = {
        {"abc", "«abc»", "Неверный номер"},
        {"0", "«0»", "Неверный номер"},
        {"5-3", "«5-3»", "от большей страницы к меньшей"},
        {"2\u2013"
         "1",
         "«2\u2013"
         "1»",
         "от большей страницы к меньшей"},
        {"1-", "«1-»", "Неверный номер"},
        {"-2", "«-2»", "Неверный номер"},
        {"1;2", "«1;2»", "Неверный номер"},
        {"2-3-4", "«2-3-4»", "Неверный номер"},
        {"+1", "«+1»", "Неверный номер"},
        {"1.5", "«1.5»", "Неверный номер"},
        {"0-2", "«0-2»", "Неверный номер"},
        {"1, x ,3", "«x»", "Неверный номер"},
        {"1,,2", "«1,,2»", "Пустой"},
        {"1,", "«1,»", "Пустой"},
        {"999", "«999»", "всего страниц 5"},
        {"2,4-6", "«4-6»", "всего страниц 5"},
        {"99999999999999999999", "«99999999999999999999»", "всего страниц 5"},
        {"18446744073709551619", "«18446744073709551619»", "всего страниц 5"},  // 2^64 + 3, not page 3
        {"<h1 style=\"color:red\">BIG</h1>", "«<h1 style=\"color:red\">BIG</h1>»", "Неверный номер"},
    };
    for (const BadList& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(throwsError([&] { parsePageList(c.text, 5); },
                                {.code = moravel::errc::PageSelection, .mentions = {c.shownPart, c.kind}}));
    }
}

// The example names only pages the document has, so that it can be typed
// as it stands.
TEST(PageList, EveryRefusalEndsWithAnExampleThatFitsTheDocument) {
    struct Case {
        int pageCount;
        const char* example;
    };
    // The example shrinks with the document: five and four pages give "1, 3-4", three give "1,
    // 2-3", two give "1, 1-2", and one page gives only "1". Each example is checked against five
    // different refusals, from empty text to a page past the end.
    for (const Case c : {Case{5, "(например: 1, 3-4)"}, Case{4, "(например: 1, 3-4)"}, Case{3, "(например: 1, 2-3)"},
                         Case{2, "(например: 1, 1-2)"}, Case{1, "(например: 1)"}}) {
        for (const char* text : {"", "abc", "5-3", "1,,2", "999"}) {
            SCOPED_TRACE(std::to_string(c.pageCount) + " pages, " + text);
            EXPECT_TRUE(throwsError([&] { parsePageList(text, c.pageCount); }, {.code = moravel::errc::PageSelection}));
            // Parsed a second time to read the message, because throwsError is given only the code
            // here.
            try {
                parsePageList(text, c.pageCount);
            } catch (const moravel::Error& e) {
                EXPECT_TRUE(e.message().ends_with(c.example)) << e.message();
            }
        }
        // Takes the list out of the example, between ": " and the closing parenthesis. "from" is
        // the byte just past ": ", and the length drops the final ")", so "(…: 1, 3-4)" leaves "1,
        // 3-4".
        const std::string example = c.example;
        const std::size_t from = example.find(": ") + 2;
        EXPECT_NO_THROW(parsePageList(example.substr(from, example.size() - 1 - from), c.pageCount))
            << "the example itself is a good list";
    }
}

// Ten thousand digits and a trailing comma. The message quotes only the first 60 characters,
// followed by an ellipsis.
TEST(PageList, AHugeListIsQuotedCutShort) {
    const std::string huge = std::string(10000, '1') + ",";
    EXPECT_TRUE(throwsError([&] { parsePageList(huge, 5); },
                            {.code = moravel::errc::PageSelection, .mentions = {"«" + std::string(60, '1') + "…»"}}));
}

// Empty or space-only text throws. It never yields an empty vector that could read as "print
// nothing".
TEST(PageList, BlankTextIsAnErrorNotAnEmptySelection) {
    for (const char* text : {"", "   "}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(throwsError([&] { parsePageList(text, 5); }, {.code = moravel::errc::PageSelection}));
    }
}

}  // namespace
