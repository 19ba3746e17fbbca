#pragma once

#include <vector>

#include "platform/wordprocessor/printing/Paper.h"

namespace moravel::printing {

// Points on a sheet, from its lower left corner, as in PDF.
struct Rect {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
};

struct Line {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Where a page larger than the paper goes on a sheet of it: the sheet's own
// box, the rectangle the whole page is scaled into, the part of that which is
// shown, and the trim marks drawn over it.
struct SheetLayout {
    PageSize sheet;
    Rect page;
    Rect clip;
    std::vector<Line> marks;
    double scale = 1;
};

// How much of one half each sheet of a cut page repeats of the other, for the
// glue: narrow enough to keep the halves near full size on A4.
inline constexpr double GlueStripPoints = 6 * 72 / 25.4;
// Scale that the halves of a cut page never go below; what does not fit at it
// is the page's own outer margin, which the printer could not print anyway.
inline constexpr double SmallestCutScale = 0.95;

// The page shrunk onto one sheet, turned as the page is, centred.
SheetLayout fittedLayout(const PageSize& page, const Paper& sheet);

enum class Half { First, Second };

// One of the two sheets a page is cut into across its longer side: the left
// or the top half first. Each half carries a strip of the other (glue strip),
// at full size when the paper's margins leave room for it, else as near as
// they allow and never below SmallestCutScale; a tick at either end of the cut
// line shows where to trim.
SheetLayout halfLayout(const PageSize& page, const Paper& sheet, Half half);

}  // namespace moravel::printing
