/*
 * Positions and reads over the span that bytes() returns, so a derived class supplies only where
 * the bytes live.
 */
#include "platform/resources/BufferStream.h"

#include <algorithm>

#include "platform/errors/Error.h"

namespace resources {

void BufferStream::setPosition(std::size_t pos) {
    if (pos > size())
        throw moravel::Error(moravel::errc::Stream, "Stream position out of range");
    pos_ = pos;
}

std::size_t BufferStream::read(std::span<std::uint8_t> buffer) {
    const std::span<const std::uint8_t> all = bytes();
    // setPosition keeps pos_ at most size(), so at the end n is 0 and read returns 0.
    const std::size_t n = std::min(buffer.size(), all.size() - pos_);
    std::copy_n(all.begin() + static_cast<std::ptrdiff_t>(pos_), n, buffer.begin());
    pos_ += n;
    return n;
}

}  // namespace resources
