#include "platform/wordprocessor/Server.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include "platform/ole/AutomationError.h"
#include "platform/ole/ClassRegistry.h"
#include "platform/wordprocessor/objects/BusyCursor.h"
#include "platform/wordprocessor/engine/Engine.h"
#include "platform/wordprocessor/Preload.h"
#include "platform/wordprocessor/WordDocument.h"

namespace wordprocessor {
namespace {

Server* current = nullptr;

// Waits until `done` holds while the windows go on painting; the user's
// input waits meanwhile, as it would for a call that blocks. The wait also
// ends when the application is told to quit, which ends every event loop:
// that raises, so that the caller gives up what it was doing.
void waitUntil(const std::function<bool()>& done) {
    if (done())
        return;
    if (!QCoreApplication::instance()) {
        while (!done())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return;
    }
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(5);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!done())
        throw ole::AutomationError(ole::E_ABORT, "Загрузка документа прервана: программа завершается");
}

}  // namespace

Server::Server() {
    // Made before any thread reads the environment, so that every temporary
    // file of the process, the engine's own included, lands in one private
    // folder.
    std::string pattern = QDir::tempPath().toStdString() + "/moravel-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw ole::AutomationError(ole::E_FAIL,
                                   "Не удалось создать временную папку: " + std::string(std::strerror(errno)));
    privateDir_ = pattern;
    if (const char* tmp = std::getenv("TMPDIR")) {
        hadTmpDir_ = true;
        previousTmpDir_ = tmp;
    }
    setenv("TMPDIR", privateDir_.c_str(), 1);
    current = this;
    registerClass();
}

Server::~Server() {
    shutDown();
    if (current == this)
        current = nullptr;
}

Server* Server::instance() { return current; }

void Server::registerClass() {
    ole::ClassRegistry::instance().add(ole::Clsid::parse(kWordDocumentClassId),
                                       [this](std::span<const std::uint8_t> storage) { return create(storage); });
}

void Server::warmUp(std::span<const std::uint8_t> document) {
    Engine::startInBackground();
    // A Start already under way loads the document itself; a second load
    // would only compete with it.
    if (!creating_)
        preload_ = std::make_unique<Preload>(document);
}

void Server::discardPreload() { preload_.reset(); }

std::unique_ptr<ole::OleObject> Server::create(std::span<const std::uint8_t> storage) {
    // Loading can take a second or more (longer while the engine still
    // starts): the user sees that it is under way.
    BusyCursor busy;
    struct Creating {
        bool& flag;
        explicit Creating(bool& f) : flag(f) { flag = true; }
        ~Creating() { flag = false; }
    } creating(creating_);
    std::shared_ptr<EngineDocument> document;
    if (preload_ && preload_->matches(storage)) {
        const std::unique_ptr<Preload> preload = std::move(preload_);
        waitUntil([&] { return preload->finished(); });
        document = preload->take();
    }
    if (!document) {
        Engine::startInBackground();
        waitUntil([] { return Engine::startFinished(); });
        document = Engine::instance().load(storage);
    }
    return std::make_unique<WordDocument>(std::move(document));
}

bool Server::shutDown() {
    if (shutDown_)
        return true;
    shutDown_ = true;
    discardPreload();
    const bool closed = Engine::shutdownIfIdle();
    if (closed) {
        // The engine is gone; nothing of it may look for the private folder.
        if (hadTmpDir_)
            setenv("TMPDIR", previousTmpDir_.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    removePrivateFiles();
    ole::ClassRegistry::instance().remove(ole::Clsid::parse(kWordDocumentClassId));
    return closed;
}

void Server::removePrivateFiles() const noexcept {
    // An engine that could not be stopped may still be writing there. Moved
    // away first, the folder takes no new files: they are made by path.
    const std::string removing = privateDir_ + ".removing";
    std::error_code ignored;
    std::filesystem::rename(privateDir_, removing, ignored);
    std::filesystem::remove_all(removing, ignored);
    std::filesystem::remove_all(privateDir_, ignored);
}

}  // namespace wordprocessor
