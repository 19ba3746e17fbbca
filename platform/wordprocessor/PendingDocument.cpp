/*
 * Holds a Preload until its document is ready, then hands the document to arrived exactly once:
 * when the load's future finishes, watched for as long as context_ lives, or when finishNow forces
 * it. finish ends the busy cursor, calls arrived with the document or null, and then releases or
 * discards the held input.
 */
#include "platform/wordprocessor/PendingDocument.h"

#include "platform/errors/LateFailure.h"
#include "platform/log/Log.h"
#include "platform/wordprocessor/Preload.h"
#include "platform/wordprocessor/view/HeldInput.h"

namespace wordprocessor {

PendingDocument::PendingDocument(std::unique_ptr<Preload> loading, Arrived arrived)
    : loading_(std::move(loading)), arrived_(std::move(arrived)) {
    busy_.emplace();
    loading_->whenFinished(&context_, [this] { finish(false); });
}

PendingDocument::~PendingDocument() = default;

void PendingDocument::holdInputOf(QWidget* window) {
    if (loading_ && window)
        held_ = std::make_unique<HeldInput>(window);
}

void PendingDocument::finishNow() { finish(true); }

void PendingDocument::finish(bool raise) {
    if (!loading_)
        return;
    // Emptying loading_ first makes any later or re-entrant call return at once. The Preload is
    // destroyed as this call returns.
    const std::unique_ptr<Preload> loading = std::move(loading_);
    std::shared_ptr<EngineDocument> document;
    std::exception_ptr error;
    try {
        document = loading->take();
    } catch (...) {
        error = std::current_exception();
    }
    busy_.reset();
    const std::unique_ptr<HeldInput> held = std::move(held_);
    arrived_(document);
    if (!error) {
        // Last: what the user did meanwhile may end with this object.
        if (held)
            held->release();
        return;
    }
    // What the user did was meant for a document that is not there.
    if (held)
        held->discard();
    if (raise)
        std::rethrow_exception(error);
    // When no handler shows the failure, it is only logged.
    if (!moravel::reportLateFailure(error))
        qCWarning(moravelOle) << "the document could not be loaded, and nobody shows failures";
}

}  // namespace wordprocessor
