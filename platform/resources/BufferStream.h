#pragma once

#include "platform/resources/Stream.h"

namespace resources {

// A stream over bytes held in memory: moving and reading are the same
// whoever owns the bytes, so only where they live is left to derived classes.
class BufferStream : public Stream {
public:
    std::size_t size() const override { return bytes().size(); }
    std::size_t position() const override { return pos_; }
    void setPosition(std::size_t pos) override;
    std::size_t read(std::span<std::uint8_t> buffer) override;

    virtual std::span<const std::uint8_t> bytes() const = 0;

private:
    std::size_t pos_ = 0;
};

}  // namespace resources
