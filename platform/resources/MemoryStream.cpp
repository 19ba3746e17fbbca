/*
 * Writes into a vector that grows on demand, using the position the base class keeps.
 */
#include "platform/resources/MemoryStream.h"

#include <algorithm>

namespace resources {

void MemoryStream::write(std::span<const std::uint8_t> bytes) {
    const std::size_t pos = position();
    // Growing first lets setPosition below accept the new end.
    if (pos + bytes.size() > bytes_.size())
        bytes_.resize(pos + bytes.size());
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(pos));
    setPosition(pos + bytes.size());
}

}  // namespace resources
