#pragma once

#include <string>

namespace moravel::printing {

// A page's size as it is seen, turned as its /Rotate says, in PostScript
// points (1/72 inch) as PDF gives them.
struct PageSize {
    double width = 0;
    double height = 0;

    bool landscape() const { return width > height; }
    bool operator==(const PageSize&) const = default;
};

// A paper size as print systems name media: hundredths of a millimetre, the
// shorter side first, and the margins the printer cannot print into.
struct Paper {
    int width = 0;
    int length = 0;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    // "A4", "Letter", ... or "210 × 297 мм" for a size without a common name.
    std::string name() const;
    // The same sheet, within the 2 mm that exports and drivers round by.
    bool sameSize(const Paper& other) const;
    // A page of size `page` fits on this paper, either way round.
    bool holds(const Paper& page) const;

    bool operator==(const Paper&) const = default;
};

// The paper a page is meant for: its size, snapped to a common paper within
// 2 mm, so that 595.3 x 841.9 points is A4 exactly.
Paper paperForPage(const PageSize& page);

// The paper that sheets cut from or fitted from a larger page go on.
Paper a4Paper();

double pointsFromHundredthsMm(int hundredths);

}  // namespace moravel::printing
