// The print button as the word processor sees it: the real window, the word
// processor replaced by a server that records every late-bound call. The
// recording server checks no printer, so the tests put the names they use
// into the list themselves and need no print system.
#include <gtest/gtest.h>
#include <QApplication>

#include <optional>

#include "main_window/Main.h"
#include "start_dialog/StartDialog.h"
#include "tests/support/FakeServer.h"
#include "tests/support/MainWindowDriver.h"
#include "tests/support/Program.h"

using ole::Variant;
using testing_support::afterStart;
using testing_support::choose;
using testing_support::choosePrinter;
using testing_support::FakeServer;
using testing_support::offerPrinters;
using testing_support::pressPrint;
using testing_support::Program;
using testing_support::RecordedCall;

namespace {

// The message the rows expect whenever no printer is chosen, whatever the page choice.
const QString ChoosePrinter = QString::fromUtf8("Выберите принтер!");
// The message the rows expect when a printer is chosen but no page item is.
const QString ChoosePages = QString::fromUtf8("Выберите страницы для печати!");

// The recording server checks no printer: these stand for a print system's.
const QStringList Printers{"pdf-a", "pdf-b", "capture"};

// Only method calls send anything; the rest are the property reads that walk
// from the document to the object called.
std::vector<RecordedCall> methodCalls(const FakeServer& server) {
    // Keeps the log's order, so index i is the i-th method call made.
    std::vector<RecordedCall> calls;
    for (const RecordedCall& call : server.log->calls)
        if (call.flags == ole::DISPATCH_METHOD)
            calls.push_back(call);
    return calls;
}

std::vector<std::u16string> paths(const std::vector<RecordedCall>& calls) {
    std::vector<std::u16string> result;
    for (const RecordedCall& call : calls)
        result.push_back(call.path);
    return result;
}

// Argument names are asserted before argValues is indexed, so a call with other names stops this
// check instead of reading the wrong values.
void expectPrinterSetTo(const RecordedCall& call, const std::u16string& printer) {
    EXPECT_EQ(call.path, u"Application.WordBasic.FilePrintSetup");
    EXPECT_EQ(call.flags, ole::DISPATCH_METHOD);
    EXPECT_EQ(call.positionalCount, 0u);
    ASSERT_EQ(call.argNames, (std::vector<std::u16string>{u"Printer", u"DoNotSetAsSysDefault"}));
    EXPECT_EQ(call.argValues[0], Variant::fromString(printer));
    EXPECT_EQ(call.argValues[1], Variant::fromInt(1));
}

// The printer is asked for first; nothing reaches the word processor while a
// choice is missing.
struct MissingChoice {
    const char* name;
    // Turned into an empty QString, which leaves the printer list with nothing chosen.
    const char* printer;  // nullptr: none chosen
    // The page item's index; -1 leaves no item chosen.
    int pages;
    // A reference to one of the message constants above, which outlive every test.
    const QString& message;
};

class PrintCommandChecks : public ::testing::TestWithParam<MissingChoice> {};

TEST_P(PrintCommandChecks, TellWhatIsMissingAndSendNothing) {
    FakeServer server;
    Program program;
    afterStart(program, [&] {
        offerPrinters(Printers);
        const MissingChoice& row = GetParam();
        // The page list "2" and duplex are passed in every row, so only the missing choice can
        // stop the press.
        choose(row.printer ? QString::fromUtf8(row.printer) : QString(), row.pages, "2", true);
        // Calls made while the program starts are dropped, so the check below sees only what the
        // press sent.
        server.log->calls.clear();
        pressPrint();
        EXPECT_TRUE(server.log->calls.empty());
    });
    // Checked after afterStart returns; exactly one message is expected, the one the row names.
    EXPECT_EQ(program.messages, QStringList{GetParam().message});
}

// The row's name becomes the test name's suffix.
INSTANTIATE_TEST_SUITE_P(Cases, PrintCommandChecks,
                         ::testing::Values(MissingChoice{"NeitherChosen", nullptr, -1, ChoosePrinter},
                                           MissingChoice{"NoPrinter", nullptr, 1, ChoosePrinter},
                                           MissingChoice{"NoPages", "pdf-a", -1, ChoosePages}),
                         [](const auto& info) { return std::string(info.param.name); });

// One row per way of filling in the window: what PrintOut receives.
struct ArgumentRow {
    const char* name;
    // Item index as the rows use it: 0 all, 1 page numbers, 2 odd, 3 even.
    int pages;
    const char* pageList;
    bool duplex;
    std::optional<std::u16string> expectedPages;  // absent: omitted
    // Range 4 appears only when a page list is actually sent.
    std::optional<int> expectedRange;
    // 0 for all pages, 1 for odd and 2 for even, as the rows show.
    int expectedPageType;
};

// The exact names and order PrintOut must receive; argNames is compared against the whole vector.
const std::vector<std::u16string> PrintOutNames{u"Copies",
                                                u"Pages",
                                                u"ManualDuplexPrint",
                                                u"PageType",
                                                u"Background",
                                                u"Append",
                                                u"Range",
                                                u"OutputFileName",
                                                u"From",
                                                u"To",
                                                u"Item",
                                                u"PrintToFile",
                                                u"Collate",
                                                u"ActivePrinterMacGX",
                                                u"PrintZoomColumn",
                                                u"PrintZoomRow",
                                                u"PrintZoomPaperWidth",
                                                u"PrintZoomPaperHeight"};

TEST(PrintCommand, PrintOutGetsEighteenNamedArgumentsFromTheWindow) {
    // A page list counts only with item 1 and a non-empty list; every other row expects Pages and
    // Range omitted.
    const std::vector<ArgumentRow> rows{
        {"all", 0, "", false, std::nullopt, std::nullopt, 0},
        {"all ignores the list", 0, "2-3", false, std::nullopt, std::nullopt, 0},
        {"numbers", 1, "1, 3-4", false, u"1, 3-4", 4, 0},
        {"numbers pass any text on unchecked", 1, "abc", false, u"abc", 4, 0},
        {"numbers with no list print everything", 1, "", false, std::nullopt, std::nullopt, 0},
        {"odd ignores the list", 2, "2", false, std::nullopt, std::nullopt, 1},
        {"even ignores the list", 3, "1-2", false, std::nullopt, std::nullopt, 2},
        {"all in manual duplex", 0, "", true, std::nullopt, std::nullopt, 0},
        {"even in manual duplex", 3, "", true, std::nullopt, std::nullopt, 2},
        {"numbers in manual duplex", 1, "5", true, u"5", 4, 0},
    };

    FakeServer server;
    Program program;
    afterStart(program, [&] {
        offerPrinters(Printers);
        for (const ArgumentRow& row : rows) {
            SCOPED_TRACE(row.name);
            choose("pdf-b", row.pages, QString::fromUtf8(row.pageList), row.duplex);
            // Cleared per row, so each row's two method calls sit at indices 0 and 1.
            server.log->calls.clear();
            pressPrint();

            const std::vector<RecordedCall> calls = methodCalls(server);
            ASSERT_EQ(paths(calls),
                      (std::vector<std::u16string>{u"Application.WordBasic.FilePrintSetup", u"Application.PrintOut"}));
            expectPrinterSetTo(calls[0], u"pdf-b");
            const RecordedCall& print = calls[1];
            EXPECT_EQ(print.positionalCount, 0u);
            ASSERT_EQ(print.argNames, PrintOutNames);

            // Copies goes by value, everything else by reference.
            EXPECT_EQ(print.argValues[0], Variant::fromInt(1));
            // Starts at 1, because Copies at index 0 is checked above as a plain value.
            for (std::size_t i = 1; i < print.argValues.size(); ++i)
                EXPECT_TRUE(print.argValues[i].isByRef()) << "argument " << i;

            // Looks the argument up by name and unwraps the reference; the throw cannot be reached
            // once argNames matched at the assert above.
            auto argument = [&](std::u16string_view name) -> const Variant& {
                for (std::size_t i = 0; i < print.argNames.size(); ++i)
                    if (print.argNames[i] == name)
                        return print.argValues[i].value();
                throw std::logic_error("no such argument");
            };
            if (row.expectedPages)
                EXPECT_EQ(argument(u"Pages"), Variant::fromString(*row.expectedPages));
            else
                EXPECT_TRUE(argument(u"Pages").isOmitted());
            if (row.expectedRange)
                EXPECT_EQ(argument(u"Range"), Variant::fromInt(*row.expectedRange));
            else
                EXPECT_TRUE(argument(u"Range").isOmitted());
            EXPECT_EQ(argument(u"PageType"), Variant::fromInt(row.expectedPageType));
            EXPECT_EQ(argument(u"ManualDuplexPrint"), Variant::fromBool(row.duplex));
            // Every argument besides the five checked by name must be omitted.
            for (std::size_t i = 0; i < PrintOutNames.size(); ++i) {
                const std::u16string& name = PrintOutNames[i];
                if (name == u"Copies" || name == u"Pages" || name == u"Range" || name == u"PageType" ||
                    name == u"ManualDuplexPrint")
                    continue;
                EXPECT_TRUE(print.argValues[i].isOmitted()) << "argument " << i;
            }
        }
    });
    EXPECT_TRUE(program.messages.isEmpty()) << program.messages.join('\n').toStdString();
}

TEST(PrintCommand, EveryPressSetsThePrinterAgainFromAFreshDocumentObject) {
    FakeServer server;
    Program program;
    afterStart(program, [&] {
        offerPrinters(Printers);
        choose("pdf-a", 0);
        server.log->calls.clear();
        pressPrint();
        choosePrinter("capture");
        pressPrint();
        pressPrint();

        // Each call walks from the document again: nothing is held between calls.
        const std::vector<std::u16string> onePress{u"Application", u"Application.WordBasic",
                                                   u"Application.WordBasic.FilePrintSetup", u"Application",
                                                   u"Application.PrintOut"};
        std::vector<std::u16string> expected;
        for (int i = 0; i < 3; ++i)
            expected.insert(expected.end(), onePress.begin(), onePress.end());
        EXPECT_EQ(paths(server.log->calls), expected);

        const std::vector<RecordedCall> calls = methodCalls(server);
        // Two method calls per press over three presses; the even indices are the FilePrintSetup
        // calls, which carry the printer.
        ASSERT_EQ(calls.size(), 6u);
        expectPrinterSetTo(calls[0], u"pdf-a");
        expectPrinterSetTo(calls[2], u"capture");
        expectPrinterSetTo(calls[4], u"capture");
    });
    EXPECT_TRUE(program.messages.isEmpty()) << program.messages.join('\n').toStdString();
}

TEST(PrintCommand, AFailingPrinterChoiceStopsBeforePrintingAndIsShown) {
    FakeServer server;
    // Makes the recording server fail that method, so the press must stop there.
    server.log->failing.push_back(u"Application.WordBasic.FilePrintSetup");
    Program program;
    afterStart(program, [&] {
        offerPrinters(Printers);
        choose("pdf-a", 0);
        server.log->calls.clear();
        pressPrint();
        // Only FilePrintSetup appears, so PrintOut was never called after the failure.
        EXPECT_EQ(paths(methodCalls(server)), std::vector<std::u16string>{u"Application.WordBasic.FilePrintSetup"});
    });
    ASSERT_EQ(program.messages.size(), 1);
    // The one message shown must name the method that failed.
    EXPECT_TRUE(program.messages[0].contains("FilePrintSetup")) << program.messages[0].toStdString();
}

}  // namespace
