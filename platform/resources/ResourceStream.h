#pragma once

#include <optional>
#include <string_view>

#include "platform/resources/BufferStream.h"

namespace resources {

inline constexpr int RT_RCDATA = 10;
inline constexpr int LANG_RUSSIAN = 1049;

// A read-only view of a resource compiled into the program. It reads the
// bytes where they lie, never copying the resource as a whole.
class ResourceStream : public BufferStream {
public:
    // Looks a resource up by name (without regard to case), type and
    // language. Resources live in the Qt resource tree as
    // ":/resources/<type>/<language>/<NAME>"; they must be stored
    // uncompressed, so that they can be read in place.
    static std::optional<ResourceStream> find(std::string_view name, int type, int language = LANG_RUSSIAN);

    void write(std::span<const std::uint8_t> bytes) override;
    std::span<const std::uint8_t> bytes() const override { return bytes_; }

private:
    explicit ResourceStream(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::span<const std::uint8_t> bytes_;
};

}  // namespace resources
