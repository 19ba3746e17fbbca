#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/errors/ErrorCodes.h"

namespace moravel {

// The one exception type of the program. Every failure carries a numeric code,
// so that tests and callers can tell failures apart without parsing text, and a
// message that is fit to show to the user as it stands (UTF-8). What a library
// or the system said about it (CUPS, qpdf, the engine, strerror) goes in the
// detail: it helps whoever reads the log, but it is no sentence for the user.
class Error : public std::runtime_error {
public:
    Error(std::uint32_t code, const std::string& message, std::string detail = {})
        : std::runtime_error(message), code_(code), detail_(std::move(detail)) {}

    std::uint32_t code() const noexcept { return code_; }
    std::string message() const { return what(); }
    const std::string& detail() const noexcept { return detail_; }

private:
    std::uint32_t code_;
    std::string detail_;
};

}  // namespace moravel
