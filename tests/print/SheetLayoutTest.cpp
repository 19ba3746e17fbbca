// Where a page larger than the paper goes: the two halves of a cut page, and
// a page fitted to one sheet. Checked in the page's own coordinates, which is
// what the user gets back after trimming and gluing.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/wordprocessor/printing/SheetLayout.h"

using namespace moravel::printing;

namespace {

constexpr PageSize A3Landscape{1190.55, 841.89};
constexpr PageSize A3Portrait{841.89, 1190.55};
constexpr double Mm = 72 / 25.4;

struct Span {
    double from, to;  // page coordinates along the cut direction
};

// The part of the page, along its longer side, that a sheet shows.
Span shownAlongLength(const SheetLayout& layout, const PageSize& page) {
    const bool acrossWidth = page.width >= page.height;
    if (acrossWidth)
        return {(layout.clip.x0 - layout.page.x0) / layout.scale, (layout.clip.x1 - layout.page.x0) / layout.scale};
    // Page y grows upward: the top half is the first.
    return {(layout.clip.y0 - layout.page.y0) / layout.scale, (layout.clip.y1 - layout.page.y0) / layout.scale};
}

struct CutCase {
    const char* name;
    PageSize page;
    int margin;  // hundredths of a millimetre, on every side
    double scale;
};

TEST(SheetLayout, TheHalvesOfACutPageOverlapByTheGlueStripAtNearlyFullSize) {
    const CutCase cases[] = {
        {"landscape A3, borderless printer", A3Landscape, 0, 0.9722},
        {"landscape A3, office printer margins", A3Landscape, 423, 0.9526},
        {"portrait A3, office printer margins", A3Portrait, 423, 0.9526},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Paper a4{21000, 29700, c.margin, c.margin, c.margin, c.margin};
        const double margin = c.margin * 72.0 / 2540.0;
        const SheetLayout first = halfLayout(c.page, a4, Half::First);
        const SheetLayout second = halfLayout(c.page, a4, Half::Second);
        const bool acrossWidth = c.page.landscape();
        const double length = acrossWidth ? c.page.width : c.page.height;

        for (const SheetLayout* sheet : {&first, &second}) {
            EXPECT_NEAR(sheet->scale, c.scale, 0.001);
            EXPECT_GE(sheet->scale, SmallestCutScale);
            // A4, turned so that the half stands on it the way it lies.
            EXPECT_NEAR(std::min(sheet->sheet.width, sheet->sheet.height), 595.28, 0.01);
            EXPECT_NEAR(std::max(sheet->sheet.width, sheet->sheet.height), 841.89, 0.01);
            EXPECT_EQ(sheet->sheet.width < sheet->sheet.height, acrossWidth);
            // Nothing drawn outside the sheet; the marks inside its printable area.
            EXPECT_GE(sheet->clip.x0, 0);
            EXPECT_GE(sheet->clip.y0, 0);
            EXPECT_LE(sheet->clip.x1, sheet->sheet.width + 0.001);
            EXPECT_LE(sheet->clip.y1, sheet->sheet.height + 0.001);
            ASSERT_EQ(sheet->marks.size(), 2u);
            for (const Line& mark : sheet->marks) {
                for (double x : {mark.x0, mark.x1})
                    EXPECT_TRUE(x >= margin - 0.001 && x <= sheet->sheet.width - margin + 0.001) << x;
                for (double y : {mark.y0, mark.y1})
                    EXPECT_TRUE(y >= margin - 0.001 && y <= sheet->sheet.height - margin + 0.001) << y;
            }
        }

        // Along the cut: the first half reaches a strip past the middle, the
        // second begins a strip before it, and between them every point of
        // the page but its outer margin is shown.
        Span a = shownAlongLength(first, c.page);
        Span b = shownAlongLength(second, c.page);
        if (!acrossWidth)
            std::swap(a, b);  // measured from the bottom: the second (bottom) half comes first
        EXPECT_NEAR(a.to, length / 2 + GlueStripPoints, 0.5);
        EXPECT_NEAR(b.from, length / 2 - GlueStripPoints, 0.5);
        EXPECT_LT(a.from, 7 * Mm) << "more than the page's outer margin is lost";
        EXPECT_GT(b.to, length - 7 * Mm) << "more than the page's outer margin is lost";

        // The trim marks sit on the cut line, in page terms the middle.
        for (const SheetLayout* sheet : {&first, &second}) {
            const Line& mark = sheet->marks.front();
            const double cut =
                acrossWidth ? (mark.x0 - sheet->page.x0) / sheet->scale : (mark.y0 - sheet->page.y0) / sheet->scale;
            EXPECT_NEAR(cut, length / 2, 0.01);
        }
    }
}

TEST(SheetLayout, AFittedPageIsShrunkWholeOntoOneSheetTurnedAsItIs) {
    const Paper a4{21000, 29700};
    const SheetLayout landscape = fittedLayout(A3Landscape, a4);
    EXPECT_NEAR(landscape.scale, 0.7071, 0.0005);
    EXPECT_GT(landscape.sheet.width, landscape.sheet.height);
    EXPECT_NEAR(landscape.page.width(), landscape.sheet.width, 0.5);
    EXPECT_TRUE(landscape.marks.empty());

    const SheetLayout portrait = fittedLayout(A3Portrait, a4);
    EXPECT_LT(portrait.sheet.width, portrait.sheet.height);
    EXPECT_NEAR(portrait.scale, 0.7071, 0.0005);

    // A page that already fits is centred, never enlarged.
    const SheetLayout small = fittedLayout({420, 595}, a4);
    EXPECT_DOUBLE_EQ(small.scale, 1);
    EXPECT_NEAR(small.page.x0, (595.28 - 420) / 2, 0.01);
}

}  // namespace
