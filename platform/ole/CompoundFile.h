#pragma once

#include <cstdint>
#include <span>

#include "platform/ole/Clsid.h"

namespace ole {

// Reads what the container needs of an OLE compound file (structured
// storage): it validates the header, the sector allocation tables and the
// directory, and gives the root storage's class id. It never reads outside the
// given bytes and raises AutomationError with an STG_E_* code on a damaged or
// foreign file, including loops in sector chains or in the directory tree.
class CompoundFile {
public:
    explicit CompoundFile(std::span<const std::uint8_t> bytes);
    const Clsid& rootClassId() const { return rootClsid_; }

private:
    Clsid rootClsid_;
};

}  // namespace ole
