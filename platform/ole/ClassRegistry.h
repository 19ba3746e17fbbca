#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>

#include "platform/ole/Clsid.h"
#include "platform/ole/OleObject.h"

namespace ole {

// Maps a class id to the server that creates objects of that class, as the
// system's class registry does for installed OLE servers.
class ClassRegistry {
public:
    // Builds an object from the bytes of its compound-file storage.
    using Factory = std::function<std::unique_ptr<OleObject>(std::span<const std::uint8_t> storage)>;

    static ClassRegistry& instance();

    void add(const Clsid& clsid, Factory factory);  // replaces an earlier entry
    void remove(const Clsid& clsid);
    bool contains(const Clsid& clsid) const;
    // Raises AutomationError(REGDB_E_CLASSNOTREG) naming the class when unknown.
    std::unique_ptr<OleObject> create(const Clsid& clsid, std::span<const std::uint8_t> storage) const;

private:
    std::map<Clsid, Factory> factories_;
};

}  // namespace ole
