#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <thread>

#include <QByteArray>
#include <QFuture>
#include <QObject>

#include "platform/wordprocessor/engine/Engine.h"

namespace wordprocessor {

// A document loaded ahead of need, on a thread of its own, so that showing it
// later costs no load. It is known by a digest of its bytes: only the same
// bytes take it over.
class Preload {
public:
    // Starts loading a copy of `bytes` as soon as the engine has started.
    explicit Preload(std::span<const std::uint8_t> bytes);
    // Discards the document. One still loading cannot be stopped; it is
    // dropped by its thread once loaded.
    ~Preload();
    Preload(const Preload&) = delete;
    Preload& operator=(const Preload&) = delete;

    bool matches(std::span<const std::uint8_t> bytes) const;
    // documentDigest() of the bytes.
    const QByteArray& digest() const { return digest_; }
    // Whether loading has ended, in success or failure.
    bool finished() const { return taken_ || loaded_.isFinished(); }
    // Calls `then` on `context`'s thread once loading has ended (at once, by
    // the event loop, if it has already), unless `context` is gone by then.
    void whenFinished(QObject* context, std::function<void()> then);
    // The document, once loaded (waiting for it without an event loop);
    // raises what loading raised. A document is taken once; afterwards this
    // returns null.
    std::shared_ptr<EngineDocument> take();

private:
    QFuture<std::shared_ptr<EngineDocument>> loaded_;
    std::thread thread_;
    QByteArray digest_;
    bool taken_ = false;
};

}  // namespace wordprocessor
