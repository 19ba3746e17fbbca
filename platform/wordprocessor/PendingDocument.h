#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QObject>

#include "platform/wordprocessor/engine/Engine.h"
#include "platform/wordprocessor/objects/BusyCursor.h"

class QWidget;

namespace wordprocessor {

class HeldInput;
class Preload;

// A document still loading when the object that shows it is made: the object
// and its view go on without it and take it when it comes, on the user
// interface thread, from the event loop that is running anyway. Meanwhile the
// cursor is busy and the input of the view's window is held, to be carried
// out once the document is there.
class PendingDocument {
public:
    // `arrived` gets the document, or null when loading failed.
    using Arrived = std::function<void(std::shared_ptr<EngineDocument>)>;

    PendingDocument(std::unique_ptr<Preload> loading, Arrived arrived);
    ~PendingDocument();
    PendingDocument(const PendingDocument&) = delete;
    PendingDocument& operator=(const PendingDocument&) = delete;

    bool loading() const { return loading_ != nullptr; }
    // Holds the input of `window` until the document has come.
    void holdInputOf(QWidget* window);
    // For a caller that needs the document now (a script's call): waits for
    // it without an event loop, as a load would, and raises what loading
    // raised. Nothing if it has come already.
    void finishNow();

private:
    // A failure is shown (by the application's handler) when it came on its
    // own, and raised when a caller asked for the document.
    void finish(bool raise);

    std::unique_ptr<Preload> loading_;
    Arrived arrived_;
    std::optional<BusyCursor> busy_;
    std::unique_ptr<HeldInput> held_;
    QObject context_;  // ends the wait for the load with this object
};

}  // namespace wordprocessor
