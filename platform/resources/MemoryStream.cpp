#include "platform/resources/MemoryStream.h"

#include <algorithm>

#include "platform/errors/Error.h"

namespace resources {

void MemoryStream::setPosition(std::size_t pos) {
    if (pos > bytes_.size())
        throw moravel::Error(moravel::errc::Stream, "Stream position out of range");
    pos_ = pos;
}

std::size_t MemoryStream::read(std::span<std::uint8_t> buffer) {
    const std::size_t n = std::min(buffer.size(), bytes_.size() - pos_);
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), n, buffer.begin());
    pos_ += n;
    return n;
}

void MemoryStream::write(std::span<const std::uint8_t> bytes) {
    if (pos_ + bytes.size() > bytes_.size())
        bytes_.resize(pos_ + bytes.size());
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(pos_));
    pos_ += bytes.size();
}

}  // namespace resources
