#include "platform/wordprocessor/printing/SheetLayout.h"

#include <algorithm>
#include <utility>

namespace moravel::printing {
namespace {

constexpr double MarkLength = 5 * 72 / 25.4;

Rect mirrored(const Rect& r, double width) { return {width - r.x1, r.y0, width - r.x0, r.y1}; }
Line mirrored(const Line& l, double width) { return {width - l.x0, l.y0, width - l.x1, l.y1}; }
Rect swapped(const Rect& r) { return {r.y0, r.x0, r.y1, r.x1}; }
Line swapped(const Line& l) { return {l.y0, l.x0, l.y1, l.x1}; }

// The widest margin of the paper: a sheet cut from a page is laid out the
// same whichever way the printer turns it.
double widestMargin(const Paper& paper) {
    return pointsFromHundredthsMm(std::max({paper.left, paper.right, paper.top, paper.bottom}));
}

// The left half of a page `width` x `height`, cut down the middle, on a
// sheet `sheetWidth` x `sheetHeight` whose printable area is `margin` in from
// every edge.
SheetLayout leftHalf(double width, double height, double sheetWidth, double sheetHeight, double margin) {
    const double half = width / 2;
    double scale = std::min(1.0, (sheetWidth - margin) / (half + GlueStripPoints));
    scale = std::min(std::max(scale, SmallestCutScale), sheetHeight / height);

    // The half and its strip, centred in the printable width if they fit;
    // otherwise the strip keeps to the printable edge and the page's outer
    // margin goes past the sheet's edge.
    const double shown = scale * (half + GlueStripPoints);
    const double room = sheetWidth - 2 * margin;
    const double left = shown <= room ? margin + (room - shown) / 2 : sheetWidth - margin - shown;
    const double bottom = (sheetHeight - scale * height) / 2;

    SheetLayout layout;
    layout.sheet = {sheetWidth, sheetHeight};
    layout.scale = scale;
    layout.page = {left, bottom, left + scale * width, bottom + scale * height};
    layout.clip = {std::max(0.0, left), 0, std::min(sheetWidth, left + shown), sheetHeight};
    const double cut = left + scale * half;
    layout.marks = {{cut, sheetHeight - margin, cut, sheetHeight - margin - MarkLength},
                    {cut, margin, cut, margin + MarkLength}};
    return layout;
}

}  // namespace

SheetLayout fittedLayout(const PageSize& page, const Paper& sheet) {
    double width = pointsFromHundredthsMm(sheet.width);
    double height = pointsFromHundredthsMm(sheet.length);
    if (page.landscape())
        std::swap(width, height);
    const double scale = std::min({1.0, width / page.width, height / page.height});
    const double left = (width - scale * page.width) / 2;
    const double bottom = (height - scale * page.height) / 2;
    return {{width, height},
            {left, bottom, left + scale * page.width, bottom + scale * page.height},
            {0, 0, width, height},
            {},
            scale};
}

SheetLayout halfLayout(const PageSize& page, const Paper& sheet, Half half) {
    // Worked out for a cut down the middle of a landscape page; a portrait
    // page is cut across, which is the same with x and y exchanged (and the
    // top half, high y, first).
    const bool acrossWidth = page.width >= page.height;
    const double length = acrossWidth ? page.width : page.height;
    const double breadth = acrossWidth ? page.height : page.width;
    const double shortSide = pointsFromHundredthsMm(sheet.width);
    const double longSide = pointsFromHundredthsMm(sheet.length);
    const bool halfIsTall = length / 2 <= breadth;
    const double sheetAlong = halfIsTall ? shortSide : longSide;
    const double sheetAcross = halfIsTall ? longSide : shortSide;

    SheetLayout layout = leftHalf(length, breadth, sheetAlong, sheetAcross, widestMargin(sheet));
    const bool second = (half == Half::Second) == acrossWidth;
    if (second) {
        layout.page = mirrored(layout.page, sheetAlong);
        layout.clip = mirrored(layout.clip, sheetAlong);
        for (Line& mark : layout.marks)
            mark = mirrored(mark, sheetAlong);
    }
    if (!acrossWidth) {
        layout.sheet = {sheetAcross, sheetAlong};
        layout.page = swapped(layout.page);
        layout.clip = swapped(layout.clip);
        for (Line& mark : layout.marks)
            mark = swapped(mark);
    }
    return layout;
}

}  // namespace moravel::printing
