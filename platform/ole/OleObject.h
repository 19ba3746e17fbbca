#pragma once

#include <memory>

#include "platform/ole/Dispatch.h"

class QWidget;

namespace ole {

// An embedded object, created by the server registered for its class.
class OleObject {
public:
    virtual ~OleObject() = default;
    // The document's automation object.
    virtual std::shared_ptr<Dispatch> document() = 0;
    // Shows the object in place: returns the view to be placed in `site`,
    // owned by `site` alone (its Qt parent); the object never deletes it.
    virtual QWidget* createView(QWidget* site) = 0;
};

}  // namespace ole
