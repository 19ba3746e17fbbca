#include "platform/wordprocessor/Preload.h"

#include <exception>
#include <optional>
#include <vector>

#include <QFutureWatcher>
#include <QPromise>

#include "platform/wordprocessor/view/SavedView.h"

namespace wordprocessor {

Preload::Preload(std::span<const std::uint8_t> bytes) : digest_(documentDigest(bytes)) {
    QPromise<std::shared_ptr<EngineDocument>> promise;
    loaded_ = promise.future();
    promise.start();
    // The thread owns the promise and a copy of the bytes: it may outlive the
    // Preload, which does not wait for a load at Quit. It counts as a load in
    // flight until it has let go of the promise, and with it of a document
    // nobody took: until then the engine stays open, and a Quit meanwhile
    // ends the process without tearing Qt down under it.
    thread_ = std::thread(
        [promise = std::move(promise), copy = std::vector<std::uint8_t>(bytes.begin(), bytes.end())]() mutable {
            std::optional<Engine::LoadInFlight> inFlight;
            try {
                inFlight.emplace();
            } catch (...) {
                promise.setException(std::current_exception());
                promise.finish();
                return;
            }
            QPromise<std::shared_ptr<EngineDocument>> held = std::move(promise);
            try {
                held.addResult(Engine::loadDocument(copy));
            } catch (...) {
                held.setException(std::current_exception());
            }
            held.finish();
        });
}

Preload::~Preload() {
    if (taken_ || loaded_.isFinished()) {
        thread_.join();  // it has only to return
        return;          // an untaken document closes here, on the owner's thread, with loaded_
    }
    // Quit must not wait for a load; the thread ends on its own, and the
    // process may end first.
    thread_.detach();
}

bool Preload::matches(std::span<const std::uint8_t> bytes) const { return documentDigest(bytes) == digest_; }

void Preload::whenFinished(QObject* context, std::function<void()> then) {
    // The watcher only watches: the document stays in the future for take().
    auto* watcher = new QFutureWatcher<std::shared_ptr<EngineDocument>>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, then = std::move(then)] {
        watcher->deleteLater();
        then();
    });
    watcher->setFuture(loaded_);
}

std::shared_ptr<EngineDocument> Preload::take() {
    if (taken_)
        return nullptr;
    taken_ = true;
    loaded_.waitForFinished();
    // Moved out, so that the document goes with whoever takes it.
    return loaded_.takeResult();
}

}  // namespace wordprocessor
