// How PrintOut's arguments are read: which ranges, page types and counts the
// word processor accepts, and what it refuses before anything is printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

#include "platform/ole/AutomationError.h"
#include "platform/wordprocessor/objects/PrintRequest.h"
#include "tests/support/ThrowsError.h"

using moravel::printing::PageType;
using ole::Variant;
using testing_support::throwsError;
using wordprocessor::printOutParameters;
using wordprocessor::PrintRequest;
using wordprocessor::readPrintOutArguments;

namespace wordprocessor {
// Prints a request readably in gtest failures: an unset page list shows as "all" and pageType as
// its integer value.
void PrintTo(const PrintRequest& r, std::ostream* os) {
    *os << "copies " << r.copies << ", pages " << (r.pages ? "\"" + *r.pages + "\"" : "all") << ", type "
        << static_cast<int>(r.pageType) << ", duplex " << r.manualDuplex;
}
}  // namespace wordprocessor

namespace {

// PrintOut's argument slots with `given` filled in by name, the rest omitted,
// as the dispatch layer hands them over.
wordprocessor::DispatchObject::Arguments arguments(const std::vector<std::pair<std::u16string, Variant>>& given) {
    // The declared parameter names fix both the number of slots and which slot each name fills.
    const std::vector<std::u16string>& names = printOutParameters();
    // Every slot starts omitted, the way a caller's unused optional arguments arrive, so only the
    // given names read as set.
    wordprocessor::DispatchObject::Arguments args(names.size(), Variant::omitted());
    for (const auto& [name, value] : given) {
        const auto slot = std::find(names.begin(), names.end(), name);
        // Without this throw, a misspelled name in a table would leave its slot omitted and let a
        // case pass for the wrong reason.
        if (slot == names.end())
            throw std::logic_error("PrintOut has no such parameter");
        // The slot index is the name's position in the declared list.
        args[static_cast<std::size_t>(slot - names.begin())] = value;
    }
    return args;
}

PrintRequest request(std::optional<std::string> pages, PageType type = PageType::All, int copies = 1,
                     bool duplex = false) {
    // The brace order follows PrintRequest's fields: copies, pages, pageType, manual duplex. The
    // defaults describe the plain request: one copy, every page, no manual duplex.
    return {copies, std::move(pages), type, duplex};
}

struct Accepted {
    const char* name;
    std::vector<std::pair<std::u16string, Variant>> args;
    PrintRequest expected;
};

// Range decides how the page arguments are read. Range 0 ignores Pages. Range 4 keeps the list
// text as typed, leading space included, for later parsing. Range 3 joins From and To, as numbers
// or as text, into "From-To". The default values of Item, FileName and PrintToFile are accepted. A
// by-reference argument is read through, and an empty reference counts as not given.
TEST(PrintOutArguments, AreReadIntoARequest) {
    // Shared so the Range 0 row shows a real list being dropped.
    const Variant text = Variant::fromString(u"2-3");
    const std::vector<Accepted> rows{
        {"nothing given", {}, request(std::nullopt)},
        {"Range 0 ignores a list", {{u"Range", Variant::fromInt(0)}, {u"Pages", text}}, request(std::nullopt)},
        {"Range 4 takes the list as typed",
         {{u"Range", Variant::fromInt(4)}, {u"Pages", Variant::fromString(u" 1, 3-4")}},
         request(" 1, 3-4")},
        {"Range 4 without a list is everything", {{u"Range", Variant::fromInt(4)}}, request(std::nullopt)},
        {"Range 3 from numbers",
         {{u"Range", Variant::fromInt(3)}, {u"From", Variant::fromInt(2)}, {u"To", Variant::fromInt(4)}},
         request("2-4")},
        {"Range 3 from text",
         {{u"Range", Variant::fromInt(3)}, {u"From", Variant::fromString(u"2")}, {u"To", Variant::fromString(u"5")}},
         request("2-5")},
        {"odd", {{u"PageType", Variant::fromInt(1)}}, request(std::nullopt, PageType::Odd)},
        {"even", {{u"PageType", Variant::fromInt(2)}}, request(std::nullopt, PageType::Even)},
        {"copies", {{u"Copies", Variant::fromInt(3)}}, request(std::nullopt, PageType::All, 3)},
        {"manual duplex",
         {{u"ManualDuplexPrint", Variant::fromBool(true)}},
         request(std::nullopt, PageType::All, 1, true)},
        {"the document's content", {{u"Item", Variant::fromInt(0)}}, request(std::nullopt)},
        {"no file name", {{u"FileName", Variant::fromString(u"")}}, request(std::nullopt)},
        {"not to a file", {{u"PrintToFile", Variant::fromBool(false)}}, request(std::nullopt)},
        {"references are followed",
         {{u"Range", Variant::byRef(std::make_shared<Variant>(Variant::fromInt(4)))},
          {u"Pages", Variant::byRef(std::make_shared<Variant>(Variant::fromString(u"5")))}},
         request("5")},
        {"an empty reference is not given",
         {{u"Copies", Variant::byRef(std::make_shared<Variant>())}},
         request(std::nullopt)},
    };
    for (const Accepted& row : rows) {
        SCOPED_TRACE(row.name);
        // The request is compared whole, so a row also fails if it changes a field it does not
        // name.
        EXPECT_EQ(readPrintOutArguments(arguments(row.args)), row.expected);
    }
}

struct Refused {
    const char* name;
    std::vector<std::pair<std::u16string, Variant>> args;
    testing_support::ExpectedError error;
};

// Each refusal comes as an AutomationError with an OLE code. E_INVALIDARG covers values this
// program does not support. DISP_E_TYPEMISMATCH is for Copies given as text, which is not
// converted the way From and To are.
TEST(PrintOutArguments, RefuseWhatThisWordProcessorCannotDo) {
    const std::vector<Refused> rows{
        {"Range 3 without To",
         {{u"Range", Variant::fromInt(3)}, {u"From", Variant::fromInt(2)}},
         {.code = ole::E_INVALIDARG, .mentions = {"From и To"}}},
        {"Range 3 without From",
         {{u"Range", Variant::fromInt(3)}, {u"To", Variant::fromInt(2)}},
         {.code = ole::E_INVALIDARG, .mentions = {"From и To"}}},
        {"the current page", {{u"Range", Variant::fromInt(2)}}, {.code = ole::E_INVALIDARG, .mentions = {"Range = 2"}}},
        {"the selection", {{u"Range", Variant::fromInt(1)}}, {.code = ole::E_INVALIDARG, .mentions = {"Range = 1"}}},
        {"comments instead of content",
         {{u"Item", Variant::fromInt(1)}},
         {.code = ole::E_INVALIDARG, .mentions = {"Item = 1"}}},
        {"another file",
         {{u"FileName", Variant::fromString(u"other.doc")}},
         {.code = ole::E_INVALIDARG, .mentions = {"другого файла"}}},
        {"printing to a file",
         {{u"PrintToFile", Variant::fromBool(true)}},
         {.code = ole::E_INVALIDARG, .mentions = {"в файл"}}},
        {"no copies", {{u"Copies", Variant::fromInt(0)}}, {.code = ole::E_INVALIDARG, .mentions = {"копий: 0"}}},
        {"a copy count as text", {{u"Copies", Variant::fromString(u"2")}}, {.code = ole::DISP_E_TYPEMISMATCH}},
        {"an unknown page type", {{u"PageType", Variant::fromInt(3)}}, {.code = ole::E_INVALIDARG, .mentions = {"3"}}},
        {"a negative page type",
         {{u"PageType", Variant::fromInt(-1)}},
         {.code = ole::E_INVALIDARG, .mentions = {"-1"}}},
    };
    for (const Refused& row : rows) {
        SCOPED_TRACE(row.name);
        // throwsError checks the code and, where a row lists them, that the message includes each
        // mentioned part.
        EXPECT_TRUE(throwsError<ole::AutomationError>([&] { readPrintOutArguments(arguments(row.args)); }, row.error));
    }

    // An argument vector one slot short of the declared list is refused by its count with
    // DISP_E_BADPARAMCOUNT, not read as an omitted trailing argument.
    wordprocessor::DispatchObject::Arguments tooFew = arguments({});
    tooFew.pop_back();
    EXPECT_TRUE(
        throwsError<ole::AutomationError>([&] { readPrintOutArguments(tooFew); }, {.code = ole::DISP_E_BADPARAMCOUNT}));
}

}  // namespace
