// Printing as the word processor's object model does it, against a print
// system held in memory: what PrintOut and FilePrintSetup make of their
// arguments, which jobs reach the print system with which pages and titles,
// and how failures come back to the script. No scheduler, no root, no engine:
// the document is a PDF whose page n says "PAGE n".
#include <gtest/gtest.h>
#include <QApplication>
#include <QLoggingCategory>

#include <cstring>
#include <memory>
#include <optional>

#include "platform/ole/AutomationError.h"
#include "platform/ole/LateBinding.h"
#include "platform/wordprocessor/objects/DocumentContext.h"
#include "platform/wordprocessor/objects/ObjectModel.h"
#include "platform/wordprocessor/objects/OversizePrompt.h"
#include "platform/wordprocessor/printing/Paper.h"
#include "platform/wordprocessor/printing/SheetPreview.h"
#include "tests/print/PdfFixture.h"
#include "tests/support/MemoryPrintSystem.h"
#include "tests/support/ThrowsError.h"

using moravel::printing::testing::labelledPages;
using moravel::printing::testing::makeLabelledPdf;
using ole::Variant;
using testing_support::MemoryPrintSystem;
using testing_support::throwsError;

namespace {

using Pages = std::vector<int>;  // the "PAGE n" numbers of a job, 0 for a blank page

// The fixture has no title of its own.
std::string titled(const std::string& part) { return "Документ Word — " + part; }

// One embedded document's Application object, printing a five-page document
// to `printSystem`; the duplex question answers `answer`.
class Printing : public ::testing::Test {
protected:
    // context_ and application_ are initialised before this body runs, so Application already
    // holds the shared context, and installing PrintService in it here still reaches PrintOut. The
    // callbacks supply the exported document, the answer to the turn-over question and the answer
    // to the oversize question.
    Printing() {
        context_->printing = std::make_unique<wordprocessor::PrintService>(
            printSystem,
            [this] {
                // Counted so the final check can confirm the document is exported once across
                // every PrintOut of a test.
                ++exports;
                return document;
            },
            [this](const std::string& paper) {
                ++prompts;
                turnOverPapers.push_back(paper);
                // This flag latches: once any prompt runs under an override cursor it stays true,
                // so a single bad prompt among many rows still fails the final check.
                busyDuringPrompt = busyDuringPrompt || QApplication::overrideCursor() != nullptr;
                // True lets the backs follow. False stops after the fronts, as the
                // cancelled-duplex rows expect.
                return answer;
            },
            [this](const wordprocessor::OversizeQuestion& question) {
                questions.push_back(question);
                busyDuringPrompt = busyDuringPrompt || QApplication::overrideCursor() != nullptr;
                // nullopt cancels the whole print. TwoSheets or Fit choose how an oversized page
                // is sent.
                return oversizeAnswer;
            });
    }

    // Calls PrintOut by name with named arguments, as a script would.
    void printOut(const ole::NamedArgs& args) { ole::callMethod(*application_, u"PrintOut", args); }
    void selectPrinter(const std::u16string& printer) {
        // DoNotSetAsSysDefault 1 keeps the choice within the application; the printer test checks
        // that the print system's default stays unchanged.
        ole::callMethod(*ole::getObject(*application_, u"WordBasic"), u"FilePrintSetup",
                        {{u"Printer", Variant::fromString(printer)}, {u"DoNotSetAsSysDefault", Variant::fromInt(1)}});
    }
    Variant activePrinter() {
        // Reads ActivePrinter by looking up its dispatch id and invoking a property get.
        return application_->invoke(application_->getIDsOfNames({u"ActivePrinter"})[0], ole::DISPATCH_PROPERTYGET, {});
    }
    ole::Dispatch& application() { return *application_; }

