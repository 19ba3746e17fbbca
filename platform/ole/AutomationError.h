#pragma once

#include <string>
#include <utility>

#include "platform/errors/Error.h"
#include "platform/ole/Hresult.h"

namespace ole {

// A failure reported by an OLE server or the OLE layer: its HRESULT is the code,
// the server's description is the message.
class AutomationError : public moravel::Error {
public:
    AutomationError(HRESULT hr, const std::string& description, std::string detail = {})
        : moravel::Error(hr, description, std::move(detail)) {}
    HRESULT hresult() const noexcept { return code(); }
};

}  // namespace ole
