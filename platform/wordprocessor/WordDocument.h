#pragma once

#include <memory>

#include <QByteArray>

#include "platform/ole/OleObject.h"
#include "platform/wordprocessor/objects/DocumentContext.h"
#include "platform/wordprocessor/objects/ObjectModel.h"

namespace wordprocessor {

class PendingDocument;
class Preload;

// An embedded Word document: its automation object model and its in-place
// view. Scripts may set view options before the view exists; the view starts
// with them.
//
// With the digest of the document's bytes the view saves its first view, and
// shows the saved one while it waits for a document still loading. The input
// of the view's window waits with it; a script's print waits for the load.
class WordDocument : public ole::OleObject {
public:
    explicit WordDocument(std::shared_ptr<EngineDocument> document, QByteArray digest = {});
    WordDocument(std::unique_ptr<Preload> loading, QByteArray digest);
    ~WordDocument() override;

    std::shared_ptr<ole::Dispatch> document() override { return document_; }
    // A PageView filling `site`. A second call makes a new view, which from
    // then on is the one the object model acts on.
    QWidget* createView(QWidget* site) override;

    // The view last created, while its site exists.
    PageView* view() const { return context_->view; }
    std::shared_ptr<Application> application() const { return application_; }
    // The engine's document; a caller asking while it still loads waits for
    // it (without an event loop) and gets what loading raised.
    EngineDocument& engineDocument() const;

private:
    WordDocument(std::shared_ptr<EngineDocument> document, std::unique_ptr<Preload> loading, QByteArray digest);

    std::shared_ptr<DocumentContext> context_;
    std::shared_ptr<Application> application_;
    std::shared_ptr<Document> document_;
    QByteArray digest_;
    std::shared_ptr<PendingDocument> pending_;  // while the document loads
};

}  // namespace wordprocessor
