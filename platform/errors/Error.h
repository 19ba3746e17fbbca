#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/errors/ErrorCodes.h"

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

}  // namespace moravel
