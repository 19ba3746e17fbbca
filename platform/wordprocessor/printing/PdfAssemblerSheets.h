#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "platform/wordprocessor/printing/Paper.h"
#include "platform/wordprocessor/printing/PrintPlan.h"

// The assembler's sheets for pages that are not printed as they are: shrunk
// onto the job's paper, or one half of a page cut in two. The page goes in
// whole as a form XObject, clipped, so its text stays text.
namespace moravel::printing {

// The page's size as it is seen, turned as its /Rotate says.
PageSize seenSize(QPDFPageObjectHelper page);

// A new page of `output` that shows `source` (a page of another document) as
// `entry.placement` says on `sheet`; for a blank entry, an empty page of that
// sheet's size.
QPDFObjectHandle sheetPage(QPDF& output, QPDFPageObjectHelper source, const PlanEntry& entry, const Paper& sheet);

}  // namespace moravel::printing
