// What a job asks of the printer, built from the destination's own options
// with only the document's needs put over them. No scheduler: CUPS's option
// lists are plain data.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/cups/JobOptions.h"

namespace cups = moravel::cups;

namespace {

using OptionMap = std::map<std::string, std::string>;

OptionMap built(const OptionMap& destination, const cups::JobNeeds& needs) {
    cups::Options given;
    for (const auto& [name, value] : destination)
        given.add(name.c_str(), value);
    const cups::Options job = cups::jobOptions(given.items(), needs);
    OptionMap options;
    for (const cups_option_t& option : job.items())
        options[option.name] = option.value;
    return options;
}

// What cupsGetNamedDest gives for an instance the user saved options for,
// on a queue that prints both sides: the printer's own attributes, the
// user's choices, and some that would fight the document's.
const OptionMap SavedInstance{
    {"printer-info", "Office printer"},
    {"printer-state", "3"},
    {"printer-is-accepting-jobs", "true"},
    {"printer-uri-supported", "ipp://localhost/printers/office"},
    {"device-uri", "socket://10.1.2.3"},
    {"marker-levels", "40"},
    {"job-sheets-default", "none,none"},
    {"print-color-mode", "monochrome"},
    {"print-quality", "3"},
    {"InputSlot", "Tray2"},
    {"sides", "two-sided-long-edge"},
    {"Duplex", "DuplexNoTumble"},
    {"copies", "2"},
    {"media", "iso_a4_210x297mm"},
    {"PageSize", "A4"},
    {"fit-to-page", "true"},
    {"scaling", "80"},
    {"page-ranges", "1-2"},
    {"page-set", "odd"},
    {"outputorder", "reverse"},
};

TEST(JobOptions, TheUsersChoicesTravelAndTheDocumentsNeedsWin) {
    const OptionMap user{{"print-color-mode", "monochrome"}, {"print-quality", "3"}, {"InputSlot", "Tray2"}};
    const OptionMap documents{{"copies", "1"}, {"media", "iso_a3_297x420mm"}, {"print-scaling", "none"}};
    struct Case {
        const char* name;
        cups::Sides sides;
        OptionMap extra;  // beyond the user's choices and the document's needs
    };
    const Case cases[] = {
        {"as set up: the user's two-sided stays",
         cups::Sides::AsSetUp,
         {{"sides", "two-sided-long-edge"}, {"Duplex", "DuplexNoTumble"}}},
        {"one-sided: the program's side wins", cups::Sides::OneSided, {{"sides", "one-sided"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptionMap expected = user;
        expected.insert(documents.begin(), documents.end());
        expected.insert(c.extra.begin(), c.extra.end());
        EXPECT_EQ(built(SavedInstance, {1, "iso_a3_297x420mm", c.sides}), expected);
    }
}

TEST(JobOptions, APlainQueueGetsOnlyTheDocumentsNeeds) {
    EXPECT_EQ(built({}, {3, "iso_a4_210x297mm", cups::Sides::AsSetUp}),
              (OptionMap{{"copies", "3"}, {"media", "iso_a4_210x297mm"}, {"print-scaling", "none"}}));
    EXPECT_EQ(built({}, {1, "iso_a4_210x297mm", cups::Sides::OneSided}).at("sides"), "one-sided");
}

}  // namespace