    MemoryPrintSystem printSystem;
    // Five default-sized pages, each labelled with its own number.
    std::vector<std::uint8_t> document = makeLabelledPdf(std::vector<moravel::printing::testing::FixturePage>(5));
    bool answer = true;
    std::optional<moravel::printing::Oversize> oversizeAnswer = moravel::printing::Oversize::TwoSheets;
    int exports = 0;
    int prompts = 0;
    std::vector<std::string> turnOverPapers;
    std::vector<wordprocessor::OversizeQuestion> questions;
    bool busyDuringPrompt = false;

private:
    // Declared before application_ because members initialise in declaration order and
    // application_ is built from context_.
    std::shared_ptr<wordprocessor::DocumentContext> context_ = std::make_shared<wordprocessor::DocumentContext>();
    std::shared_ptr<wordprocessor::Application> application_ = std::make_shared<wordprocessor::Application>(context_);
};

// A queued job reduced to what the tests compare: page labels in sheet order, title and copy
// count.
struct SentJob {
    Pages pages;
    std::string title;
    int copies = 1;
    bool operator==(const SentJob&) const = default;
};

void PrintTo(const SentJob& job, std::ostream* os) {
    *os << job.title << " x" << job.copies << ":";
    for (int page : job.pages)
        *os << ' ' << page;
}

// Reads each queued PDF back into page labels. A sheet with no label, such as a blank back, reads
// as 0.
std::vector<SentJob> sent(const MemoryPrintSystem& printSystem) {
    std::vector<SentJob> jobs;
    for (const MemoryPrintSystem::Job& job : printSystem.jobs)
        jobs.push_back({labelledPages(job.pdf), job.title, job.copies});
    return jobs;
}

struct PrintOutRow {
    const char* name;
    ole::NamedArgs args;
    bool answer;  // to the duplex question
    std::vector<SentJob> jobs;
    int prompts;
};

Variant pagesArg(const char16_t* list) { return Variant::fromString(list); }

// Worked example, plain duplex of five pages: fronts 1, 3, 5 are sent, one turn-over question
// follows, then backs 4, 2 behind a blank, because the odd count leaves page 5 with no back. The
// list "4,2, 2-3" is sorted and deduplicated to 2–4, so the title shows a range. A duplex request
// that yields one pass, of even pages or of a single page, asks nothing.
TEST_F(Printing, EachPrintOutSendsItsPagesInOrderUnderItsTitles) {
    const Variant range4 = Variant::fromInt(4);
    const Variant duplex = Variant::fromBool(true);
    const std::vector<PrintOutRow> rows{
        {"everything", {}, true, {{{1, 2, 3, 4, 5}, titled("стр. 1–5, A4")}}, 0},
        {"a page list",
         {{u"Range", range4}, {u"Pages", pagesArg(u"1, 3-4")}},
         true,
         {{{1, 3, 4}, titled("стр. 1, 3, 4, A4")}},
         0},
        {"a list out of order and repeated",
         {{u"Range", range4}, {u"Pages", pagesArg(u"4,2, 2-3")}},
         true,
         {{{2, 3, 4}, titled("стр. 2–4, A4")}},
         0},
        {"a list without Range 4 is not read",
         {{u"Pages", pagesArg(u"2")}},
         true,
         {{{1, 2, 3, 4, 5}, titled("стр. 1–5, A4")}},
         0},
        {"from and to",
         {{u"Range", Variant::fromInt(3)}, {u"From", Variant::fromInt(2)}, {u"To", Variant::fromInt(4)}},
         true,
         {{{2, 3, 4}, titled("стр. 2–4, A4")}},
         0},
        {"odd", {{u"PageType", Variant::fromInt(1)}}, true, {{{1, 3, 5}, titled("стр. 1, 3, 5, A4")}}, 0},
        {"even", {{u"PageType", Variant::fromInt(2)}}, true, {{{2, 4}, titled("стр. 2, 4, A4")}}, 0},
        {"odd of a list",
         {{u"Range", range4}, {u"Pages", pagesArg(u"2-5")}, {u"PageType", Variant::fromInt(1)}},
         true,
         {{{3, 5}, titled("стр. 3, 5, A4")}},
         0},
        {"copies go with the job",
         {{u"Copies", Variant::fromInt(3)}},
         true,
         {{{1, 2, 3, 4, 5}, titled("стр. 1–5, A4"), 3}},
         0},
        {"duplex: fronts, then reversed backs behind a blank",
         {{u"ManualDuplexPrint", duplex}},
         true,
         {{{1, 3, 5}, titled("стр. 1, 3, 5, A4, лицевые стороны")},
          {{0, 4, 2}, titled("стр. 2, 4, A4, оборотные стороны")}},
         1},
        {"duplex of an even count needs no blank",
         {{u"ManualDuplexPrint", duplex}, {u"Range", range4}, {u"Pages", pagesArg(u"1-4")}},
         true,
         {{{1, 3}, titled("стр. 1, 3, A4, лицевые стороны")}, {{4, 2}, titled("стр. 2, 4, A4, оборотные стороны")}},
         1},
        {"duplex, copies on both passes",
         {{u"ManualDuplexPrint", duplex},
          {u"Range", range4},
          {u"Pages", pagesArg(u"1-2")},
          {u"Copies", Variant::fromInt(2)}},
         true,
         {{{1}, titled("стр. 1, A4, лицевые стороны"), 2}, {{2}, titled("стр. 2, A4, оборотные стороны"), 2}},
         1},
        {"duplex cancelled at the question leaves the backs unprinted",
         {{u"ManualDuplexPrint", duplex}},
         false,
         {{{1, 3, 5}, titled("стр. 1, 3, 5, A4, лицевые стороны")}},
         1},
        {"duplex of even pages is one pass",
         {{u"ManualDuplexPrint", duplex}, {u"PageType", Variant::fromInt(2)}},
         true,
         {{{2, 4}, titled("стр. 2, 4, A4")}},
         0},
        {"duplex of a single page is one pass",
         {{u"ManualDuplexPrint", duplex}, {u"Range", range4}, {u"Pages", pagesArg(u"3")}},
         true,
         {{{3}, titled("стр. 3, A4")}},
         0},
    };
    for (const PrintOutRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Jobs and the prompt count are reset for each row, but exports is not, so the final
        // export check covers all rows together.
        printSystem.jobs.clear();
        prompts = 0;
        answer = row.answer;
        printOut(row.args);
        EXPECT_EQ(sent(printSystem), row.jobs);
        for (const MemoryPrintSystem::Job& job : printSystem.jobs)
            EXPECT_EQ(job.printer, "capture") << "the print system's default";
        EXPECT_EQ(prompts, row.prompts);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor stayed";
    }
    EXPECT_FALSE(busyDuringPrompt) << "the busy cursor must not cover the question";
    EXPECT_EQ(exports, 1) << "the document is exported once and kept";
}

// The comment below names the nine declared parameters in order; only Range, Copies and Pages are
// given.
TEST_F(Printing, PositionalArgumentsFollowTheDeclaredOrder) {
    // Background, Append, Range, OutputFileName, From, To, Item, Copies, Pages
    const std::vector<Variant> positional{Variant::omitted(), Variant::omitted(),  Variant::fromInt(4),
                                          Variant::omitted(), Variant::omitted(),  Variant::omitted(),
                                          Variant::omitted(), Variant::fromInt(2), Variant::fromString(u"2")};
    // The values go in positionally with no named arguments, so the slot order alone must map
    // Range 4, Copies 2 and Pages "2" to one job of page 2 in two copies.
    application().invoke(application().getIDsOfNames({u"PrintOut"})[0], ole::DISPATCH_METHOD, {positional, {}});
    EXPECT_EQ(sent(printSystem), (std::vector<SentJob>{{{2}, titled("стр. 2, A4"), 2}}));
}

TEST_F(Printing, ThePrinterChosenIsUsedAndTheDefaultLeftAlone) {
    EXPECT_EQ(activePrinter(), Variant::fromString(u"capture"));
    // FilePrintSetup changes the active printer: ActivePrinter reports it and the next job goes
    // there, while the print system's default remains "capture".
    selectPrinter(u"pdf-b");
    EXPECT_EQ(activePrinter(), Variant::fromString(u"pdf-b"));
    printOut({});
    ASSERT_EQ(printSystem.jobs.size(), 1u);
    EXPECT_EQ(printSystem.jobs[0].printer, "pdf-b");
    EXPECT_EQ(printSystem.defaultPrinter, "capture");
}

struct Refusal {
    const char* name;
    std::function<void(MemoryPrintSystem&)> arrange;
    ole::NamedArgs args;
    testing_support::ExpectedError error;
};

// Each row alters the print system, expects a refusal, and checks that nothing was queued and the
// busy cursor was released. Selection errors give E_INVALIDARG; print-system problems give E_FAIL.
TEST_F(Printing, ARefusedPrintOutSendsNothingAndSaysWhy) {
    const Variant range4 = Variant::fromInt(4);
    auto asIs = [](MemoryPrintSystem&) {};
    const std::vector<Refusal> rows{
        {"a malformed list",
         asIs,
         {{u"Range", range4}, {u"Pages", pagesArg(u"5-3")}},
         {.code = ole::E_INVALIDARG, .mentions = {"«5-3»"}}},
        {"a page past the end",
         asIs,
         {{u"Range", range4}, {u"Pages", pagesArg(u"999")}},
         {.code = ole::E_INVALIDARG, .mentions = {"«999»", "всего страниц 5"}}},
        {"a list that leaves nothing",
         asIs,
         {{u"Range", range4}, {u"Pages", pagesArg(u"2")}, {u"PageType", Variant::fromInt(1)}},
         {.code = ole::E_INVALIDARG, .mentions = {"нет нечётных"}}},
        {"a page type that does not exist",
         asIs,
         {{u"PageType", Variant::fromInt(7)}},
         {.code = ole::E_INVALIDARG, .mentions = {"7"}}},
        {"no printer chosen and no default",
         [](MemoryPrintSystem& p) { p.defaultPrinter.clear(); },
         {},
         {.code = ole::E_FAIL, .message = "Принтер не выбран, и принтера по умолчанию нет"}},
        {"a stopped print service",
         [](MemoryPrintSystem& p) { p.stopped = true; },
         {},
         {.code = ole::E_FAIL, .mentions = {"служба печати не отвечает"}}},
        {"the default printer gone",
         [](MemoryPrintSystem& p) { p.printers = {"pdf-a"}; },
         {},
         {.code = ole::E_FAIL, .message = "Принтер «capture» не найден"}},
    };
    for (const Refusal& row : rows) {
        SCOPED_TRACE(row.name);
        // The row's change is undone by restoring this copy, so no row affects the next.
        MemoryPrintSystem before = printSystem;
        row.arrange(printSystem);
        EXPECT_TRUE(throwsError<ole::AutomationError>([&] { printOut(row.args); }, row.error));
        EXPECT_TRUE(printSystem.jobs.empty());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor stayed";
        printSystem = before;
    }
    // No refusal gets as far as a question: each is raised before anything is sent.
    EXPECT_EQ(prompts, 0);
}

TEST_F(Printing, FilePrintSetupRefusesAPrinterItCannotFind) {
    // The lookup failure names the printer and leaves the active printer as it was.
    EXPECT_TRUE(throwsError<ole::AutomationError>([&] { selectPrinter(u"no-such-printer"); },
                                                  {.code = ole::E_INVALIDARG, .mentions = {"«no-such-printer»"}}));
    EXPECT_EQ(activePrinter(), Variant::fromString(u"capture")) << "the refused choice is not kept";

    // With the service stopped, FilePrintSetup fails with E_FAIL rather than calling the printer
    // missing.
    printSystem.stopped = true;
    EXPECT_TRUE(throwsError<ole::AutomationError>([&] { selectPrinter(u"pdf-a"); },
                                                  {.code = ole::E_FAIL, .mentions = {"«pdf-a»"}}))
        << "a print service that cannot be asked is not a missing printer";
}

TEST_F(Printing, AnUnreadableDocumentIsAFailureOfOurs) {
    // Bytes that are not a PDF: reading them fails as E_FAIL with a message naming PDF, and no job
    // goes out.
    document = {'n', 'o', 't', ' ', 'a', ' ', 'P', 'D', 'F'};
    EXPECT_TRUE(throwsError<ole::AutomationError>([&] { printOut({}); }, {.code = ole::E_FAIL, .mentions = {"PDF"}}));
    EXPECT_TRUE(printSystem.jobs.empty());
}

namespace mixed {

using moravel::printing::Oversize;
using moravel::printing::testing::FixturePage;

// Paper sizes as the print system reports them; A3 is given with fewer fields than the others.
const moravel::cups::PaperSize A4{21000, 29700, 423, 423, 423, 423};
const moravel::cups::PaperSize A5{14800, 21000, 423, 423, 423, 423};
const moravel::cups::PaperSize Letter{21590, 27940, 423, 423, 423, 423};
const moravel::cups::PaperSize A3{29700, 42000};

// asked and turnOverPapers record the questions in the order they came, so a row also fails on an
// extra or a missing question.
struct MixedRow {
    const char* name;
    const char* printer;
    ole::NamedArgs args;
    std::optional<Oversize> oversizeAnswer;
    std::vector<SentJob> jobs;
    std::vector<std::vector<int>> asked;      // the pages of each oversize question
    std::vector<std::string> turnOverPapers;  // the paper each turn-over question named
    bool answer = true;                       // to the turn-over question
};

// Pages 1, 2 and 5 are A4 portrait, 3 and 4 A3 landscape. "capture" cannot
// tell its paper sizes, "office" has A4 and A3, "home" nothing above A4.
TEST_F(Printing, MixedSizesGoOnTheirOwnPaperWhateverThePagesChosen) {
    document =
        makeLabelledPdf({FixturePage{}, FixturePage{}, FixturePage{1191, 842}, FixturePage{1191, 842}, FixturePage{}});
    // "capture" has no entry in papers, so its paper sizes are unknown and nothing counts as
    // oversized there.
    printSystem.printers = {"capture", "office", "home"};
    printSystem.papers = {{"office", {A4, A3}}, {"home", {A4, A5, Letter}}};
    const Variant range4 = Variant::fromInt(4);
    const Variant duplex = Variant::fromBool(true);
    // The A4 runs before and after the A3 pages, shared by most rows.
    const SentJob a4Run{{1, 2}, titled("стр. 1, 2, A4")};
    const SentJob last{{5}, titled("стр. 5, A4")};
    // Worked example, duplex on "office", where each size is paired on its own. A4 pages 1, 2, 5
    // give fronts 1, 5 and backs {0, 2}, with the blank first because the count is odd. A3 pages
    // 3, 4 give front 3 and back 4. Each size gets its own turn-over question. A page sent on two
    // sheets reads as its label followed by 0.
    const std::vector<MixedRow> rows{
        {"sizes unknown: runs of one size each, nothing asked",
         "capture",
         {},
         Oversize::TwoSheets,
         {a4Run, {{3, 4}, titled("стр. 3, 4, A3")}, last},
         {},
         {}},
        {"a printer with both sizes",
         "office",
         {},
         Oversize::TwoSheets,
         {a4Run, {{3, 4}, titled("стр. 3, 4, A3")}, last},
         {},
         {}},
        {"no A3: two sheets each, asked once for both pages",
         "home",
         {},
         Oversize::TwoSheets,
         {a4Run, {{3, 0, 4, 0}, titled("стр. 3, 4 на двух листах A4")}, last},
         {{3, 4}},
         {}},
        {"no A3: fitted, so one A4 run",
         "home",
         {},
         Oversize::Fit,
         {{{1, 2, 3, 4, 5}, titled("стр. 1–5, A4")}},
         {{3, 4}},
         {}},
        {"no A3: cancelled sends nothing", "home", {}, std::nullopt, {}, {{3, 4}}, {}},
        {"a page list asks only about its own pages",
         "home",
         {{u"Range", range4}, {u"Pages", pagesArg(u"2-3")}},
         Oversize::TwoSheets,
         {{{2}, titled("стр. 2, A4")}, {{3, 0}, titled("стр. 3 на двух листах A4")}},
         {{3}},
         {}},
        {"a list of A4 pages asks nothing",
         "home",
         {{u"Range", range4}, {u"Pages", pagesArg(u"1,5")}},
         std::nullopt,
         {{{1, 5}, titled("стр. 1, 5, A4")}},
         {},
         {}},
        {"odd pages, fitted",
         "home",
         {{u"PageType", Variant::fromInt(1)}},
         Oversize::Fit,
         {{{1, 3, 5}, titled("стр. 1, 3, 5, A4")}},
         {{3}},
         {}},
        {"even pages, two sheets",
         "home",
         {{u"PageType", Variant::fromInt(2)}},
         Oversize::TwoSheets,
         {{{2}, titled("стр. 2, A4")}, {{4, 0}, titled("стр. 4 на двух листах A4")}},
         {{4}},
         {}},
        {"duplex pairs within each size, one size after the other",
         "office",
         {{u"ManualDuplexPrint", duplex}},
         Oversize::TwoSheets,
         {{{1, 5}, titled("стр. 1, 5, A4, лицевые стороны")},
          {{0, 2}, titled("стр. 2, A4, оборотные стороны")},
          {{3}, titled("стр. 3, A3, лицевые стороны")},
          {{4}, titled("стр. 4, A3, оборотные стороны")}},
         {},
         {"A4", "A3"}},
        {"duplex stops at a cancelled turn-over",
         "office",
         {{u"ManualDuplexPrint", duplex}},
         Oversize::TwoSheets,
         {{{1, 5}, titled("стр. 1, 5, A4, лицевые стороны")}},
         {},
         {"A4"},
         false},
        {"duplex with cut pages: they are one-sided jobs of their own",
         "home",
         {{u"ManualDuplexPrint", duplex}},
         Oversize::TwoSheets,
         {{{1, 5}, titled("стр. 1, 5, A4, лицевые стороны")},
          {{0, 2}, titled("стр. 2, A4, оборотные стороны")},
          {{3, 0}, titled("стр. 3 на двух листах A4")},
          {{4, 0}, titled("стр. 4 на двух листах A4")}},
         {{3, 4}},
         {"A4"}},
        {"duplex with fitted pages: all on A4, paired as one",
         "home",
         {{u"ManualDuplexPrint", duplex}},
         Oversize::Fit,
         {{{1, 3, 5}, titled("стр. 1, 3, 5, A4, лицевые стороны")},
          {{0, 4, 2}, titled("стр. 2, 4, A4, оборотные стороны")}},
         {{3, 4}},
         {"A4"}},
    };
    for (const MixedRow& row : rows) {
        SCOPED_TRACE(row.name);
        printSystem.jobs.clear();
        questions.clear();
        turnOverPapers.clear();
        oversizeAnswer = row.oversizeAnswer;
        answer = row.answer;
        // A plain widening, one char per char16_t, which holds for ASCII names like these.
        selectPrinter(std::u16string(row.printer, row.printer + std::strlen(row.printer)));
        printOut(row.args);

        EXPECT_EQ(sent(printSystem), row.jobs);
        std::vector<std::vector<int>> asked;
        for (const wordprocessor::OversizeQuestion& question : questions) {
            asked.push_back(question.pages);
            EXPECT_EQ(question.printer, row.printer);
            // Every oversized page here is A3, so each question names that as the page's paper.
            EXPECT_EQ(question.pagePaper, "A3");
        }
        EXPECT_EQ(asked, row.asked);
        EXPECT_EQ(turnOverPapers, row.turnOverPapers);

        // Every sheet of a job is the paper the job asks the printer for.
        for (const MemoryPrintSystem::Job& job : printSystem.jobs) {
            // Every sheet's media box must map through paperForPage to the paper the job was
            // submitted with, whether the page is native, cut or fitted.
            const moravel::printing::Paper media{job.paper.width, job.paper.length};
            for (const auto& page : moravel::printing::testing::inspectPdf(job.pdf)) {
                const moravel::printing::PageSize size{page.mediaBox.urx - page.mediaBox.llx,
                                                       page.mediaBox.ury - page.mediaBox.lly};
                EXPECT_TRUE(moravel::printing::paperForPage(size).sameSize(media))
                    << job.title << ": a " << size.width << " x " << size.height << " sheet on " << media.name();
            }
        }
    }
    EXPECT_FALSE(busyDuringPrompt) << "the busy cursor must not cover a question";
}

// The program turns the stack for manual duplex and glues the halves of a
// cut page side by side, so those jobs must print one-sided even where the
// queue prints both sides by default; every other job is the printer's.
TEST_F(Printing, OnlyDuplexPassesAndCutPagesAreForcedOneSided) {
    using moravel::cups::Sides;
    // Four pages with the third A3. "home" has A4 only, so page 3 is oversized, and how it is
    // handled sets the number of jobs.
    document = makeLabelledPdf({FixturePage{}, FixturePage{}, FixturePage{1191, 842}, FixturePage{}});
    printSystem.printers = {"home"};
    printSystem.papers = {{"home", {A4}}};
    selectPrinter(u"home");
    const Variant duplex = Variant::fromBool(true);
    struct Row {
        const char* name;
        ole::NamedArgs args;
        Oversize choice;
        std::vector<Sides> sides;  // of each job in turn
    };
    // With TwoSheets, a plain print becomes three jobs: pages 1–2 as set up, page 3 cut and
    // one-sided, page 4 as set up. Manual duplex forces one-sided on every job, even when a single
    // page leaves only one pass.
    const std::vector<Row> rows{
        {"a plain print: runs as set up, the cut page one-sided",
         {},
         Oversize::TwoSheets,
         {Sides::AsSetUp, Sides::OneSided, Sides::AsSetUp}},
        {"a fitted page is an ordinary sheet", {}, Oversize::Fit, {Sides::AsSetUp}},
        {"odd pages are no duplex pass", {{u"PageType", Variant::fromInt(1)}}, Oversize::Fit, {Sides::AsSetUp}},
        {"manual duplex: both passes",
         {{u"ManualDuplexPrint", duplex}},
         Oversize::Fit,
         {Sides::OneSided, Sides::OneSided}},
        {"manual duplex with a cut page: every job",
         {{u"ManualDuplexPrint", duplex}},
         Oversize::TwoSheets,
         {Sides::OneSided, Sides::OneSided, Sides::OneSided}},
        {"manual duplex of a single page",
         {{u"ManualDuplexPrint", duplex}, {u"Range", Variant::fromInt(4)}, {u"Pages", pagesArg(u"2")}},
         Oversize::Fit,
         {Sides::OneSided}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        printSystem.jobs.clear();
        oversizeAnswer = row.choice;
        printOut(row.args);
        std::vector<Sides> sides;
        for (const MemoryPrintSystem::Job& job : printSystem.jobs)
            sides.push_back(job.sides);
        EXPECT_EQ(sides, row.sides);
    }
}

// Jobs already queued will print; a user told only "it failed" prints again
// and gets them twice.
TEST_F(Printing, APrintRefusedHalfWaySaysWhatWasSentAndWhatWasNot) {
    document =
        makeLabelledPdf({FixturePage{}, FixturePage{}, FixturePage{1191, 842}, FixturePage{1191, 842}, FixturePage{}});
    printSystem.printers = {"office"};
    printSystem.papers = {{"office", {A4, A3}}};
    selectPrinter(u"office");

    // The memory print system accepts this many jobs and refuses the next. The message then lists
    // the jobs sent and those not sent, in sending order.
    printSystem.acceptedBeforeRefusal = 1;
    EXPECT_TRUE(throwsError<ole::AutomationError>(
        [&] { printOut({}); }, {.code = ole::E_FAIL,
                                .message = "Принтер «office» не принимает задания. Отправлено: стр. 1, 2, A4. "
                                           "Не отправлено: стр. 3, 4, A3; стр. 5, A4"}));
    EXPECT_EQ(printSystem.jobs.size(), 1u);

    printSystem.jobs.clear();
    // With nothing accepted, the message carries no sent or unsent lists.
    printSystem.acceptedBeforeRefusal = 0;
    EXPECT_TRUE(throwsError<ole::AutomationError>(
        [&] { printOut({}); }, {.code = ole::E_FAIL, .message = "Принтер «office» не принимает задания"}))
        << "nothing sent: nothing to list";
}

// The pictures beside the question's buttons are drawn from the very PDF
// each answer sends, so they show the sheets that will come out.
TEST_F(Printing, TheOversizeQuestionCarriesTheSheetsEachAnswerSends) {
    // Page 3 is A3 and "home" has A4 and A5, so printing page 3 alone gives exactly one question
    // and one job.
    document = makeLabelledPdf({FixturePage{}, FixturePage{}, FixturePage{1191, 842}});
    printSystem.printers = {"home"};
    printSystem.papers = {{"home", {A4, A5}}};
    selectPrinter(u"home");
    for (const Oversize choice : {Oversize::TwoSheets, Oversize::Fit}) {
        SCOPED_TRACE(choice == Oversize::TwoSheets ? "two sheets" : "fitted");
        printSystem.jobs.clear();
        questions.clear();
        oversizeAnswer = choice;
        printOut({{u"Range", Variant::fromInt(4)}, {u"Pages", pagesArg(u"3")}});
        ASSERT_EQ(questions.size(), 1u);
        ASSERT_EQ(printSystem.jobs.size(), 1u);
        const wordprocessor::OversizeQuestion& question = questions.front();
        ASSERT_TRUE(question.sheetsPdf);
        // The PDF the question offers for this choice must match the sent job in sheet boxes,
        // sheet count and text.
        const std::vector<std::uint8_t> pictured = question.sheetsPdf(choice);
        const std::vector<std::uint8_t>& sentPdf = printSystem.jobs.front().pdf;

        std::vector<moravel::printing::testing::Box> picturedBoxes, sentBoxes;
        for (const auto& page : moravel::printing::testing::inspectPdf(pictured))
            picturedBoxes.push_back(page.mediaBox);
        for (const auto& page : moravel::printing::testing::inspectPdf(sentPdf))
            sentBoxes.push_back(page.mediaBox);
        EXPECT_EQ(picturedBoxes, sentBoxes);
        EXPECT_EQ(picturedBoxes.size(), choice == Oversize::TwoSheets ? 2u : 1u);
        EXPECT_EQ(moravel::printing::testing::pageTexts(pictured), moravel::printing::testing::pageTexts(sentPdf));

        // One picture a sheet, each of the sheet's shape.
        const std::vector<QImage> pictures = moravel::printing::previewSheets(pictured, 100, 2.0);
        ASSERT_EQ(pictures.size(), sentBoxes.size());
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const auto& box = sentBoxes[i];
            EXPECT_NEAR(pictures[i].deviceIndependentSize().height(), 100, 1);
            EXPECT_NEAR(pictures[i].deviceIndependentSize().width(), 100 * (box.urx - box.llx) / (box.ury - box.lly),
                        1);
        }
    }
    // An A3 page on A4: the halves at nearly full size, the whole page at 70 %.
    const wordprocessor::OversizeQuestion& question = questions.front();
    EXPECT_GE(question.twoSheetsPercent, 95);
    EXPECT_LT(question.twoSheetsPercent, 100);
    EXPECT_EQ(question.fittedPercent, 70);
}

// A support person reads from the log where each job went, with what.
TEST_F(Printing, EachJobIsLoggedWithItsQueuePagesPaperSidesAndId) {
    // Static because the handler is a capture-less lambda converted to a function pointer and
    // cannot reach a local.
    static QStringList lines;
    lines.clear();
    // Turns on the info level of moravel.print; the handler then keeps only that category's
    // messages.
    QLoggingCategory::setFilterRules(QStringLiteral("moravel.print.info=true"));
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& message) {
            if (QLatin1String(context.category) == QLatin1String("moravel.print"))
                lines << message;
        });
    printOut({{u"ManualDuplexPrint", Variant::fromBool(true)}});
    // The previous handler and the filter rules are restored so later tests log as before.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    // Each line gives the job id, queue, pages and pass, paper, sides and copies; both duplex
    // passes are one-sided.
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("job 1 on capture: стр. 1, 3, 5, A4, лицевые стороны; paper A4, one-sided, "
                                        "copies 1"),
                         QStringLiteral("job 2 on capture: стр. 2, 4, A4, оборотные стороны; paper A4, one-sided, "
                                        "copies 1"),
                     }));
}

