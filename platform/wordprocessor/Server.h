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
// left behind however the engine was left.
class Server {
public:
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

    // Removes the private folder at once. Safe from any thread, for a process
    // about to end abruptly.
    void removePrivateFiles() const noexcept;

private:
    std::unique_ptr<ole::OleObject> create(std::span<const std::uint8_t> storage);

    std::string privateDir_;
    std::string previousTmpDir_;
    bool hadTmpDir_ = false;
    bool shutDown_ = false;
    bool creating_ = false;  // an object is being made, its window still painting
    std::unique_ptr<Preload> preload_;
};

}  // namespace wordprocessor
