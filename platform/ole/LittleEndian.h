#pragma once

#include <cstdint>
#include <type_traits>

namespace ole {

// The byte order of every binary format the program reads or writes. The
// caller has checked that sizeof(T) bytes are there.
template <class T>
requires std::is_unsigned_v<T> T loadLittleEndian(const std::uint8_t* p) {
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<T>(static_cast<T>(p[i]) << (8 * i));
    return value;
}

template <class T>
requires std::is_unsigned_v<T>
void storeLittleEndian(std::uint8_t* p, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i)
        p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace ole
