// The only file that talks to LibreOfficeKit. Everything the rest of the
// program knows about the engine goes through Engine.h and LokEngine.h.

#define LOK_USE_UNSTABLE_API
#include <LibreOfficeKit/LibreOfficeKitInit.h>
#include <LibreOfficeKit/LibreOfficeKit.hxx>

#include "platform/wordprocessor/engine/LokEngine.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>

#include <QElapsedTimer>

#include "platform/errors/Error.h"
#include "platform/log/Log.h"
#include "platform/ole/AutomationError.h"
#include "platform/ole/CompoundFileFormat.h"
#include "platform/wordprocessor/engine/DocumentReports.h"
#include "platform/wordprocessor/engine/FileContents.h"
#include "platform/wordprocessor/engine/FileUrl.h"
#include "platform/wordprocessor/engine/KeptSignals.h"
#include "platform/wordprocessor/engine/LokViewSettings.h"
#include "platform/wordprocessor/engine/PageRectangles.h"
#include "platform/wordprocessor/engine/PrivateTempDir.h"
#include "platform/wordprocessor/engine/SearchResults.h"

namespace wordprocessor {

namespace {

[[noreturn]] void fail(const std::string& message, std::string detail = {}) {
    throw ole::AutomationError(ole::E_FAIL, message, std::move(detail));
}

std::string takeLokString(char* text) {
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

constexpr const char* kPlainText = "text/plain;charset=utf-8";

// From the first character to the last. The engine's own select-all, begun
// in a table, selects only the cell, and it may also run after the call has
// returned.
void selectEverything(lok::Document& doc, QSize size) {
    doc.resetSelection();
    doc.setTextSelection(LOK_SETTEXTSELECTION_RESET, 0, 0);
    doc.setTextSelection(LOK_SETTEXTSELECTION_END, size.width(), size.height());
}

class LokEngine;

class LokDocument : public EngineDocument {
public:
    LokDocument(LokEngine& engine, std::unique_ptr<lok::Document> doc);
    ~LokDocument() override;

    int pageCount() const override { return static_cast<int>(pages_.size()); }
    QRect pageRect(int index) const override {
        if (index < 0 || index >= pageCount())
            throw moravel::Error(moravel::errc::InvalidOperation,
                                 "Нет страницы с номером " + std::to_string(index + 1));
        return pages_[static_cast<std::size_t>(index)];
    }
    QSize documentSize() const override { return size_; }
    void renderInto(const QRect& twips, QImage& target) override;
    QImage::Format pixelFormat() const override { return format_; }
    QByteArray exportPdf() override;

    QString text() const override { return text_; }
    std::vector<DocumentTable> tables() const override { return tables_; }
    void setEvents(DocumentEvents events) override { reports_.setEvents(std::move(events)); }
    void findAll(const QString& text) override;
    void selectFrom(QPoint twips) override;
    void selectTo(QPoint twips) override;
    void selectUnit(QPoint twips, TextUnit unit) override;
    void selectAll() override;
    void clearSelection() override;
    SelectedText selectedText(bool withHtml) override;
    std::vector<std::vector<QRect>> wordRectangles() override;

    // Called by the engine at shutdown with its lock held.
    void closeLocked() { doc_.reset(); }

private:
    lok::Document& liveDocument() const;
    // On the engine's thread, or on a caller's inside a call, with the
    // engine's own lock held: it must not take mutex_, which that caller may hold.
    static void onCallback(int type, const char* payload, void* self);
    void handle(int type, const std::string& payload);

    LokEngine& engine_;
    std::unique_ptr<lok::Document> doc_;
    std::vector<QRect> pages_;
    QSize size_;
    QImage::Format format_;
    QByteArray pdf_;
    QString text_;
    std::vector<DocumentTable> tables_;
    DocumentReports reports_;
    // Posts a command that reports when done; commands that report run ahead
    // of those that do not, so every command posted here reports.
    void post(lok::Document& doc, const char* command);
    // Waits for the commands of a word or paragraph selection to be done,
    // and for the cursor to stop selecting; the next selection would
    // otherwise be undone by them.
    void settle();
    bool selecting_ = false;  // under the engine's mutex
    std::atomic<bool> modified_{false};
};

class LokEngine : public Engine {
public:
    explicit LokEngine(LibreOfficeKit* kit) : office_(std::make_unique<lok::Office>(kit)) {}

    std::unique_ptr<EngineDocument> load(std::span<const std::uint8_t> bytes) override {
        // The engine would open anything, a stray text file as a text
        // document; a Word 97-2003 document is always a compound file.
        if (!ole::cfb::hasSignature(bytes))
            fail("Не удалось открыть документ: это не документ Word 97-2003");

        PrivateTempDir dir;
        const std::string path = dir.path() + "/document.doc";
        writePrivateFile(path, bytes);
        std::lock_guard lock(mutex_);
        if (closed_)
            fail("Не удалось открыть документ: LibreOffice уже закрыт");
        // Batch mode: the engine has no screen, so it must never wait for the
        // answer to a dialog of its own (passwords, repairs).
        std::unique_ptr<lok::Document> doc(office_->documentLoad(fileUrl(path).c_str(), "Batch=true"));
        // The engine has read what it needs; the copy must not outlive that.
        dir.remove();
        if (!doc) {
            // The engine's words are English and name the private file.
            fail("Не удалось открыть документ: LibreOffice не смог его прочитать", takeLokString(office_->getError()));
        }
        if (doc->getDocumentType() != LOK_DOCTYPE_TEXT)
            fail("Не удалось открыть документ: это не текстовый документ");
        // The view options are set with explicit values, so there is no
        // state to wait for; the callback, registered by the document, only
        // reports the selection and searches.
        doc->initializeForRendering(kRenderingOptions);
        for (const ViewToggle& toggle : kViewToggles)
            doc->postUnoCommand(toggle.command, toggle.args, false);
        auto result = std::make_unique<LokDocument>(*this, std::move(doc));
        documents_.insert(result.get());
        return result;
    }

    void forget(LokDocument* doc) { documents_.erase(doc); }

    std::mutex& mutex() const { return mutex_; }

private:
    bool close(bool wait) override {
        std::unique_lock lock(mutex_, std::defer_lock);
        if (wait)
            lock.lock();
        else if (!lock.try_lock())
            return false;
        if (closed_)
            return true;
        for (LokDocument* doc : documents_)
            doc->closeLocked();
        documents_.clear();
        closed_ = true;
        // Destroying the office stops the engine's own main-loop thread, so
        // that the process can run its exit handlers without it.
        office_.reset();
        return true;
    }

    // Destroyed by close(), or with the engine by a caller that owns it
    // outright: an office destroyed during static destruction, after the
    // libraries it uses are gone, would crash.
    std::unique_ptr<lok::Office> office_;
    mutable std::mutex mutex_;  // LibreOfficeKit calls must not overlap
    bool closed_ = false;
    std::set<LokDocument*> documents_;
};

// Runs with the engine's lock held, inside load().
LokDocument::LokDocument(LokEngine& engine, std::unique_ptr<lok::Document> doc)
    : engine_(engine), doc_(std::move(doc)) {
    long width = 0, height = 0;
    doc_->getDocumentSize(&width, &height);
    size_ = QSize(static_cast<int>(width), static_cast<int>(height));
    pages_ = parsePageRectangles(takeLokString(doc_->getPartPageRectangles()));
    format_ = doc_->getTileMode() == LOK_TILEMODE_BGRA ? QImage::Format_ARGB32_Premultiplied
                                                       : QImage::Format_RGBA8888_Premultiplied;
    // Read once, before anyone listens, so that the selection it takes is
    // never reported as the user's.
    selectEverything(*doc_, size_);
    text_ = QString::fromStdString(takeLokString(doc_->getTextSelection(kPlainText, nullptr)));
    // The cells of the tables, for assistive technology: the export marks
    // which rows head a table, which the plain text does not.
    QElapsedTimer timer;
    timer.start();
    tables_ = tablesInHtml(QString::fromStdString(takeLokString(doc_->getTextSelection("text/html", nullptr))));
    qCInfo(moravelEngine) << "tables read:" << tables_.size() << "in" << timer.elapsed() << "ms";
    doc_->resetSelection();
    doc_->registerCallback(&LokDocument::onCallback, this);
}

void LokDocument::onCallback(int type, const char* payload, void* self) {
    static_cast<LokDocument*>(self)->handle(type, payload ? payload : "");
}

void LokDocument::handle(int type, const std::string& payload) {
    switch (type) {
    case LOK_CALLBACK_TEXT_SELECTION:
        reports_.selection(parsePageRectangles(payload));
        break;
    case LOK_CALLBACK_SEARCH_RESULT_SELECTION: {
        SearchResults results = parseSearchResults(payload);
        reports_.search(results.text, std::move(results.matches));
        break;
    }
    case LOK_CALLBACK_SEARCH_NOT_FOUND:
        reports_.search(QString::fromStdString(payload), {});
        break;
    case LOK_CALLBACK_UNO_COMMAND_RESULT:
        reports_.commands().finished();
        break;
    case LOK_CALLBACK_STATE_CHANGED:
        if (payload == ".uno:ModifiedStatus=true")
            modified_ = true;
        break;
    default:
        break;
    }
}

LokDocument::~LokDocument() {
    std::lock_guard lock(engine_.mutex());
    engine_.forget(this);
    doc_.reset();
}

lok::Document& LokDocument::liveDocument() const {
    if (!doc_)
        throw moravel::Error(moravel::errc::InvalidOperation, "Документ закрыт: LibreOffice завершил работу");
    return *doc_;
}

void LokDocument::renderInto(const QRect& twips, QImage& target) {
    if (target.isNull() || twips.isEmpty())
        return;
    if (target.format() != format_ || target.bytesPerLine() != qsizetype{target.width()} * 4)
        throw moravel::Error(moravel::errc::InvalidOperation, "Изображение для страницы другого формата");
    std::lock_guard lock(engine_.mutex());
    liveDocument().paintTile(target.bits(), target.width(), target.height(), twips.x(), twips.y(), twips.width(),
                             twips.height());
}

void LokDocument::findAll(const QString& text) {
    const std::string args = findAllArguments(text);
    std::lock_guard lock(engine_.mutex());
    lok::Document& doc = liveDocument();
    // A selection would limit the search to itself.
    doc.resetSelection();
    reports_.commands().posted();
    doc.postUnoCommand(".uno:ExecuteSearch", args.c_str(), false);
}

void LokDocument::selectFrom(QPoint twips) {
    settle();
    std::lock_guard lock(engine_.mutex());
    lok::Document& doc = liveDocument();
    // Also ends the several selections that a search leaves.
    doc.resetSelection();
    doc.setTextSelection(LOK_SETTEXTSELECTION_RESET, twips.x(), twips.y());
}

void LokDocument::selectTo(QPoint twips) {
    std::lock_guard lock(engine_.mutex());
    liveDocument().setTextSelection(LOK_SETTEXTSELECTION_END, twips.x(), twips.y());
}

void LokDocument::selectUnit(QPoint twips, TextUnit unit) {
    settle();
    // Cursor moves only: the engine's own clicks would also reach fields and
    // objects, and a press may begin a drag of what it lands on.
    std::lock_guard lock(engine_.mutex());
    lok::Document& doc = liveDocument();
    doc.resetSelection();
    doc.setTextSelection(LOK_SETTEXTSELECTION_RESET, twips.x(), twips.y());
    if (unit == TextUnit::Word) {
        post(doc, ".uno:SelectWord");
    } else {
        post(doc, ".uno:GoToStartOfPara");
        post(doc, ".uno:EndOfParaSel");
        selecting_ = true;
    }
}

void LokDocument::post(lok::Document& doc, const char* command) {
    reports_.commands().posted();
    doc.postUnoCommand(command, nullptr, true);
}

void LokDocument::settle() {
    reports_.commands().waitForAll();
    {
        std::lock_guard lock(engine_.mutex());
        if (!selecting_ || !doc_)
            return;
        // A paragraph selected by a selecting cursor move leaves the cursor
        // selecting: the next selection would be lost. A plain move ends that.
        selecting_ = false;
        post(*doc_, ".uno:GoToStartOfDoc");
    }
    reports_.commands().waitForAll();
}

void LokDocument::selectAll() {
    settle();
    std::lock_guard lock(engine_.mutex());
    selectEverything(liveDocument(), size_);
}

void LokDocument::clearSelection() {
    settle();
    std::lock_guard lock(engine_.mutex());
    liveDocument().resetSelection();
}

SelectedText LokDocument::selectedText(bool withHtml) {
    std::lock_guard lock(engine_.mutex());
    lok::Document& doc = liveDocument();
    SelectedText selected{QString::fromStdString(takeLokString(doc.getTextSelection(kPlainText, nullptr))), {}};
    if (withHtml && !selected.plain.isEmpty())
        selected.html = QString::fromStdString(takeLokString(doc.getTextSelection("text/html", nullptr)));
    return selected;
}

std::vector<std::vector<QRect>> LokDocument::wordRectangles() {
    using std::chrono::milliseconds;
    settle();
    const std::string args = everyWordArguments();
    std::vector<QRect> selection;
    {
        std::lock_guard lock(engine_.mutex());
        lok::Document& doc = liveDocument();
        reports_.placing().begin();
        selection = reports_.lastSelection();
        doc.resetSelection();
        doc.postUnoCommand(".uno:ExecuteSearch", args.c_str(), false);
    }
    std::vector<std::vector<QRect>> words = reports_.placing().waitForWords(milliseconds(5000));
    {
        std::lock_guard lock(engine_.mutex());
        liveDocument().resetSelection();
    }
    reports_.placing().waitUntilCleared(milliseconds(1000));
    // The user's selection, made again from its first character to its last.
    if (!selection.empty()) {
        selectFrom({selection.front().left() + 1, selection.front().center().y()});
        selectTo({selection.back().right() - 1, selection.back().center().y()});
    }
    return words;
}

QByteArray LokDocument::exportPdf() {
    std::lock_guard lock(engine_.mutex());
    // Never the case, as nothing edits the document; if it were, what is
    // printed must be what is shown.
    if (!pdf_.isEmpty() && !modified_)
        return pdf_;
    lok::Document& doc = liveDocument();
    PrivateTempDir dir;
    const std::string path = dir.path() + "/document.pdf";
    if (!doc.saveAs(fileUrl(path).c_str(), "pdf", nullptr))
        fail("Не удалось преобразовать документ в PDF");
    const std::string contents = fileContents(path);
    const QByteArray bytes(contents.data(), static_cast<qsizetype>(contents.size()));
    if (bytes.isEmpty())
        fail("Не удалось преобразовать документ в PDF: пустой результат");
    pdf_ = bytes;
    return pdf_;
}

}  // namespace

std::unique_ptr<Engine> startLokEngine(const std::string& programDir, const std::string& profileDir) {
    LibreOfficeKit* kit = nullptr;
    {
        KeptSignals kept;
        kit = lok_init_2(programDir.c_str(), fileUrl(profileDir).c_str());
    }
    if (!kit || kit->pClass->nSize == 0)
        fail("Не удалось запустить LibreOffice: его библиотека не загрузилась", "lok_init_2 failed in " + programDir);
    return std::make_unique<LokEngine>(kit);
}

}  // namespace wordprocessor
