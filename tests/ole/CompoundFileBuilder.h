#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/ole/Clsid.h"

namespace moravel::test {

// A compound file as built, with where each structure landed, so that a test
// can damage one precise field and know which check should catch it.
struct CompoundFileImage {
    std::uint32_t sectorSize = 512;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint32_t> fatSectors;
    std::vector<std::uint32_t> difatSectors;
    std::vector<std::uint32_t> directorySectors;
    std::vector<std::uint32_t> miniFatSectors;
    std::vector<std::uint32_t> miniStreamSectors;
    // Per added stream, in the order added: its directory entry and, for a
    // stream stored in ordinary sectors, those sectors.
    std::vector<std::uint32_t> streamEntries;
    std::vector<std::vector<std::uint32_t>> streamSectors;

    std::span<const std::uint8_t> span() const { return bytes; }
    std::size_t sectorOffset(std::uint32_t sector) const;
    std::size_t directoryEntryOffset(std::uint32_t entry) const;
    // The FAT slot that says which sector follows `sector`.
    std::size_t fatEntryOffset(std::uint32_t sector) const;

    void putU16(std::size_t offset, std::uint16_t value);
    void putU32(std::size_t offset, std::uint32_t value);
    std::uint32_t getU32(std::size_t offset) const;
};

// Writes small, valid compound files: a root storage with a class id and a
// flat list of streams. Streams under 4096 bytes go to the mini stream, as
// every real writer does, so both kinds of chain get exercised.
class CompoundFileBuilder {
public:
    CompoundFileBuilder& version(std::uint16_t major);  // 3 or 4
    CompoundFileBuilder& rootClsid(const ole::Clsid& clsid);
    CompoundFileBuilder& addStream(std::u16string name, std::vector<std::uint8_t> data);
    // Pads the FAT to at least this many sectors; beyond 109 the list of FAT
    // sectors no longer fits the header and continues in DIFAT sectors.
    CompoundFileBuilder& minFatSectors(std::uint32_t count);

    CompoundFileImage build() const;

private:
    struct Stream {
        std::u16string name;
        std::vector<std::uint8_t> data;
    };
    std::uint16_t major_ = 3;
    ole::Clsid clsid_;
    std::vector<Stream> streams_;
    std::uint32_t minFatSectors_ = 0;
};

namespace cfb {
inline constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
inline constexpr std::uint32_t kFreeSect = 0xFFFFFFFF;
inline constexpr std::uint32_t kFatSect = 0xFFFFFFFD;
inline constexpr std::uint32_t kDifSect = 0xFFFFFFFC;
inline constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
// Header fields.
inline constexpr std::size_t kMajorVersion = 0x1A;
inline constexpr std::size_t kByteOrder = 0x1C;
inline constexpr std::size_t kSectorShift = 0x1E;
inline constexpr std::size_t kMiniSectorShift = 0x20;
inline constexpr std::size_t kDirectorySectorCount = 0x28;
inline constexpr std::size_t kFatSectorCount = 0x2C;
inline constexpr std::size_t kFirstDirectorySector = 0x30;
inline constexpr std::size_t kMiniStreamCutoff = 0x38;
inline constexpr std::size_t kFirstMiniFatSector = 0x3C;
inline constexpr std::size_t kMiniFatSectorCount = 0x40;
inline constexpr std::size_t kFirstDifatSector = 0x44;
inline constexpr std::size_t kDifatSectorCount = 0x48;
inline constexpr std::size_t kHeaderDifat = 0x4C;
// Directory entry fields.
inline constexpr std::size_t kEntryType = 0x42;
inline constexpr std::size_t kEntryLeft = 0x44;
inline constexpr std::size_t kEntryRight = 0x48;
inline constexpr std::size_t kEntryChild = 0x4C;
inline constexpr std::size_t kEntryClsid = 0x50;
inline constexpr std::size_t kEntryStart = 0x74;
inline constexpr std::size_t kEntrySize = 0x78;
}  // namespace cfb

}  // namespace moravel::test
