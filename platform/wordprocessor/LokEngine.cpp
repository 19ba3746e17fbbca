// The only file that talks to LibreOfficeKit. Everything the rest of the
// program knows about the engine goes through Engine.h.

#define LOK_USE_UNSTABLE_API
#include <LibreOfficeKit/LibreOfficeKitInit.h>
#include <LibreOfficeKit/LibreOfficeKit.hxx>

#include "platform/wordprocessor/Engine.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include <QDir>
#include <QUrl>

#include "platform/errors/Error.h"
#include "platform/ole/AutomationError.h"

namespace wordprocessor {

namespace {

constexpr const char* kProgramDir = "/usr/lib/libreoffice/program";

// Text boundaries, table grid lines and spelling squiggles are editing aids;
// the program shows documents as they print.
constexpr const char* kRenderingOptions = R"({
    ".uno:HideWhitespace": {"type": "boolean", "value": "false"},
    ".uno:ShowBorderShadow": {"type": "boolean", "value": "false"},
    ".uno:SpellOnline": {"type": "boolean", "value": "false"}
})";

struct ViewToggle {
    const char* command;
    const char* args;
};
// Toggles given an explicit value, so that the result does not depend on the
// state the profile remembers.
constexpr std::array<ViewToggle, 3> kViewToggles{{
    {".uno:ViewBounds", R"({"ViewBounds": {"type": "boolean", "value": "false"}})"},
    {".uno:TableBoundaries", R"({"TableBoundaries": {"type": "boolean", "value": "false"}})"},
    {".uno:SpellOnline", R"({"SpellOnline": {"type": "boolean", "value": "false"}})"},
}};

[[noreturn]] void fail(const std::string& message) { throw ole::AutomationError(ole::E_FAIL, message); }

std::string takeLokString(char* text) {
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

// A private folder under the system temp folder, removed with everything in it
// when the holder goes out of scope.
class PrivateTempDir {
public:
    PrivateTempDir() {
        std::string pattern = QDir::tempPath().toStdString() + "/moravel-XXXXXX";
        if (!mkdtemp(pattern.data()))  // mkdtemp creates it 0700
            fail("Не удалось создать временную папку: " + std::string(std::strerror(errno)));
        path_ = pattern;
    }
    ~PrivateTempDir() { remove(); }
    PrivateTempDir(const PrivateTempDir&) = delete;
    PrivateTempDir& operator=(const PrivateTempDir&) = delete;

    const std::string& path() const { return path_; }
    void remove() {
        if (path_.empty())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        path_.clear();
    }

private:
    std::string path_;
};

// An open file descriptor, closed when the holder goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

void writePrivateFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (file.get() < 0)
        fail("Не удалось записать временный файл: " + std::string(std::strerror(errno)));
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(file.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail("Не удалось записать временный файл: " + std::string(std::strerror(errno)));
        done += static_cast<std::size_t>(n);
    }
}

std::string fileUrl(const std::string& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path)).toEncoded().toStdString();
}

// "x, y, w, h; x, y, w, h"
std::vector<QRect> parseRectangles(const std::string& text) {
    std::vector<QRect> rects;
    for (const QString& part : QString::fromStdString(text).split(u';', Qt::SkipEmptyParts)) {
        const QStringList numbers = part.split(u',');
        if (numbers.size() != 4)
            continue;
        std::array<int, 4> v{};
        bool ok = true;
        for (int i = 0; i < 4 && ok; ++i)
            v[i] = numbers[i].trimmed().toInt(&ok);
        if (ok)
            rects.emplace_back(v[0], v[1], v[2], v[3]);
    }
    return rects;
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
    QImage renderRegion(const QRect& twips, const QSize& pixels) override;
    QByteArray exportPdf() override;

    // Called by the engine at shutdown with its lock held.
    void closeLocked() { doc_.reset(); }

private:
    lok::Document& liveDocument() const;

    LokEngine& engine_;
    std::unique_ptr<lok::Document> doc_;
    std::vector<QRect> pages_;
    QSize size_;
    QByteArray pdf_;
};

class LokEngine : public Engine {
public:
    explicit LokEngine(LibreOfficeKit* kit) : office_(std::make_unique<lok::Office>(kit)) {}

