#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ole/Hresult.h"
#include "platform/ole/Variant.h"

namespace ole {

struct DispParams {
    std::vector<Variant> positional;
    std::vector<std::pair<DISPID, Variant>> named;
};

// Late-bound automation, as IDispatch offers it: names are resolved to ids,
// then members are invoked by id. Failures raise AutomationError.
class Dispatch {
public:
    virtual ~Dispatch() = default;
    // names[0] is the member; the rest are its named arguments. Unknown names
    // raise AutomationError(DISP_E_UNKNOWNNAME).
    virtual std::vector<DISPID> getIDsOfNames(const std::vector<std::u16string>& names) = 0;
    virtual Variant invoke(DISPID member, std::uint16_t flags, const DispParams& params) = 0;
};

}  // namespace ole
