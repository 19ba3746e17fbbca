#pragma once

// The yardstick of Start after 1 s, the first page's own paint time: the
// engine drawing what the view showed, page by page in one call each, in a
// fresh process with the engine started and the document loaded (as cold as
// the program's first paint), plus the view's paint event that showed it. A
// child of the program notes what its view showed; another draws it.

#include <string>

namespace wordprocessor {
class PageView;
}

namespace presentation {

// The device pixels of every page in view, in kOwnPaintVar's form.
std::string shownPages(const wordprocessor::PageView& view);

namespace child {

// The kOwnPaintVar child: no window, only the engine drawing what `shown`
// names. Reports "BENCH-OWN own_paint_ms=...".
int runOwnPaint(const char* shown);

}  // namespace child

}  // namespace presentation