TEST(OversizeQuestion, NamesThePagesThePaperAndThePrinter) {
    // A single page gives the singular sentence with the page, its paper and the printer. Two
    // pages take the plural form, and the two-sheet option names A4.
    const QString one = wordprocessor::oversizeQuestionText({"home", {2}, "A3"});
    EXPECT_TRUE(one.startsWith(QStringLiteral("Страница 2 (формат A3) больше любой бумаги принтера «home».")))
        << one.toStdString();
    const QString two = wordprocessor::oversizeQuestionText({"home", {3, 4}, "A3"});
    EXPECT_TRUE(two.startsWith(QStringLiteral("Страницы 3, 4 (формат A3)"))) << two.toStdString();
    EXPECT_TRUE(two.contains(QStringLiteral("на двух листах A4"))) << two.toStdString();
}

TEST(OversizeQuestion, StatesTheRealScaleAndKeepsThePrintersNameWhole) {
    wordprocessor::OversizeQuestion question{"A4-Only office/grey", {2}, "A3"};
    question.twoSheetsPercent = 97;
    question.fittedPercent = 70;
    const QString text = wordprocessor::oversizeQuestionText(question);
    EXPECT_TRUE(text.contains(QStringLiteral("на двух листах A4 почти в натуральную величину, 97 %")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("до одного листа A4, 70 %?"))) << text.toStdString();
    // The name must not appear verbatim: its hyphen and space are replaced so that a line break
    // cannot split it.
    EXPECT_FALSE(text.contains(QStringLiteral("A4-Only"))) << "a plain hyphen or space lets the name break";
    QString name = text.section(QStringLiteral("«"), 1).section(QStringLiteral("»"), 0, 0);
    // Removes the U+2060 word joiners so the rest can be compared; the space has become a no-break
    // space.
    name.remove(QChar(0x2060));
    EXPECT_EQ(name, QStringLiteral("A4-Only\u00A0office/grey"));

    // At exactly 100 %, the text states full size without the qualifier used at 97 %.
    question.twoSheetsPercent = 100;
    EXPECT_TRUE(wordprocessor::oversizeQuestionText(question).contains(QStringLiteral("A4 в натуральную величину (")));
}

}  // namespace mixed

}  // namespace