    std::unique_ptr<EngineDocument> load(std::span<const std::uint8_t> bytes) override {
        // The engine would open anything, a stray text file as a text
        // document; a Word 97-2003 document is always a compound file.
        static constexpr std::array<std::uint8_t, 8> kCompoundFileSignature{0xD0, 0xCF, 0x11, 0xE0,
                                                                            0xA1, 0xB1, 0x1A, 0xE1};
        if (bytes.size() < kCompoundFileSignature.size() ||
            !std::equal(kCompoundFileSignature.begin(), kCompoundFileSignature.end(), bytes.begin()))
            fail("Не удалось открыть документ: это не документ Word 97-2003");

        PrivateTempDir dir;
        const std::string path = dir.path() + "/document.doc";
        writePrivateFile(path, bytes);
        std::lock_guard lock(mutex_);
        lastLoadPath_ = path;
        if (closed_)
            fail("Не удалось открыть документ: LibreOffice уже закрыт");
        // Batch mode: the engine has no screen, so it must never wait for the
        // answer to a dialog of its own (passwords, repairs).
        std::unique_ptr<lok::Document> doc(office_->documentLoad(fileUrl(path).c_str(), "Batch=true"));
        // The engine has read what it needs; the copy must not outlive that.
        dir.remove();
        if (!doc) {
            std::string reason = takeLokString(office_->getError());
            fail("Не удалось открыть документ: " + (reason.empty() ? std::string("неизвестная ошибка") : reason));
        }
        if (doc->getDocumentType() != LOK_DOCTYPE_TEXT)
            fail("Не удалось открыть документ: это не текстовый документ");
        // No callback is registered: callbacks arrive on the engine's own
        // thread, possibly while a caller holds mutex_, and the view options
        // are set with explicit values, so there is no state to wait for.
        doc->initializeForRendering(kRenderingOptions);
        for (const ViewToggle& toggle : kViewToggles)
            doc->postUnoCommand(toggle.command, toggle.args, false);
        auto result = std::make_unique<LokDocument>(*this, std::move(doc));
        documents_.insert(result.get());
        return result;
    }

    std::string versionInfo() override {
        std::lock_guard lock(mutex_);
        if (closed_)
            return {};
        return takeLokString(office_->getVersionInfo());
    }

    std::string lastLoadPath() const override {
        std::lock_guard lock(mutex_);
        return lastLoadPath_;
    }

    // Closes every document still open, then the office itself.
    void close() {
        std::lock_guard lock(mutex_);
        if (closed_)
            return;
        for (LokDocument* doc : documents_)
            doc->closeLocked();
        documents_.clear();
        closed_ = true;
        // Destroying the office stops the engine's own main-loop thread, so
        // that the process can run its exit handlers without it.
        office_.reset();
    }

    void forget(LokDocument* doc) { documents_.erase(doc); }

    std::mutex& mutex() const { return mutex_; }

private:
    // Destroyed only by close(): an office destroyed during static
    // destruction, after the libraries it uses are gone, would crash.
    std::unique_ptr<lok::Office> office_;
    mutable std::mutex mutex_;  // LibreOfficeKit calls must not overlap
    bool closed_ = false;
    std::set<LokDocument*> documents_;
    std::string lastLoadPath_;
};

