#pragma once

#include <cstdint>
#include <vector>

namespace resources {
class Stream;
}

namespace ole {

// The stream a container reads and writes: "BDOC", the draw aspect and the
// size of the storage that follows, all 32-bit little-endian, then the
// storage itself.
inline constexpr std::uint32_t kContainerStreamSignature = 0x434F4442;
inline constexpr std::size_t kContainerStreamHeaderSize = 12;

struct ContainedObject {
    std::uint32_t drawAspect = 0;
    std::vector<std::uint8_t> storage;
};

// Reads the header at the stream's position and the storage it announces;
// raises AutomationError(E_CONTAINER) on anything else.
ContainedObject readContainerStream(resources::Stream& stream);
void writeContainerStreamHeader(resources::Stream& out, std::uint32_t drawAspect, std::uint32_t storageSize);

}  // namespace ole
