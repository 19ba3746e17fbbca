#pragma once

#include <memory>

#include "platform/ole/Clsid.h"
#include "tests/support/RecordingDispatch.h"

namespace testing_support {

inline const char* WordDocumentClass = "{00020906-0000-0000-C000-000000000046}";

// Stands in for the word processor in the class registry while it lives:
// objects it creates record every automation call, and count themselves.
class FakeServer {
public:
    FakeServer();
    ~FakeServer();

    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    int objectsCreated = 0;
    std::size_t lastStorageSize = 0;
    // When set, creating an object fails as a damaged document would.
    bool failToCreate = false;
    // Whether the objects' views take the keyboard focus, as the word
    // processor's view does.
    bool viewTakesFocus = true;
};

}  // namespace testing_support