// Runs with the engine's lock held, inside load().
LokDocument::LokDocument(LokEngine& engine, std::unique_ptr<lok::Document> doc)
    : engine_(engine), doc_(std::move(doc)) {
    long width = 0, height = 0;
    doc_->getDocumentSize(&width, &height);
    size_ = QSize(static_cast<int>(width), static_cast<int>(height));
    pages_ = parseRectangles(takeLokString(doc_->getPartPageRectangles()));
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

QImage LokDocument::renderRegion(const QRect& twips, const QSize& pixels) {
    if (pixels.isEmpty() || twips.isEmpty())
        return {};
    std::lock_guard lock(engine_.mutex());
    lok::Document& doc = liveDocument();
    const QImage::Format format = doc.getTileMode() == LOK_TILEMODE_BGRA ? QImage::Format_ARGB32_Premultiplied
                                                                         : QImage::Format_RGBA8888_Premultiplied;
    QImage image(pixels, format);
    if (image.isNull())
        throw moravel::Error(moravel::errc::InvalidOperation, "Недостаточно памяти для изображения страницы");
    // The engine writes rows packed; QImage rows of 32-bit pixels are packed too.
    doc.paintTile(image.bits(), pixels.width(), pixels.height(), twips.x(), twips.y(), twips.width(), twips.height());
    return image;
}

QByteArray LokDocument::exportPdf() {
    std::lock_guard lock(engine_.mutex());
    if (!pdf_.isEmpty())
        return pdf_;
    lok::Document& doc = liveDocument();
    PrivateTempDir dir;
    const std::string path = dir.path() + "/document.pdf";
    if (!doc.saveAs(fileUrl(path).c_str(), "pdf", nullptr))
        fail("Не удалось преобразовать документ в PDF");
    std::ifstream in(path, std::ios::binary);
    QByteArray bytes;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        bytes.append(buffer, static_cast<qsizetype>(in.gcount()));
    if (bytes.isEmpty())
        fail("Не удалось преобразовать документ в PDF: пустой результат");
    pdf_ = bytes;
    return pdf_;
}

// The start-up state shared by startInBackground(), instance() and shutdown().
// Never destroyed: shutdown() (or the exit hook) ends the engine before the
// process tears down its statics.
struct Startup {
    std::mutex mutex;
    std::condition_variable ready;
    std::thread thread;
    bool requested = false;
    bool done = false;
    bool closed = false;
    std::unique_ptr<LokEngine> engine;
    std::string error;
    double milliseconds = 0;
};

Startup& startup() {
    static Startup* state = new Startup;
    return *state;
}

// The engine takes over the termination signals; the program keeps its own
// (or the default) handling of them, so that Ctrl+C and logout end it as before.
constexpr std::array<int, 3> kKeptSignals{SIGINT, SIGTERM, SIGHUP};

std::unique_ptr<LokEngine> startEngine() {
    checkInstallation(kProgramDir);

    const std::string profile = profileDirectory();
    std::error_code ec;
    std::filesystem::create_directories(profile, ec);
    if (ec)
        fail("Не удалось запустить LibreOffice: не удалось создать профиль " + profile + ": " + ec.message());
    ::chmod(profile.c_str(), 0700);

    std::array<struct sigaction, kKeptSignals.size()> saved{};
    for (std::size_t i = 0; i < kKeptSignals.size(); ++i)
        sigaction(kKeptSignals[i], nullptr, &saved[i]);

    LibreOfficeKit* kit = lok_init_2(kProgramDir, fileUrl(profile).c_str());

    for (std::size_t i = 0; i < kKeptSignals.size(); ++i)
        sigaction(kKeptSignals[i], &saved[i], nullptr);

    if (!kit || kit->pClass->nSize == 0)
        fail(std::string("Не удалось запустить LibreOffice: библиотека из ") + kProgramDir + " не загрузилась");
    return std::make_unique<LokEngine>(kit);
}

void runStart() {
    Startup& s = startup();
    const auto begin = std::chrono::steady_clock::now();
    std::unique_ptr<LokEngine> engine;
    std::string error;
    try {
        engine = startEngine();
    } catch (const std::exception& e) {
        error = e.what();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    std::lock_guard lock(s.mutex);
    s.engine = std::move(engine);
    s.error = std::move(error);
    s.milliseconds = ms;
    s.done = true;
    s.ready.notify_all();
}

}  // namespace

void checkInstallation(const std::string& programDir) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(programDir) / "libmergedlo.so", ec) &&
        !std::filesystem::is_regular_file(std::filesystem::path(programDir) / "libsofficeapp.so", ec))
        fail("Не удалось запустить LibreOffice: не найден " + programDir);
}

std::string profileDirectory() {
    std::string cache;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        cache = xdg;
    else
        cache = QDir::homePath().toStdString() + "/.cache";
    return cache + "/moravel/lok-profile";
}

void Engine::startInBackground() {
    Startup& s = startup();
    std::lock_guard lock(s.mutex);
    if (s.requested || s.closed)
        return;
    s.requested = true;
    s.thread = std::thread(runStart);
    // Also on the exit path of a program that forgot shutdown(): exit() must
    // not tear down statics while the engine's threads still run.
    std::atexit([] { Engine::shutdown(); });
}

Engine& Engine::instance() {
    startInBackground();
    Startup& s = startup();
    std::unique_lock lock(s.mutex);
    s.ready.wait(lock, [&] { return s.done || s.closed; });
    if (s.closed)
        fail("LibreOffice уже завершил работу");
    if (!s.engine)
        fail(s.error);
    return *s.engine;
}

void Engine::shutdown() {
    Startup& s = startup();
    std::unique_lock lock(s.mutex);
    if (s.closed)
        return;
    s.closed = true;
    std::thread starter = std::move(s.thread);
    lock.unlock();
    s.ready.notify_all();
    if (starter.joinable())
        starter.join();  // a start in progress cannot be cancelled, only awaited
    lock.lock();
    std::unique_ptr<LokEngine> engine = std::move(s.engine);
    lock.unlock();
    if (engine)
        engine->close();
    // The engine object stays: a document that outlived shutdown still refers
    // to it and must find it closed rather than freed.
    engine.release();
}

double Engine::startMilliseconds() {
    Startup& s = startup();
    std::lock_guard lock(s.mutex);
    return s.milliseconds;
}

}  // namespace wordprocessor
