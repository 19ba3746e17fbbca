#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/ole/Clsid.h"
#include "platform/ole/CompoundFileFormat.h"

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

}  // namespace moravel::test
