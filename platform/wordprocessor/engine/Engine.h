#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include "platform/wordprocessor/engine/DocumentTables.h"

#include "platform/errors/Error.h"
#include "platform/errors/ErrorCodes.h"

namespace wordprocessor {

// What the engine reports as the user finds and selects text. Handlers run on
// the engine's own thread, or on the caller's during a call into the document,
// and must not call into the document themselves.
struct DocumentEvents {
    // The selection, as rectangles in twips; none once nothing is selected.
    std::function<void(std::vector<QRect> rects)> selectionChanged;
    // Every match of `text` in the document's order, each as its rectangles;
    // none when nothing matched.
    std::function<void(QString text, std::vector<std::vector<QRect>> matches)> searchFinished;
};

// The selected text as the clipboard takes it; `html` is empty when the
// engine gives none.
struct SelectedText {
    QString plain;
    QString html;
};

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
    QImage renderRegion(const QRect& twips, const QSize& pixels);
    QImage renderPage(int index, const QSize& pixels) { return renderRegion(pageRect(index), pixels); }
    // Draws `twips` scaled to the whole of `target`, an image in pixelFormat()
    // with its rows packed. A caller that draws again and again keeps one
    // target, or one buffer under it: memory that is new to the process must
    // be found and cleared by the system before the engine can write to it,
    // and for a screenful that takes longer than the drawing.
    virtual void renderInto(const QRect& twips, QImage& target) = 0;
    virtual QImage::Format pixelFormat() const = 0;

    // The document as PDF. Exported once and kept: printing asks for it again.
    virtual QByteArray exportPdf() = 0;

    // Finding and selecting. The document is read-only: none of these edits
    // it, and nothing else reaches the engine as a key or an edit.
    //
    // The whole text in reading order, as the engine reads it out at load.
    virtual QString text() const = 0;
    virtual void setEvents(DocumentEvents events) = 0;
    // Every match of `text`, regardless of case; the matches come through
    // DocumentEvents::searchFinished and become the selection.
    virtual void findAll(const QString& text) = 0;
    // A selection that begins at `twips` (collapsed there), and one that keeps
    // its beginning and ends at `twips`.
    virtual void selectFrom(QPoint twips) = 0;
    virtual void selectTo(QPoint twips) = 0;
    // The word, or the paragraph, at `twips`; the result comes as an event.
    enum class TextUnit { Word, Paragraph };
    virtual void selectUnit(QPoint twips, TextUnit unit) = 0;
    virtual void selectAll() = 0;
    virtual void clearSelection() = 0;
    virtual SelectedText selectedText(bool withHtml) = 0;
    // The rectangles of every word of text(), in order: the engine's matches
    // for each run of characters other than white space, to be paired with
    // text() split at white space. A search of the whole document, about a
    // quarter of a second on a large table; no event reports what it selects
    // on the way, and the selection last reported is made again after it,
    // from its first character to its last. None when the engine gives no
    // answer.
    virtual std::vector<std::vector<QRect>> wordRectangles() = 0;
    // The document's tables, each cell with the text it shows, in the
    // order of text().
    virtual std::vector<DocumentTable> tables() const = 0;
};

inline QImage EngineDocument::renderRegion(const QRect& twips, const QSize& pixels) {
    if (pixels.isEmpty() || twips.isEmpty())
        return {};
    QImage image(pixels, pixelFormat());
    if (image.isNull())
        throw moravel::Error(moravel::errc::InvalidOperation, "Недостаточно памяти для изображения страницы");
    renderInto(twips, image);
    return image;
}

// The document engine. There is one per process, because the engine underneath
// can be initialised only once; it starts lazily or, to hide its start-up time,
// in the background while the user reads the start dialog.
class Engine {
public:
    virtual ~Engine() = default;

    // Starts the engine on a thread of its own and returns at once. Calling it
    // again, or after instance(), does nothing.
    static void startInBackground();
    // Makes exit() close the engine if the program has not: shutdown() as an
    // exit handler. startInBackground() calls it; an exit handler that must
    // run ahead of it is registered after calling it. Once per process.
    static void shutDownAtExit();
    // Whether a start has ended, in success or failure, so that instance()
    // would not wait.
    static bool startFinished();
    // The engine, once started; starts it on first use and waits for a start
    // already in progress. Raises ole::AutomationError when it cannot start,
    // every time it is asked.
    static Engine& instance();
    // Loads a document through instance(), counted as in flight from before
    // the wait for the start until it returns: the load writes the document's
    // private copy before it enters the engine, and the engine must not be
    // closed, nor the process torn down, under it. Raises like load().
    static std::unique_ptr<EngineDocument> loadDocument(std::span<const std::uint8_t> bytes);
    // Counts as a load in flight for as long as it lives, so that the engine
    // is not closed, nor the process torn down, under a thread that loads a
    // document and then still hands it over or lets it go. Raises like
    // loadDocument() when the engine is closed already.
    class LoadInFlight {
    public:
        LoadInFlight();
        ~LoadInFlight();
        LoadInFlight(const LoadInFlight&) = delete;
        LoadInFlight& operator=(const LoadInFlight&) = delete;
    };
    // Closes the engine unless it is still starting, loading a document or
    // busy with a call on another thread, and returns whether it did; it never waits. An engine
    // that could not be closed cannot be stopped either: the process must then
    // end without exit handlers (std::_Exit), which would unload the engine's
    // libraries under its threads. Call it on the thread that runs main(),
    // after every EngineDocument of this thread is destroyed and before
    // QApplication is. A document still alive is closed with the engine; its
    // later calls raise moravel::Error. instance() afterwards raises.
    static bool shutdownIfIdle();
    // The same, but waits for a start, load or call in progress first: for exit
    // handlers, which must not return before the engine is closed.
    static void shutdown();

    // Loads a Word document from its bytes. Raises ole::AutomationError with
    // the engine's reason when the bytes are no document it can read.
    virtual std::unique_ptr<EngineDocument> load(std::span<const std::uint8_t> bytes) = 0;

private:
    // Closes every document still open, then the engine; with `wait` false,
    // does nothing and returns false while another thread is inside a call.
    virtual bool close(bool wait) = 0;
};

}  // namespace wordprocessor
