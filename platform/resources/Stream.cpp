/*
 * Builds exact reads and whole-stream copies on the virtual read, write and setPosition.
 */
#include "platform/resources/Stream.h"

#include <array>

#include "platform/errors/Error.h"

namespace resources {

void Stream::readExactly(std::span<std::uint8_t> buffer) {
    if (read(buffer) != buffer.size())
        throw moravel::Error(moravel::errc::Stream, "Stream read error");
}

void Stream::copyFrom(Stream& source) {
    source.setPosition(0);
    // Copies in 64 KiB chunks until read returns 0, leaving the source positioned at its end.
    std::array<std::uint8_t, std::size_t{64} * 1024> chunk;
    for (std::size_t n; (n = source.read(chunk)) != 0;)
        write(std::span(chunk).first(n));
}

}  // namespace resources
