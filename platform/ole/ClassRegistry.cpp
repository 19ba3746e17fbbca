#include "platform/ole/ClassRegistry.h"

#include "platform/ole/AutomationError.h"

namespace ole {

ClassRegistry& ClassRegistry::instance() {
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::add(const Clsid& clsid, Factory factory) { factories_[clsid] = std::move(factory); }

void ClassRegistry::remove(const Clsid& clsid) { factories_.erase(clsid); }

bool ClassRegistry::contains(const Clsid& clsid) const { return factories_.contains(clsid); }

std::unique_ptr<OleObject> ClassRegistry::create(const Clsid& clsid, std::span<const std::uint8_t> storage) const {
    auto it = factories_.find(clsid);
    // An entry whose factory is empty is as good as absent: calling it would throw
    // std::bad_function_call, which nobody upstream is prepared to catch.
    if (it == factories_.end() || !it->second)
        throw AutomationError(REGDB_E_CLASSNOTREG, "Class not registered: " + clsid.toString());
    return it->second(storage);
}

}  // namespace ole
