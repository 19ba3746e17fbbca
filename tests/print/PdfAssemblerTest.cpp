/*
 * Tests PdfAssembler, which reads a PDF and builds new PDFs from a PrintJob, a list of PlanEntry
 * values each giving a 1-based page, whether it is a blank, and optionally where the page is
 * placed. Most tests share one four-page fixture, built once per suite. That fixture's pages
 * differ in size, in where their box comes from, and in rotation. Each output is read back through
 * pageTexts and inspectPdf, so the text, media box and rotation of every page are checked against
 * the source page it came from. Page numbers outside the document and bytes that are not a PDF
 * both raise PrintDocument errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PdfFixture.h"
#include "platform/errors/Error.h"
#include "platform/wordprocessor/printing/PdfAssembler.h"
#include "tests/support/ThrowsError.h"

using moravel::printing::PdfAssembler;
using moravel::printing::PlanEntry;
using moravel::printing::PrintJob;
using namespace moravel::printing::testing;

using testing_support::throwsError;

namespace {

// Four pages that differ in every way a copy could lose: page 3 takes its
// box from the page tree, page 4 is turned.
const std::vector<FixturePage> kPages = {
    {595, 842, false, 0},   // A4
    {612, 792, false, 0},   // Letter
    {0, 0, true, 0},        // inherits 300 x 400
    {420, 595, false, 90},  // A5, rotated
};
// The expected media box of each source page, indexed by page − 1. Page 3's 300 x 400 comes from
// the page tree, not the page itself.
const Box kBoxes[] = {{0, 0, 595, 842}, {0, 0, 612, 792}, {0, 0, 300, 400}, {0, 0, 420, 595}};
const int kRotation[] = {0, 0, 0, 90};

class PdfAssemblerTest : public ::testing::Test {
protected:
    // The fixture is built once for the whole suite. Every test reads it, and none changes it.
    static void SetUpTestSuite() { document_ = makeLabelledPdf(kPages); }
    static std::vector<std::uint8_t> document_;
};
std::vector<std::uint8_t> PdfAssemblerTest::document_;

TEST_F(PdfAssemblerTest, FixtureReallyInheritsTheBoxOfPageThree) {
    const auto facts = inspectPdf(document_);
    ASSERT_EQ(facts.size(), 4u);
    EXPECT_FALSE(facts[2].ownMediaBox);
    EXPECT_EQ(facts[2].mediaBox, kBoxes[2]);
    EXPECT_EQ(pageTexts(document_), (std::vector<std::string>{"PAGE 1", "PAGE 2", "PAGE 3", "PAGE 4"}));
}

struct JobCase {
    const char* name;
    PrintJob job;
};

// A blank entry gives a page with no text, but it keeps the box and rotation of the page it names:
// {4, true} comes out 420 x 595 and turned 90. A page may appear twice, and entries may come in
// any order.
TEST_F(PdfAssemblerTest, JobHoldsExactlyItsPagesInOrderWithBlanksSizedLikeTheirPage) {
    const JobCase cases[] = {
        {"whole document", {{1}, {2}, {3}, {4}}},
        {"reversed subset", {{4}, {2}}},
        {"duplex backs with a leading blank", {{3, true}, {2}}},
        {"blank for an inherited box", {{3, true}}},
        {"blank for a rotated page", {{1}, {4, true}}},
        {"the same page twice", {{1}, {1}}},
    };
    // One assembler for all jobs: cutting a job must leave the document as it was.
    const PdfAssembler assembler(document_);
    ASSERT_EQ(assembler.pageCount(), 4);
    for (const JobCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> out = assembler.assemble(c.job);

        std::vector<std::string> expectedTexts;
        for (const PlanEntry& entry : c.job) {
            expectedTexts.push_back(entry.blank ? "" : "PAGE " + std::to_string(entry.page));
        }
        EXPECT_EQ(pageTexts(out), expectedTexts);

        const auto facts = inspectPdf(out);
        ASSERT_EQ(facts.size(), c.job.size());
        for (std::size_t i = 0; i < facts.size(); ++i) {
            SCOPED_TRACE("output page " + std::to_string(i + 1));
            // PlanEntry pages are 1-based, while kBoxes and kRotation are indexed from 0.
            const int source = c.job[i].page - 1;
            EXPECT_EQ(facts[i].mediaBox, kBoxes[source]);
            EXPECT_EQ(facts[i].rotate, kRotation[source]);
        }
    }
}

// Sizes are reported as the page is seen. Page 4 has a 420 x 595 box turned a quarter, so it is
// given as 595 x 420. The fixture sets no title, so the title is empty.
TEST_F(PdfAssemblerTest, PageSizesAreAsSeenAndAMissingTitleIsEmpty) {
    const PdfAssembler assembler(document_);
    EXPECT_EQ(assembler.pageSizes(),
              (std::vector<moravel::printing::PageSize>{{595, 842}, {612, 792}, {300, 400}, {595, 420}}))
        << "page 4 is turned a quarter";
    EXPECT_EQ(assembler.title(), "");
}

// A page larger than the paper goes onto new sheets as a form: still text,
// clipped to its half, on A4 turned the way the half stands.
TEST(PdfAssembler, CutAndFittedSheetsKeepThePageAsText) {
    using moravel::printing::Placement;
    // A 1191 x 842 point page is cut into two halves of about 595 x 842, each placed on A4
    // portrait. The label sits near the left edge, so only the first half carries its text. The
    // fitted sheet and the fitted blank both come out as A4 landscape.
    const PdfAssembler assembler(makeLabelledPdf({{1191, 842}}));  // "PAGE 1" near the left edge
    const std::vector<std::uint8_t> out = assembler.assemble({{1, false, Placement::FirstHalf},
                                                              {1, false, Placement::SecondHalf},
                                                              {1, false, Placement::Fitted},
                                                              {1, true, Placement::Fitted}});
    EXPECT_EQ(pageTexts(out), (std::vector<std::string>{"PAGE 1", "", "PAGE 1", ""}));
    const auto facts = inspectPdf(out);
    ASSERT_EQ(facts.size(), 4u);
    // A4 in points: 210 mm × 72 / 25.4 ≈ 595.276 and 297 mm ≈ 841.89.
    const double a4Short = 595.276, a4Long = 841.89;
    const Box expected[] = {
        {0, 0, a4Short, a4Long}, {0, 0, a4Short, a4Long}, {0, 0, a4Long, a4Short}, {0, 0, a4Long, a4Short}};
    for (std::size_t i = 0; i < facts.size(); ++i) {
        SCOPED_TRACE("sheet " + std::to_string(i + 1));
        // Only the upper corner of the box is checked, within 0.01 point.
        EXPECT_NEAR(facts[i].mediaBox.urx, expected[i].urx, 0.01);
        EXPECT_NEAR(facts[i].mediaBox.ury, expected[i].ury, 0.01);
    }
}

TEST_F(PdfAssemblerTest, RefusesEntriesOutsideTheDocument) {
    const PdfAssembler assembler(document_);
    // Page 5 of a four-page document, page 0, a blank naming page 5, and an empty job are all
    // refused with PrintDocument.
    for (const PrintJob& job : {PrintJob{{1}, {5}}, PrintJob{{0}}, PrintJob{{5, true}}, PrintJob{}}) {
        EXPECT_TRUE(throwsError([&] { assembler.assemble(job); }, {.code = moravel::errc::PrintDocument}))
            << "a job of " << job.size() << " entries";
    }
}

// The constructor itself throws on bytes that are not a PDF, and the message mentions PDF.
TEST(PdfAssembler, UnreadableDocumentIsAnError) {
    const std::string text = "this is not a PDF";
    EXPECT_TRUE(throwsError([&] { PdfAssembler assembler(std::vector<std::uint8_t>(text.begin(), text.end())); },
                            {.code = moravel::errc::PrintDocument, .mentions = {"PDF"}}))
        << "read garbage as a PDF";
}

}  // namespace
