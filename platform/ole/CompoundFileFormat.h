#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The layout of an OLE compound file (structured storage), written down once
// for everything that reads or writes one. Offsets are in bytes from the start
// of the header or of a directory entry; all fields are little-endian.
namespace ole::cfb {

inline constexpr std::array<std::uint8_t, 8> kSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

inline bool hasSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
}

// The header occupies the first 512 bytes; in version 4 it is padded to a
// whole 4096-byte sector, and sector 0 always starts one sector in.
inline constexpr std::size_t kHeaderSize = 512;
inline constexpr std::uint16_t kByteOrderMark = 0xFFFE;
inline constexpr std::uint16_t kMinorVersion = 0x003E;
inline constexpr std::uint16_t kVersion3SectorShift = 9;
inline constexpr std::uint16_t kVersion4SectorShift = 12;
inline constexpr std::uint16_t kMiniSectorShift = 6;
inline constexpr std::uint32_t kMiniSectorSize = 1u << kMiniSectorShift;
// Streams shorter than this live in the mini stream.
inline constexpr std::uint32_t kMiniStreamCutoff = 4096;
// The header lists the first FAT sectors itself; DIFAT sectors list the rest.
inline constexpr std::size_t kHeaderDifatEntries = 109;

namespace header {
inline constexpr std::size_t kMinorVersion = 0x18;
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
inline constexpr std::size_t kDifat = 0x4C;
}  // namespace header

// Sector ids above kMaxRegSect are markers, never sectors.
inline constexpr std::uint32_t kMaxRegSect = 0xFFFFFFFA;
inline constexpr std::uint32_t kDifSect = 0xFFFFFFFC;
inline constexpr std::uint32_t kFatSect = 0xFFFFFFFD;
inline constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
inline constexpr std::uint32_t kFreeSect = 0xFFFFFFFF;

inline constexpr std::size_t kDirEntrySize = 128;
inline constexpr std::size_t kMaxNameLength = 31;  // UTF-16 units, without the terminator
inline constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
enum EntryType : std::uint8_t { Unallocated = 0, Storage = 1, Stream = 2, Root = 5 };
enum EntryColor : std::uint8_t { Red = 0, Black = 1 };

namespace entry {
inline constexpr std::size_t kName = 0x00;
inline constexpr std::size_t kNameLength = 0x40;
inline constexpr std::size_t kType = 0x42;
inline constexpr std::size_t kColor = 0x43;
inline constexpr std::size_t kLeft = 0x44;
inline constexpr std::size_t kRight = 0x48;
inline constexpr std::size_t kChild = 0x4C;
inline constexpr std::size_t kClsid = 0x50;
inline constexpr std::size_t kStart = 0x74;
inline constexpr std::size_t kSize = 0x78;
}  // namespace entry

}  // namespace ole::cfb
