/*
 * Holds the two halves of the own-paint measurement. shownPages runs in a program child and
 * encodes each page rectangle visible in the page view's viewport as device-pixel fields joined by
 * ';'. runOwnPaint runs in a separate child: it loads the benchmark document into the engine,
 * turns each field back into a twips region through TileGrid, and times one renderRegion call per
 * page. The summed time goes out on a single BENCH-OWN line.
 */
#include "OwnPaint.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "bench/Measure.h"
#include "platform/wordprocessor/engine/Engine.h"
#include "platform/wordprocessor/view/PageView.h"
#include "platform/wordprocessor/view/TileGrid.h"

namespace presentation {

using bench::ms;
using bench::nowNs;

std::string shownPages(const wordprocessor::PageView& view) {
    const double dpr = view.viewport()->devicePixelRatioF();
    std::string shown;
    for (int i = 0; i < view.pageCount(); ++i) {
        const QRect page = view.pageRectInViewport(i);
        // The visible part is shifted into the page's own coordinates, so its x and y are offsets
        // within the page rather than within the viewport.
        const QRect visible = (page & view.viewport()->rect()).translated(-page.topLeft());
        if (visible.isEmpty())
            continue;
        // The rectangle is rounded outward so that no partly covered device pixel is lost. Left
        // and top are floored, and the exclusive right and bottom edges are ceiled. For example,
        // visible columns 0..99 at a ratio of 1.5 give device columns 0..149, because
        // ceil(100*1.5)-1 = 149.
        const QRect device(
            QPoint(std::floor(visible.left() * dpr), std::floor(visible.top() * dpr)),
            QPoint(std::ceil((visible.right() + 1) * dpr) - 1, std::ceil((visible.bottom() + 1) * dpr) - 1));
        char part[128];
        // Each field is "page:pageWidth:pageHeight:x:y:w:h", with the page size rounded to the
        // nearest device pixel. The ';' goes only between fields.
        std::snprintf(part, sizeof part, "%s%d:%d:%d:%d:%d:%d:%d", shown.empty() ? "" : ";", i,
                      static_cast<int>(std::lround(page.width() * dpr)),
                      static_cast<int>(std::lround(page.height() * dpr)), device.x(), device.y(), device.width(),
                      device.height());
        shown += part;
    }
    // "none" means no page is in view; runOwnPaint in ChildRuns then skips the measurement.
    return shown.empty() ? "none" : shown;
}

namespace child {

int runOwnPaint(const char* shown) {
    try {
        std::ifstream in(MORAVEL_BENCH_DOCUMENT, std::ios::binary);
        // The whole file is read and loaded before any timing starts, so file input and parsing
        // stay out of the figure.
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::unique_ptr<wordprocessor::EngineDocument> document = wordprocessor::Engine::instance().load(bytes);
        double total = 0;
        std::istringstream pages(shown);
        for (std::string part; std::getline(pages, part, ';');) {
            int page = 0, pw = 0, ph = 0, x = 0, y = 0, w = 0, h = 0;
            if (std::sscanf(part.c_str(), "%d:%d:%d:%d:%d:%d:%d", &page, &pw, &ph, &x, &y, &w, &h) != 7)
                throw std::runtime_error("cannot read " + part);
            // The grid is built from the page's size in device pixels, and its twips call maps the
            // device rectangle onto the page's rectangle in twips.
            const wordprocessor::TileGrid grid(page, QSize(pw, ph), 1);
            const QRect twips = grid.twips(QRect(x, y, w, h), document->pageRect(page));
            // Only renderRegion is timed. The sscanf parsing and the conversion to twips fall
            // outside it.
            const std::int64_t begin = nowNs();
            document->renderRegion(twips, QSize(w, h));
            total += ms(nowNs() - begin);
        }
        std::printf("BENCH-OWN own_paint_ms=%.2f\n", total);
        std::fflush(stdout);
        // The document is released before the engine is shut down.
        document.reset();
        wordprocessor::Engine::shutdown();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "own paint: %s\n", e.what());
        return 1;
    }
}

}  // namespace child

}  // namespace presentation
