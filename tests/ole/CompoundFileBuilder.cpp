/*
 * Lays out a small, valid compound file in a fixed sequence of steps. It sizes every structure,
 * settles the FAT and DIFAT sizes together, and hands out sector numbers in order. It then fills
 * the FAT, header, DIFAT, mini FAT, mini stream, large-stream sectors and directory into a zeroed
 * byte image. The builder setters only record settings; the const build() does all the work and
 * can be called again. The returned image keeps each structure's sector list so tests can find and
 * overwrite a single field. Its put/get helpers move little-endian values through a bounds-checked
 * index.
 */
#include "tests/ole/CompoundFileBuilder.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ole/LittleEndian.h"

namespace moravel::test {

using namespace ole::cfb;

namespace {

// Rounds up: ceilDiv(5000, 512) is 10. The result is narrowed to 32 bits.
std::uint32_t ceilDiv(std::uint64_t a, std::uint64_t b) { return static_cast<std::uint32_t>((a + b - 1) / b); }

}  // namespace

// The header takes the first sector-sized block, so sector 0 starts one sector in. With 512-byte
// sectors, sector 3 is at byte 2048; in version 4 the block before sector 0 is 4096 bytes.
std::size_t CompoundFileImage::sectorOffset(std::uint32_t sector) const {
    return (static_cast<std::size_t>(sector) + 1) * sectorSize;
}

// Picks the directory sector that holds the entry and the slot inside it. An entry beyond the
// recorded directory sectors makes at() throw std::out_of_range.
std::size_t CompoundFileImage::directoryEntryOffset(std::uint32_t entry) const {
    const std::uint32_t perSector = sectorSize / kDirEntrySize;
    return sectorOffset(directorySectors.at(entry / perSector)) + (entry % perSector) * kDirEntrySize;
}

// Each FAT sector holds sectorSize/4 four-byte links. With 512-byte sectors, sector 130's link is
// slot 2 of the second FAT sector.
std::size_t CompoundFileImage::fatEntryOffset(std::uint32_t sector) const {
    const std::uint32_t perSector = sectorSize / 4;
    return sectorOffset(fatSectors.at(sector / perSector)) + (sector % perSector) * 4;
}

// Indexing the field's last byte with at() makes a write past the image throw instead of
// overflowing; the pointer then steps back to the field's first byte.
void CompoundFileImage::putU16(std::size_t offset, std::uint16_t value) {
    ole::storeLittleEndian(&bytes.at(offset + 1) - 1, value);
}

void CompoundFileImage::putU32(std::size_t offset, std::uint32_t value) {
    ole::storeLittleEndian(&bytes.at(offset + 3) - 3, value);
}

// Same bounds check as putU32, used for reading.
std::uint32_t CompoundFileImage::getU32(std::size_t offset) const {
    return ole::loadLittleEndian<std::uint32_t>(&bytes.at(offset + 3) - 3);
}

// build() uses 512-byte sectors for version 3 and 4096-byte sectors for version 4.
CompoundFileBuilder& CompoundFileBuilder::version(std::uint16_t major) {
    if (major != 3 && major != 4)
        throw std::invalid_argument("compound file version must be 3 or 4");
    major_ = major;
    return *this;
}

CompoundFileBuilder& CompoundFileBuilder::rootClsid(const ole::Clsid& clsid) {
    clsid_ = clsid;
    return *this;
}

// Only the name's length is checked. Empty data is accepted and becomes a stream with no sectors.
CompoundFileBuilder& CompoundFileBuilder::addStream(std::u16string name, std::vector<std::uint8_t> data) {
    if (name.empty() || name.size() > kMaxNameLength)
        throw std::invalid_argument("stream names hold 1 to 31 characters");
    streams_.push_back({std::move(name), std::move(data)});
    return *this;
}

// The default of zero sizes the FAT from content alone, though build() never uses fewer than one
// FAT sector.
CompoundFileBuilder& CompoundFileBuilder::minFatSectors(std::uint32_t count) {
    minFatSectors_ = count;
    return *this;
}

CompoundFileImage CompoundFileBuilder::build() const {
    CompoundFileImage img;
    const std::uint32_t ss = major_ == 3 ? 512 : 4096;
    img.sectorSize = ss;
    const std::uint32_t fatPerSector = ss / 4;
    // The last slot of each DIFAT sector links to the next DIFAT sector, so one fewer FAT sector
    // number fits: 127 with 512-byte sectors.
    const std::uint32_t difatPerSector = fatPerSector - 1;

    // Where each stream's bytes go: small ones into the mini stream.
    std::vector<std::uint32_t> miniStart(streams_.size(), kEndOfChain);
    // A miniStart left at kEndOfChain marks a stream that is empty or large; the mini stream loops
    // further down skip it.
    std::vector<std::uint32_t> miniCount(streams_.size(), 0);
    std::uint32_t miniSectors = 0;
    std::uint32_t bigSectors = 0;
    // Mini sectors are handed out back to back in stream order. A 100-byte stream takes two, so
    // the next small stream starts at mini sector 2.
    for (std::size_t i = 0; i < streams_.size(); ++i) {
        const auto& s = streams_[i];
        if (s.data.empty())
            continue;
        // Only sizes strictly below the cutoff go to the mini stream; a stream of exactly the
        // cutoff size gets ordinary sectors.
        if (s.data.size() < kMiniStreamCutoff) {
            miniStart[i] = miniSectors;
            miniCount[i] = ceilDiv(s.data.size(), kMiniSectorSize);
            miniSectors += miniCount[i];
        } else {
            bigSectors += ceilDiv(s.data.size(), ss);
        }
    }
    // One directory entry per stream, plus the root at entry 0.
    const std::uint32_t entryCount = static_cast<std::uint32_t>(streams_.size()) + 1;
    const std::uint32_t dirSectors = ceilDiv(entryCount, ss / kDirEntrySize);
    // The mini FAT has one 4-byte link per mini sector.
    const std::uint32_t miniFatSectors = ceilDiv(miniSectors, fatPerSector);
    // The mini stream is itself stored in ordinary sectors, rounded up to whole sectors.
    const std::uint32_t miniStreamSectors = ceilDiv(static_cast<std::uint64_t>(miniSectors) * kMiniSectorSize, ss);
    const std::uint32_t otherSectors = dirSectors + miniFatSectors + miniStreamSectors + bigSectors;

    // The FAT has to describe its own sectors and the DIFAT's, so grow both
    // until the sizes agree.
    std::uint32_t fatCount = std::max<std::uint32_t>(minFatSectors_, 1);
    std::uint32_t difatCount = 0;
    // Fixed-point search. The FAT needs a link for every sector, its own and the DIFAT's included,
    // and the DIFAT must list every FAT sector beyond the header's 109. Example with minFatSectors
    // 240 and 512-byte sectors: the first pass keeps 240 FAT sectors but needs ceil(131/127) = 2
    // DIFAT sectors; the second pass gets 240 and 2 again and stops.
    for (;;) {
        std::uint32_t needFat =
            std::max({minFatSectors_, 1u, ceilDiv(fatCount + difatCount + otherSectors, fatPerSector)});
        std::uint32_t needDifat =
            needFat > kHeaderDifatEntries ? ceilDiv(needFat - kHeaderDifatEntries, difatPerSector) : 0;
        if (needFat == fatCount && needDifat == difatCount)
            break;
        fatCount = needFat;
        difatCount = needDifat;
    }

    std::uint32_t next = 0;
    // Hands out the next n sector numbers in order. Structures therefore sit in consecutive
    // sectors in the order taken: FAT from sector 0, then DIFAT, directory, mini FAT, mini stream
    // and each large stream.
    auto take = [&](std::uint32_t n) {
        std::vector<std::uint32_t> v(n);
        for (auto& s : v)
            s = next++;
        return v;
    };
    img.fatSectors = take(fatCount);
    img.difatSectors = take(difatCount);
    img.directorySectors = take(dirSectors);
    img.miniFatSectors = take(miniFatSectors);
    img.miniStreamSectors = take(miniStreamSectors);
    // Every stream gets an entry, left empty for small or empty streams, so streamSectors stays
    // index-aligned with streams_.
    for (const auto& s : streams_)
        img.streamSectors.push_back(s.data.size() >= kMiniStreamCutoff ? take(ceilDiv(s.data.size(), ss))
                                                                       : std::vector<std::uint32_t>{});
    const std::uint32_t totalSectors = next;

    // One block for the header plus one for each sector, zero-filled so anything never written
    // reads as zero.
    img.bytes.assign(static_cast<std::size_t>(totalSectors + 1) * ss, 0);

    // FAT.
    std::vector<std::uint32_t> fat(static_cast<std::size_t>(fatCount) * fatPerSector, kFreeSect);
    // The loop above ensures fatCount*fatPerSector is at least totalSectors, so every sector
    // number indexes fat, and slots past the file stay free. link points each chain member to the
    // next and marks the last as end of chain.
    auto link = [&](const std::vector<std::uint32_t>& chain) {
        for (std::size_t i = 0; i < chain.size(); ++i)
            fat[chain[i]] = i + 1 < chain.size() ? chain[i + 1] : kEndOfChain;
    };
    // FAT and DIFAT sectors are marked with their special values instead of being chained.
    for (auto s : img.fatSectors)
        fat[s] = kFatSect;
    for (auto s : img.difatSectors)
        fat[s] = kDifSect;
    link(img.directorySectors);
    link(img.miniFatSectors);
    link(img.miniStreamSectors);
    for (const auto& c : img.streamSectors)
        link(c);
    // Link i is stored in FAT sector i / fatPerSector at slot i % fatPerSector.
    for (std::size_t i = 0; i < fat.size(); ++i)
        img.putU32(img.sectorOffset(img.fatSectors[i / fatPerSector]) + (i % fatPerSector) * 4, fat[i]);

    // Header.
    std::copy(kSignature.begin(), kSignature.end(), img.bytes.begin());
    img.putU16(header::kMinorVersion, kMinorVersion);
    img.putU16(header::kMajorVersion, major_);
    img.putU16(header::kByteOrder, kByteOrderMark);
    img.putU16(header::kSectorShift, major_ == 3 ? kVersion3SectorShift : kVersion4SectorShift);
    img.putU16(header::kMiniSectorShift, kMiniSectorShift);
    // Version 3 leaves this count at zero; only version 4 records the directory's sector count.
    img.putU32(header::kDirectorySectorCount, major_ == 3 ? 0 : dirSectors);
    img.putU32(header::kFatSectorCount, fatCount);
    img.putU32(header::kFirstDirectorySector, img.directorySectors.front());
    img.putU32(header::kMiniStreamCutoff, kMiniStreamCutoff);
    // With no small streams there is no mini FAT, so its start is end of chain and its count is
    // zero.
    img.putU32(header::kFirstMiniFatSector, miniFatSectors ? img.miniFatSectors.front() : kEndOfChain);
    img.putU32(header::kMiniFatSectorCount, miniFatSectors);
    img.putU32(header::kFirstDifatSector, difatCount ? img.difatSectors.front() : kEndOfChain);
    img.putU32(header::kDifatSectorCount, difatCount);
    // The header lists the first kHeaderDifatEntries FAT sectors; any unused slots are marked
    // free.
    for (std::uint32_t i = 0; i < kHeaderDifatEntries; ++i)
        img.putU32(header::kDifat + 4 * i, i < fatCount ? img.fatSectors[i] : kFreeSect);

    // DIFAT sectors carry the rest of the FAT sector list, each ending in a
    // link to the next.
    for (std::uint32_t d = 0; d < difatCount; ++d) {
        // DIFAT sector d continues the list at index 109 + d*127 (with 512-byte sectors). With 240
        // FAT sectors, the first DIFAT sector holds indices 109 to 235 and the second holds 236 to
        // 239, then free slots.
        std::size_t base = img.sectorOffset(img.difatSectors[d]);
        for (std::uint32_t i = 0; i < difatPerSector; ++i) {
            std::size_t fatIndex = kHeaderDifatEntries + static_cast<std::size_t>(d) * difatPerSector + i;
            img.putU32(base + 4 * i, fatIndex < fatCount ? img.fatSectors[fatIndex] : kFreeSect);
        }
        // The final slot chains to the next DIFAT sector, or ends the chain on the last one.
        img.putU32(base + 4 * difatPerSector, d + 1 < difatCount ? img.difatSectors[d + 1] : kEndOfChain);
    }

    // Mini FAT and mini stream contents.
    std::vector<std::uint32_t> miniFat(static_cast<std::size_t>(miniFatSectors) * fatPerSector, kFreeSect);
    std::vector<std::uint8_t> miniStream(static_cast<std::size_t>(miniSectors) * kMiniSectorSize, 0);
    // Each small stream's mini sectors are consecutive, so its mini FAT chain just links k to k+1.
    // Its bytes go to its start in the flat mini stream buffer, and the tail of its last mini
    // sector stays zero.
    for (std::size_t i = 0; i < streams_.size(); ++i) {
        if (miniStart[i] == kEndOfChain)
            continue;
        for (std::uint32_t k = 0; k < miniCount[i]; ++k)
            miniFat[miniStart[i] + k] = k + 1 < miniCount[i] ? miniStart[i] + k + 1 : kEndOfChain;
        std::copy(streams_[i].data.begin(), streams_[i].data.end(),
                  miniStream.begin() + static_cast<std::ptrdiff_t>(miniStart[i]) * kMiniSectorSize);
    }
    // The mini FAT sits in its own sectors with the same slot layout as the FAT.
    for (std::size_t i = 0; i < miniFat.size(); ++i)
        img.putU32(img.sectorOffset(img.miniFatSectors[i / fatPerSector]) + (i % fatPerSector) * 4, miniFat[i]);
    // Byte i of the mini stream lands in mini stream sector i / ss at offset i % ss.
    for (std::size_t i = 0; i < miniStream.size(); ++i)
        img.bytes[img.sectorOffset(img.miniStreamSectors[i / ss]) + i % ss] = miniStream[i];

    // Big streams.
    for (std::size_t i = 0; i < streams_.size(); ++i)
        for (std::size_t k = 0; k < img.streamSectors[i].size(); ++k) {
            // Sector k gets bytes from k*ss up to the next boundary or the stream's end, and the
            // last sector's tail stays zero. At 512 bytes per sector, 5000 bytes fill nine sectors
            // plus 392 bytes of a tenth.
            auto first = streams_[i].data.begin() + static_cast<std::ptrdiff_t>(k * ss);
            auto last = streams_[i].data.begin() +
                        static_cast<std::ptrdiff_t>(std::min<std::size_t>((k + 1) * ss, streams_[i].data.size()));
            std::copy(first, last,
                      img.bytes.begin() + static_cast<std::ptrdiff_t>(img.sectorOffset(img.streamSectors[i][k])));
        }

    // Directory: unused slots are free entries whose links all say "none".
    const std::uint32_t slots = dirSectors * (ss / kDirEntrySize);
    // Every slot starts with all three links set to kNoStream, because a zero link would mean
    // entry 0, the root. Slots never written keep type 0 and read as free entries.
    for (std::uint32_t e = 0; e < slots; ++e) {
        std::size_t base = img.directoryEntryOffset(e);
        img.putU32(base + entry::kLeft, kNoStream);
        img.putU32(base + entry::kRight, kNoStream);
        img.putU32(base + entry::kChild, kNoStream);
    }
    auto writeEntry = [&](std::uint32_t e, const std::u16string& name, std::uint8_t type, std::uint32_t start,
                          std::uint32_t size) {
        std::size_t base = img.directoryEntryOffset(e);
        for (std::size_t i = 0; i < name.size(); ++i)
            img.putU16(base + 2 * i, name[i]);
        // Names are stored as 16-bit little-endian units. The length counts bytes including the
        // terminating zero, which is already zero from the fill, so "Root Entry" with 10
        // characters records 22.
        img.putU16(base + entry::kNameLength, static_cast<std::uint16_t>((name.size() + 1) * 2));
        img.bytes[base + entry::kType] = type;
        img.bytes[base + entry::kColor] = Black;
        img.putU32(base + entry::kStart, start);
        img.putU32(base + entry::kSize, size);
    };
    // The root's start and size describe the whole mini stream, and its size counts whole mini
    // sectors rather than the small streams' exact byte totals.
    writeEntry(0, u"Root Entry", Root, miniStreamSectors ? img.miniStreamSectors.front() : kEndOfChain,
               miniSectors * kMiniSectorSize);
    std::copy(clsid_.bytes.begin(), clsid_.bytes.end(),
              img.bytes.begin() + static_cast<std::ptrdiff_t>(img.directoryEntryOffset(0) + entry::kClsid));
    // The siblings hang off each other to the right: a lopsided but legal tree
    // that is easy to damage on purpose.
    if (!streams_.empty())
        img.putU32(img.directoryEntryOffset(0) + entry::kChild, 1);
    // Root's child is entry 1, and each stream's right sibling is the next entry, so only the last
    // stream keeps kNoStream there.
    for (std::size_t i = 0; i < streams_.size(); ++i) {
        std::uint32_t e = static_cast<std::uint32_t>(i) + 1;
        const auto& s = streams_[i];
        // Start is end of chain for an empty stream, a mini sector number for a small one, and an
        // ordinary sector number for a large one; the size field tells a reader which of these
        // applies.
        std::uint32_t start = s.data.empty()                      ? kEndOfChain
                              : s.data.size() < kMiniStreamCutoff ? miniStart[i]
                                                                  : img.streamSectors[i].front();
        writeEntry(e, s.name, EntryType::Stream, start, static_cast<std::uint32_t>(s.data.size()));
        if (i + 1 < streams_.size())
            img.putU32(img.directoryEntryOffset(e) + entry::kRight, e + 1);
        img.streamEntries.push_back(e);
    }
    return img;
}

}  // namespace moravel::test
