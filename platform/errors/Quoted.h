#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace moravel {

// A value from outside (a page list as typed, a printer name) as a message
// quotes it: in «», and cut with "…" once it is longer than a message box can
// show to be read. A 10 kB page list is a mistake the user needs to recognise,
// not to see whole. Cuts fall between UTF-8 characters, never inside one.
inline constexpr std::size_t QuotedLengthLimit = 60;  // characters

inline std::string quoted(std::string_view value) {
    std::size_t characters = 0;
    std::size_t cut = 0;
    for (; cut < value.size(); ++cut) {
        const bool startsCharacter = (static_cast<unsigned char>(value[cut]) & 0xC0) != 0x80;
        if (startsCharacter && characters++ == QuotedLengthLimit)
            return "«" + std::string(value.substr(0, cut)) + "…»";
    }
    return "«" + std::string(value) + "»";
}

}  // namespace moravel
