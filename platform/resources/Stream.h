#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace resources {

// A positioned byte stream, as the form framework's streams are: reads and
// writes start at the position and move it on.
class Stream {
public:
    virtual ~Stream() = default;
    virtual std::size_t size() const = 0;
    virtual std::size_t position() const = 0;
    // Raises moravel::Error(errc::Stream) past the end.
    virtual void setPosition(std::size_t pos) = 0;
    // Reads up to buffer.size() bytes; returns how many were read.
    virtual std::size_t read(std::span<std::uint8_t> buffer) = 0;
    // Raises moravel::Error(errc::Stream) on a read-only stream.
    virtual void write(std::span<const std::uint8_t> bytes) = 0;

    // Reads exactly buffer.size() bytes or raises moravel::Error(errc::Stream).
    void readExactly(std::span<std::uint8_t> buffer);
    // Copies the whole of `source` (from its start) to this stream's position.
    void copyFrom(Stream& source);
};

}  // namespace resources
