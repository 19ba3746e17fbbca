#pragma once

#include <memory>

#include "platform/ole/OleObject.h"
#include "platform/wordprocessor/objects/DocumentContext.h"
#include "platform/wordprocessor/objects/ObjectModel.h"

namespace wordprocessor {

// An embedded Word document: its automation object model and its in-place
// view. Scripts may set view options before the view exists; the view starts
// with them.
class WordDocument : public ole::OleObject {
public:
    explicit WordDocument(std::shared_ptr<EngineDocument> document);
    ~WordDocument() override;

    std::shared_ptr<ole::Dispatch> document() override { return document_; }
    // A PageView filling `site`. A second call makes a new view, which from
    // then on is the one the object model acts on.
    QWidget* createView(QWidget* site) override;

    // The view last created, while its site exists.
    PageView* view() const { return context_->view; }
    std::shared_ptr<Application> application() const { return application_; }
    EngineDocument& engineDocument() const { return *context_->engineDocument; }

private:
    std::shared_ptr<DocumentContext> context_;
    std::shared_ptr<Application> application_;
    std::shared_ptr<Document> document_;
};

}  // namespace wordprocessor
