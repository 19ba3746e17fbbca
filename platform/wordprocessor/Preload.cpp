#include "platform/wordprocessor/Preload.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include <QCryptographicHash>

namespace wordprocessor {
namespace {

QByteArray digestOf(std::span<const std::uint8_t> bytes) {
    return QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
        QCryptographicHash::Sha256);
}

}  // namespace

// Shared with the loading thread, which may outlive the Preload.
struct Preload::State {
    mutable std::mutex mutex;
    mutable std::condition_variable done;
    bool finished = false;
    bool taken = false;
    std::shared_ptr<EngineDocument> document;
    std::exception_ptr error;
    std::thread thread;
};

Preload::Preload(std::span<const std::uint8_t> bytes) : state_(std::make_shared<State>()), digest_(digestOf(bytes)) {
    std::lock_guard lock(state_->mutex);
    state_->thread = std::thread([state = state_, copy = std::vector<std::uint8_t>(bytes.begin(), bytes.end())] {
        std::shared_ptr<EngineDocument> document;
        std::exception_ptr error;
        try {
            document = Engine::instance().load(copy);
        } catch (...) {
            error = std::current_exception();
        }
        std::lock_guard lock(state->mutex);
        state->document = std::move(document);
        state->error = error;
        state->finished = true;
        state->done.notify_all();
    });
}

Preload::~Preload() {
    std::unique_lock lock(state_->mutex);
    std::thread thread = std::move(state_->thread);
    if (state_->finished) {
        std::shared_ptr<EngineDocument> document = std::move(state_->document);
        lock.unlock();
        thread.join();  // it has only to return
        return;         // the document closes here, on the owner's thread
    }
    // Quit must not wait for a load; the thread ends on its own, and the
    // process may end first.
    thread.detach();
}

bool Preload::matches(std::span<const std::uint8_t> bytes) const { return digestOf(bytes) == digest_; }

bool Preload::finished() const {
    std::lock_guard lock(state_->mutex);
    return state_->finished;
}

void Preload::wait() const {
    std::unique_lock lock(state_->mutex);
    state_->done.wait(lock, [&] { return state_->finished; });
}

std::shared_ptr<EngineDocument> Preload::take() {
    wait();
    std::lock_guard lock(state_->mutex);
    if (state_->taken)
        return nullptr;
    state_->taken = true;
    if (state_->error)
        std::rethrow_exception(state_->error);
    return std::move(state_->document);
}

}  // namespace wordprocessor
