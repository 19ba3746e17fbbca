// How long the user waits to see the document, and what that costs in memory.
//
// The parent process runs the real program body (app::Run, modals edition)
// several times, each time in a fresh child process of this executable under
// the offscreen platform, sharing one warm engine profile. Every child reports
// one line; the parent prints per-run values, medians, peak RSS, and compares
// the document's appearance with LibreOffice converting the same document to
// PDF on its own (soffice --headless --convert-to pdf, warm private profile).
//
// Which process this is, its environment says (ChildProtocol.h): a child of
// the program (Child.h), a child that times the first page's own paint
// (OwnPaint.h), or the parent (Parent.h).

#include <cstdlib>

#include "Child.h"
#include "ChildProtocol.h"
#include "OwnPaint.h"
#include "Parent.h"

int main(int argc, char** argv) {
    if (const char* shown = std::getenv(presentation::kOwnPaintVar))
        return presentation::child::runOwnPaint(shown);
    if (std::getenv(presentation::kChildVar))
        return presentation::child::run(argc, argv);
    return presentation::runParent(argc, argv);
}
