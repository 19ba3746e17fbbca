#include "platform/wordprocessor/Server.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/log/Log.h"
#include "platform/ole/ClassRegistry.h"
#include "platform/wordprocessor/Preload.h"
#include "platform/wordprocessor/PrivateFolder.h"
#include "platform/wordprocessor/WordDocument.h"
#include "platform/wordprocessor/engine/Engine.h"
#include "platform/wordprocessor/engine/EngineChatter.h"
#include "platform/wordprocessor/objects/BusyCursor.h"
#include "platform/wordprocessor/view/SavedView.h"

namespace wordprocessor {
namespace {

Server* current = nullptr;

}  // namespace

Server::Server() : privateDir_(makePrivateFolder()) {
    // Made before any thread reads the environment, so that every temporary
    // file of the process, the engine's own included, lands in one private
    // folder.
    setenv("TMPDIR", privateDir_.c_str(), 1);
    routeEngineChatterToLog();
    current = this;
    registerClass();
    // Registered after the engine's exit handler, so that it runs first.
    Engine::shutDownAtExit();
    static const bool registered = on_exit(&Server::endAtExit, nullptr) == 0;
    (void)registered;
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
    preload_ = std::make_unique<Preload>(document);
}

void Server::discardPreload() { preload_.reset(); }

std::unique_ptr<ole::OleObject> Server::create(std::span<const std::uint8_t> storage) {
    const QByteArray digest = documentDigest(storage);
    // A saved first view of this document can stand in while it loads: the
    // object is made at once and takes the document when it comes.
    if (preload_ && preload_->digest() == digest && !preload_->finished() &&
        SavedViews::inPrivateCache().holdsAny(digest))
        return std::make_unique<WordDocument>(std::move(preload_), digest);
    // Loading can take a second or more (longer while the engine still
    // starts): the user sees that it is under way.
    BusyCursor busy;
    std::shared_ptr<EngineDocument> document;
    if (preload_ && preload_->digest() == digest) {
        const std::unique_ptr<Preload> preload = std::move(preload_);
        document = preload->take();
    }
    if (!document)
        document = Engine::loadDocument(storage);
    return std::make_unique<WordDocument>(std::move(document), digest);
}

bool Server::shutDown() {
    if (shutDown_)
        return true;
    shutDown_ = true;
    discardPreload();
    // TMPDIR keeps pointing at the removed folder: the process is ending, and
    // a preload thread still loading may read the environment.
    const bool closed = Engine::shutdownIfIdle();
    removePrivateFolder(privateDir_);
    ole::ClassRegistry::instance().remove(ole::Clsid::parse(kWordDocumentClassId));
    return closed;
}

void Server::endAtExit(int status, void* /*unused*/) {
    const Server* server = current;
    if (!server || server->shutDown_)
        return;
    // exit() from inside the running program: Xlib ends the process so when
    // the display goes away. The engine cannot be closed now: the office's
    // libraries were loaded after this handler was registered, so exit() has
    // torn down their statics already, and closing a document would throw.
    // What the program's own end would leave clean is cleaned, and the process
    // ends before anything else runs into the office.
    qCWarning(moravelEngine).noquote()
        << QStringLiteral("exit(%1) before the program ended in order: the engine is left, its private files removed")
               .arg(status);
    removePrivateFolder(server->privateDir_);
    std::fflush(nullptr);
    std::_Exit(status);
}

void Server::removePrivateFolder(const std::string& folder) noexcept {
    if (folder.empty())
        return;
    // An engine that could not be stopped may still be writing there. Moved
    // away first, the folder takes no new files: they are made by path.
    const std::string removing = folder + ".removing";
    std::error_code ignored;
    std::filesystem::rename(folder, removing, ignored);
    std::filesystem::remove_all(removing, ignored);
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace wordprocessor
