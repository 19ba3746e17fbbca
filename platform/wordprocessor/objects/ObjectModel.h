#pragma once

#include <memory>

#include "platform/wordprocessor/objects/DispatchObject.h"
#include "platform/wordprocessor/objects/DocumentContext.h"

namespace wordprocessor {

// The automation objects of an embedded document, as far as the program uses
// them: Document.ActiveWindow.ActivePane.View.Zoom, Pane.DisplayRulers, and
// Document.Application. Each keeps its child objects, so that repeated reads
// give the same object.

class WordBasic : public DispatchObject {
public:
    explicit WordBasic(std::shared_ptr<DocumentContext> context);

protected:
    std::shared_ptr<DocumentContext> context_;
};

// The word processor's Application object. Its members are the table built in
// the constructor (ObjectModel.cpp); printing members (PrintOut and the like)
// belong there too, or are added from outside with addMember(). context()
// gives what they need: the engine document, its cached PDF and the alerts
// setting.
class Application : public DispatchObject {
public:
    explicit Application(std::shared_ptr<DocumentContext> context);
    const std::shared_ptr<DocumentContext>& context() const { return context_; }
    std::shared_ptr<WordBasic> wordBasic() const { return wordBasic_; }

private:
    std::shared_ptr<DocumentContext> context_;
    std::shared_ptr<WordBasic> wordBasic_;
};

class Zoom : public DispatchObject {
public:
    explicit Zoom(const std::shared_ptr<DocumentContext>& context);
};

class View : public DispatchObject {
public:
    explicit View(const std::shared_ptr<DocumentContext>& context);
};

class Pane : public DispatchObject {
public:
    explicit Pane(const std::shared_ptr<DocumentContext>& context);
};

class Window : public DispatchObject {
public:
    explicit Window(const std::shared_ptr<DocumentContext>& context);
};

class Document : public DispatchObject {
public:
    Document(const std::shared_ptr<DocumentContext>& context, std::shared_ptr<Application> application);
};

}  // namespace wordprocessor
