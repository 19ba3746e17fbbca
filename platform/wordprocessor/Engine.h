#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>

namespace wordprocessor {

// One loaded document. Coordinates are in twips (1/1440 inch), in the
// document's own layout: pages stacked top to bottom as the engine lays them
// out. Every call may block while another thread uses the engine; none may be
// made after Engine::shutdown().
class EngineDocument {
public:
    virtual ~EngineDocument() = default;

    virtual int pageCount() const = 0;
    // Page `index` (0-based) within the document layout.
    virtual QRect pageRect(int index) const = 0;
    virtual QSize documentSize() const = 0;

    // Draws `twips` (document coordinates) scaled to `pixels`; the result is
    // opaque where the document is, premultiplied ARGB.
    virtual QImage renderRegion(const QRect& twips, const QSize& pixels) = 0;
    QImage renderPage(int index, const QSize& pixels) { return renderRegion(pageRect(index), pixels); }

    // The document as PDF. Exported once and kept: printing asks for it again.
    virtual QByteArray exportPdf() = 0;
};

// The document engine. There is one per process, because the engine underneath
// can be initialised only once; it starts lazily or, to hide its start-up time,
// in the background right at program start.
class Engine {
public:
    virtual ~Engine() = default;

    // Starts the engine on a thread of its own and returns at once. Calling it
    // again, or after instance(), does nothing.
    static void startInBackground();
    // The engine, once started; starts it on first use and waits for a start
    // already in progress. Raises ole::AutomationError when it cannot start,
    // every time it is asked.
    static Engine& instance();
    // Must be called once at program exit, on the thread that runs main(),
    // after every EngineDocument is destroyed and before QApplication is.
    // It waits for a start still in progress, then closes the engine. A
    // document still alive is closed with it; its later calls raise
    // moravel::Error. It returns normally; instance() afterwards raises.
    static void shutdown();

    // Loads a Word document from its bytes. Raises ole::AutomationError with
    // the engine's reason when the bytes are no document it can read.
    virtual std::unique_ptr<EngineDocument> load(std::span<const std::uint8_t> bytes) = 0;

    // Engine name and version, for the About box and error reports.
    virtual std::string versionInfo() = 0;
    // Where the last load() put its private copy of the bytes; the copy and
    // its folder are gone by the time load() returns. For diagnostics.
    virtual std::string lastLoadPath() const = 0;
    // Time the background start took, in milliseconds (0 until started).
    static double startMilliseconds();
};

// Checks that an office installation exists at `programDir`; raises
// ole::AutomationError naming the folder when it does not.
void checkInstallation(const std::string& programDir);

// Where the engine's private profile lives: $XDG_CACHE_HOME/moravel/lok-profile
// (or ~/.cache/...). The desktop office's own profile is never used, so that a
// running office and this program do not lock each other out.
std::string profileDirectory();

}  // namespace wordprocessor
