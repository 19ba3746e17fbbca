#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace ole {
class OleObject;
}

namespace wordprocessor {

class Preload;

// The class id the word processor serves: {00020906-0000-0000-C000-000000000046}.
inline constexpr const char* kWordDocumentClassId = "{00020906-0000-0000-C000-000000000046}";

// The word processor, as installing an OLE server would make it known: while
// it lives it serves Word 97-2003 documents through ole::ClassRegistry, warms
// its engine up on request, and at the end shuts it down.
//
// One per process, made before any thread is started: it points the process's
// temporary folder (TMPDIR) at a private folder of its own, where the engine
// also keeps its files, and removes that folder at the end, so that nothing is
// left behind however the engine was left: also when a library ends the
// process with exit() while the program runs. The environment is written then
// and never again: once threads run, setenv would race their getenv.
class Server {
public:
    // Makes the private folder in the temporary folder, or, when that cannot
    // be used (missing, read-only, full), in $XDG_RUNTIME_DIR, then in the
    // user's cache. Raises moravel::Error when none of them works.
    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // The server of this process, or null.
    static Server* instance();

    // Registers the server with the class registry (again, after a test put
    // a stand-in in its place); the constructor already did.
    void registerClass();

    // Starts the engine in the background and loads `document` into it ahead
    // of time. Creating an object from the same bytes takes that load over;
    // the container path runs in full either way.
    void warmUp(std::span<const std::uint8_t> document);
    // Drops the document loaded ahead unless an object took it.
    void discardPreload();

    // Discards the preload, closes the engine and removes the private files.
    // Returns false when the engine was still starting or loading and could
    // not be closed: the process must then end without exit handlers
    // (std::_Exit), see Engine::shutdownIfIdle().
    bool shutDown();

    // The private folder; a copy of it is what the last resort of a process
    // about to end abruptly removes (removePrivateFolder), never the server.
    const std::string& privateDir() const { return privateDir_; }
    // Removes a private folder at once. Safe from any thread.
    static void removePrivateFolder(const std::string& folder) noexcept;

private:
    // Loads the document while the caller waits: no event loop runs meanwhile,
    // so that nothing queued (a second Start, a restored window) can come back
    // into the half-made object. When a saved first view of the document can
    // stand in and the load ahead is still under way, the object is made at
    // once instead and takes the document from the event loop later.
    std::unique_ptr<ole::OleObject> create(std::span<const std::uint8_t> storage);
    // An exit handler: while the server still serves, removes its private
    // folder and ends the process at once, with exit()'s status.
    static void endAtExit(int status, void* unused);

    std::string privateDir_;
    bool shutDown_ = false;
    std::unique_ptr<Preload> preload_;
};

}  // namespace wordprocessor
