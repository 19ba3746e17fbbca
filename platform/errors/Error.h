#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace moravel {

// The one exception type of the program. Every failure carries a numeric code,
// so that tests and callers can tell failures apart without parsing text, and a
// message that is fit to show to the user as it stands (UTF-8).
class Error : public std::runtime_error {
public:
    Error(std::uint32_t code, const std::string& message) : std::runtime_error(message), code_(code) {}

    std::uint32_t code() const noexcept { return code_; }
    std::string message() const { return what(); }

private:
    std::uint32_t code_;
};

// Codes of the program's own failures; OLE failures use their HRESULT instead.
namespace errc {
inline constexpr std::uint32_t InvalidOperation = 0x0001;  // e.g. focusing a hidden control
inline constexpr std::uint32_t FormResource = 0x0002;      // a form resource is missing or broken
inline constexpr std::uint32_t Binding = 0x0003;           // an event names a handler that does not exist
inline constexpr std::uint32_t Resource = 0x0004;          // a module resource cannot be read
inline constexpr std::uint32_t Stream = 0x0005;            // a stream read or seek out of range
}  // namespace errc

}  // namespace moravel
