#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Test documents made with qpdf itself, so that no sample file has to be kept
// and every page says which one it is.
namespace moravel::printing::testing {

struct FixturePage {
    double width = 595;
    double height = 842;
    bool inheritsMediaBox = false;  // take the box from the page tree instead
    int rotate = 0;
};

// Page n shows the text "PAGE n" in Helvetica. Pages that inherit their media
// box get inheritedWidth x inheritedHeight from the root of the page tree.
std::vector<std::uint8_t> makeLabelledPdf(const std::vector<FixturePage>& pages, double inheritedWidth = 300,
                                          double inheritedHeight = 400);

struct Box {
    double llx = 0, lly = 0, urx = 0, ury = 0;
    bool operator==(const Box&) const = default;
};

struct PdfPageFacts {
    Box mediaBox;
    int rotate = 0;
    bool ownMediaBox = false;  // the page dictionary itself has /MediaBox
};

std::vector<PdfPageFacts> inspectPdf(const std::vector<std::uint8_t>& pdf);

// The text of each page as pdftotext reads it, blanks trimmed.
std::vector<std::string> pageTexts(const std::vector<std::uint8_t>& pdf);

// A word as `pdftotext -bbox` places it: points from the page's top left, as
// the page is seen (turned as its /Rotate says).
struct Word {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
using PageWords = std::vector<Word>;

// The words of each page of the PDF file at `path`, with their positions.
std::vector<PageWords> pageWords(const std::string& path);

// The scale at which `printed` shows the words of `reference` (two printings
// of the same page): the distance between the two words farthest apart among
// those that occur once on both, against the same distance on the reference.
// 0 when fewer than two words match.
double measuredScale(const PageWords& printed, const PageWords& reference);

// The n of each page's "PAGE n" label, in page order; 0 for a page without
// one, such as the blank back of a manual-duplex job.
std::vector<int> labelledPages(const std::vector<std::uint8_t>& pdf);

}  // namespace moravel::printing::testing
