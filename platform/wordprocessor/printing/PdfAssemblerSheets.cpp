/*
 * Draws pages that do not print as they are onto new pages of the job's sheet. sheetPage takes its
 * geometry from SheetLayout through layoutFor. It places the source page as a form XObject at
 * layout.page, clips it to layout.clip, and strokes cut marks on top. seenSize supplies the
 * rotation-aware size that both the layout and PdfAssembler::pageSizes rely on.
 */
#include "platform/wordprocessor/printing/PdfAssemblerSheets.h"

#include <iomanip>
#include <sstream>
#include <string>

#include "platform/wordprocessor/printing/SheetLayout.h"

namespace moravel::printing {
namespace {

SheetLayout layoutFor(const PageSize& page, Placement placement, const Paper& sheet) {
    switch (placement) {
    case Placement::FirstHalf:
        return halfLayout(page, sheet, Half::First);
    case Placement::SecondHalf:
        return halfLayout(page, sheet, Half::Second);
    case Placement::Fitted:
    // AsIs shares the fitted layout; assemble only sends the other placements here.
    case Placement::AsIs:
        break;
    }
    return fittedLayout(page, sheet);
}

QPDFObjectHandle::Rectangle rectangle(const Rect& r) { return {r.x0, r.y0, r.x1, r.y1}; }

// Hairlines, as printers draw trim marks: thin enough to cut along, dark
// enough to see.
std::string markStrokes(const std::vector<Line>& marks) {
    if (marks.empty())
        return {};
    std::ostringstream out;
    // Saves the graphics state and sets a black 0.3-point line. Each mark is then stroked as a
    // move-to and line-to, and the state is restored.
    out << std::fixed << std::setprecision(3) << "q 0.3 w 0 G\n";
    for (const Line& mark : marks)
        out << mark.x0 << ' ' << mark.y0 << " m " << mark.x1 << ' ' << mark.y1 << " l S\n";
    out << "Q\n";
    return out.str();
}

std::string clipTo(const Rect& r) {
    std::ostringstream out;
    // re appends the rectangle, W makes it the clip, and n ends the path without painting it.
    out << std::fixed << std::setprecision(3) << r.x0 << ' ' << r.y0 << ' ' << r.width() << ' ' << r.height()
        << " re W n\n";
    return out.str();
}

}  // namespace

PageSize seenSize(QPDFPageObjectHelper page) {
    const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
    const double width = box.urx - box.llx;
    const double height = box.ury - box.lly;
    QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
    // Any multiple of 90 that is not a multiple of 180, negative ones included, swaps the sides: a
    // 595 × 842 box with /Rotate 90 is seen as 842 × 595.
    const bool turned = rotate.isInteger() && rotate.getIntValue() % 180 != 0;
    return turned ? PageSize{height, width} : PageSize{width, height};
}

QPDFObjectHandle sheetPage(QPDF& output, QPDFPageObjectHelper source, const PlanEntry& entry, const Paper& sheet) {
    const SheetLayout layout = layoutFor(seenSize(source), entry.placement, sheet);

    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    // The media box starts at the origin, which is the frame all layout coordinates use.
    page.replaceKey("/MediaBox", QPDFObjectHandle::newFromRectangle({0, 0, layout.sheet.width, layout.sheet.height}));
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Resources", resources);
    page = output.makeIndirectObject(page);
    // A blank still gets the sheet's size, so it lines up with the front it backs.
    if (entry.blank) {
        page.replaceKey("/Contents", output.newStream(std::string()));
        return page;
    }

    // The page itself, copied in, is only the source of the form: it never
    // joins the page tree.
    QPDFPageObjectHelper copy(output.copyForeignObject(source.getObjectHandle()));
    QPDFObjectHandle form = copy.getFormXObjectForPage();
    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    xobjects.replaceKey("/Page", form);
    resources.replaceKey("/XObject", xobjects);

    const std::string placed =
        QPDFPageObjectHelper(page).placeFormXObject(form, "/Page", rectangle(layout.page), true, true, true);
    // The marks come after Q, so the clip, which ends at the cut, does not hide them.
    const std::string content = "q\n" + clipTo(layout.clip) + placed + "Q\n" + markStrokes(layout.marks);
    page.replaceKey("/Contents", output.newStream(content));
    return page;
}

}  // namespace moravel::printing
