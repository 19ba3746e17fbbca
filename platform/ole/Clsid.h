#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ole {

// A class id in its on-disk form (the GUID's little-endian fields, as a
// compound file stores it).
struct Clsid {
    std::array<std::uint8_t, 16> bytes{};

    // "{00020906-0000-0000-C000-000000000046}"; raises moravel::Error on bad text.
    static Clsid parse(std::string_view text);
    std::string toString() const;
    bool isNull() const;
    // NOLINTNEXTLINE(modernize-use-nullptr): the check takes the 0 a defaulted <=> compares with for a pointer
    auto operator<=>(const Clsid&) const = default;
};

}  // namespace ole
