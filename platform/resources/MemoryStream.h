#pragma once

#include <vector>

#include "platform/resources/Stream.h"

namespace resources {

// A growable in-memory stream; writing past the end extends it.
class MemoryStream : public Stream {
public:
    std::size_t size() const override { return bytes_.size(); }
    std::size_t position() const override { return pos_; }
    void setPosition(std::size_t pos) override;
    std::size_t read(std::span<std::uint8_t> buffer) override;
    void write(std::span<const std::uint8_t> bytes) override;

    std::span<const std::uint8_t> bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace resources
