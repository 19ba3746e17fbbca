#pragma once

#include <vector>

#include "platform/resources/BufferStream.h"

namespace resources {

// A growable in-memory stream; writing past the end extends it.
class MemoryStream : public BufferStream {
public:
    void write(std::span<const std::uint8_t> bytes) override;
    std::span<const std::uint8_t> bytes() const override { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace resources
