#include "platform/ole/CompoundFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/ole/AutomationError.h"

namespace ole {

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::array<std::uint8_t, 8> kSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kHeaderDifatEntries = 109;
constexpr std::size_t kDirEntrySize = 128;
constexpr std::uint32_t kMiniSectorSize = 64;
constexpr std::uint32_t kMiniStreamCutoff = 4096;

constexpr std::uint32_t kMaxRegSect = 0xFFFFFFFA;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSect = 0xFFFFFFFF;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;

enum EntryType : std::uint8_t { Unallocated = 0, Storage = 1, Stream = 2, Root = 5 };

[[noreturn]] void notCompound(const std::string& what) {
    throw AutomationError(STG_E_FILEALREADYEXISTS, "Not a compound file: " + what);
}
[[noreturn]] void badHeader(const std::string& what) {
    throw AutomationError(STG_E_INVALIDHEADER, "Invalid compound file header: " + what);
}
[[noreturn]] void corrupt(const std::string& what) {
    throw AutomationError(STG_E_DOCFILECORRUPT, "Compound file is corrupt: " + what);
}

std::string hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}

// Every read goes through here, so an offset taken from the file itself can
// never reach past the buffer, whatever the file claims.
std::uint16_t u16(Bytes b, std::size_t off) {
    if (off > b.size() || b.size() - off < 2)
        corrupt("read past end of data at offset " + std::to_string(off));
    return static_cast<std::uint16_t>(b[off] | b[off + 1] << 8);
}
std::uint32_t u32(Bytes b, std::size_t off) {
    if (off > b.size() || b.size() - off < 4)
        corrupt("read past end of data at offset " + std::to_string(off));
    return static_cast<std::uint32_t>(b[off]) | static_cast<std::uint32_t>(b[off + 1]) << 8 |
           static_cast<std::uint32_t>(b[off + 2]) << 16 | static_cast<std::uint32_t>(b[off + 3]) << 24;
}
std::uint64_t u64(Bytes b, std::size_t off) {
    return static_cast<std::uint64_t>(u32(b, off)) | static_cast<std::uint64_t>(u32(b, off + 4)) << 32;
}

struct DirEntry {
    std::uint8_t type;
    std::uint32_t left, right, child;
    std::uint32_t start;
    std::uint64_t size;
    Clsid clsid;
};

class Reader {
public:
    explicit Reader(Bytes file) : file_(file) {}

    Clsid read() {
        readHeader();
        readFat();
        readDirectory();
        checkTree();
        readMiniFat();
        checkStreams();
        return entries_[0].clsid;
    }

private:
    void readHeader() {
        if (file_.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), file_.begin()))
            notCompound("signature missing");
        if (file_.size() < kHeaderSize)
            notCompound("only " + std::to_string(file_.size()) + " bytes, shorter than a header");

        major_ = u16(file_, 0x1A);
        if (major_ != 3 && major_ != 4)
            badHeader("unsupported major version " + std::to_string(major_));
        if (u16(file_, 0x1C) != 0xFFFE)
            badHeader("byte order mark is " + hex(u16(file_, 0x1C)) + ", not 0xFFFE");
        std::uint16_t shift = u16(file_, 0x1E);
        std::uint16_t expectedShift = major_ == 3 ? 9 : 12;
        if (shift != expectedShift)
            badHeader("sector shift " + std::to_string(shift) + " does not match version " + std::to_string(major_));
        sectorSize_ = 1u << shift;
        if (u16(file_, 0x20) != 6)
            badHeader("mini sector shift is " + std::to_string(u16(file_, 0x20)) + ", not 6");
        if (major_ == 3 && u32(file_, 0x28) != 0)
            badHeader("version 3 file gives a directory sector count");
        if (u32(file_, 0x38) != kMiniStreamCutoff)
            badHeader("mini stream cutoff is " + std::to_string(u32(file_, 0x38)) + ", not 4096");

        // A version 4 header fills a whole 4096-byte sector; sector 0 follows it.
        if (file_.size() < sectorSize_)
            corrupt("file ends inside its header sector");
        sectorCount_ = (file_.size() - sectorSize_) / sectorSize_;

        fatSectorCount_ = u32(file_, 0x2C);
        firstDirSector_ = u32(file_, 0x30);
        firstMiniFatSector_ = u32(file_, 0x3C);
        miniFatSectorCount_ = u32(file_, 0x40);
        firstDifatSector_ = u32(file_, 0x44);
        difatSectorCount_ = u32(file_, 0x48);
    }

    // The span of one sector, after checking that the file really holds it.
    Bytes sector(std::uint32_t index, const char* what) const {
        if (index > kMaxRegSect || index >= sectorCount_)
            corrupt(std::string(what) + " sector " + hex(index) + " lies past the end of the file (" +
                    std::to_string(sectorCount_) + " sectors)");
        return file_.subspan((static_cast<std::size_t>(index) + 1) * sectorSize_, sectorSize_);
    }

    void readFat() {
        // Each FAT sector must exist in the file, so a count larger than the
        // file is a lie we can reject before allocating anything for it.
        if (fatSectorCount_ > sectorCount_)
            corrupt("header claims " + std::to_string(fatSectorCount_) + " FAT sectors but the file holds only " +
                    std::to_string(sectorCount_) + " sectors");

        std::vector<std::uint32_t> fatSectors;
        fatSectors.reserve(fatSectorCount_);
        for (std::size_t i = 0; i < kHeaderDifatEntries && fatSectors.size() < fatSectorCount_; ++i)
            fatSectors.push_back(u32(file_, 0x4C + 4 * i));

        const std::uint32_t perDifat = sectorSize_ / 4 - 1;
        std::uint32_t next = firstDifatSector_;
        std::uint32_t difatSeen = 0;
        std::vector<bool> visited(sectorCount_);
        while (fatSectors.size() < fatSectorCount_) {
            if (next == kEndOfChain || next == kFreeSect)
                corrupt("DIFAT ends after " + std::to_string(fatSectors.size()) + " of " +
                        std::to_string(fatSectorCount_) + " FAT sectors");
            Bytes s = sector(next, "DIFAT");
            if (visited[next])
                corrupt("DIFAT chain loops back to sector " + hex(next));
            visited[next] = true;
            ++difatSeen;
            for (std::uint32_t i = 0; i < perDifat && fatSectors.size() < fatSectorCount_; ++i)
                fatSectors.push_back(u32(s, 4 * i));
            next = u32(s, 4 * perDifat);
        }
        if (difatSeen != difatSectorCount_)
            corrupt("header counts " + std::to_string(difatSectorCount_) + " DIFAT sectors, the chain has " +
                    std::to_string(difatSeen));

        fat_.reserve(static_cast<std::size_t>(fatSectorCount_) * (sectorSize_ / 4));
        for (std::uint32_t index : fatSectors) {
            Bytes s = sector(index, "FAT");
            for (std::size_t off = 0; off < s.size(); off += 4)
                fat_.push_back(u32(s, off));
        }
    }

    // Follows a chain through an allocation table. The visited set turns a
    // loop into an error instead of an endless walk; `limit` is the number of
    // sectors the chain may legally address.
    std::vector<std::uint32_t> chain(const std::vector<std::uint32_t>& table, std::uint32_t start, std::uint64_t limit,
                                     const char* what) const {
        std::vector<std::uint32_t> out;
        std::vector<bool> visited(table.size());
        for (std::uint32_t cur = start; cur != kEndOfChain;) {
            if (cur > kMaxRegSect || cur >= limit || cur >= table.size())
                corrupt(std::string(what) + " chain reaches sector " + hex(cur) + ", which is out of range");
            if (visited[cur])
                corrupt(std::string(what) + " chain loops back to sector " + hex(cur));
            visited[cur] = true;
            out.push_back(cur);
            cur = table[cur];
        }
        return out;
    }

    void readDirectory() {
        if (firstDirSector_ == kEndOfChain)
            corrupt("there is no directory");
        for (std::uint32_t index : chain(fat_, firstDirSector_, sectorCount_, "directory")) {
            Bytes s = sector(index, "directory");
            for (std::size_t off = 0; off < s.size(); off += kDirEntrySize) {
                Bytes e = s.subspan(off, kDirEntrySize);
                DirEntry d{};
                d.type = e[0x42];
                d.left = u32(e, 0x44);
                d.right = u32(e, 0x48);
                d.child = u32(e, 0x4C);
                std::copy_n(e.begin() + 0x50, 16, d.clsid.bytes.begin());
                d.start = u32(e, 0x74);
                d.size = u64(e, 0x78);
                // Old writers left garbage in the high half; version 3 cannot
                // hold streams that large anyway.
                if (major_ == 3)
                    d.size &= 0xFFFFFFFFu;
                entries_.push_back(d);
            }
        }
        if (entries_.empty() || entries_[0].type != Root)
            corrupt("the first directory entry is not the root storage");
    }

    // Walks the whole storage tree from the root. Every entry may be reached
    // at most once: a second visit means a cycle or a shared subtree, which a
    // reader that trusts the links would loop on.
    void checkTree() {
        std::vector<bool> visited(entries_.size());
        visited[0] = true;
        std::vector<std::uint32_t> pending;
        if (entries_[0].left != kNoStream || entries_[0].right != kNoStream)
            corrupt("the root entry has siblings");
        if (entries_[0].child != kNoStream)
            pending.push_back(entries_[0].child);
        while (!pending.empty()) {
            std::uint32_t id = pending.back();
            pending.pop_back();
            if (id >= entries_.size())
                corrupt("directory link " + hex(id) + " is out of range (" + std::to_string(entries_.size()) +
                        " entries)");
            if (visited[id])
                corrupt("directory tree loops back to entry " + std::to_string(id));
            visited[id] = true;
            const DirEntry& e = entries_[id];
            if (e.type != Storage && e.type != Stream)
                corrupt("directory entry " + std::to_string(id) + " has type " + std::to_string(e.type));
            for (std::uint32_t link : {e.left, e.right, e.child})
                if (link != kNoStream)
                    pending.push_back(link);
            if (e.type == Stream && e.child != kNoStream)
                corrupt("stream entry " + std::to_string(id) + " has children");
            if (e.type == Stream)
                streams_.push_back(id);
        }
    }

    void readMiniFat() {
        if (miniFatSectorCount_ == 0 && firstMiniFatSector_ == kEndOfChain)
            return;
        auto sectors = chain(fat_, firstMiniFatSector_, sectorCount_, "mini FAT");
        if (sectors.size() != miniFatSectorCount_)
            corrupt("header counts " + std::to_string(miniFatSectorCount_) + " mini FAT sectors, the chain has " +
                    std::to_string(sectors.size()));
        for (std::uint32_t index : sectors) {
            Bytes s = sector(index, "mini FAT");
            for (std::size_t off = 0; off < s.size(); off += 4)
                miniFat_.push_back(u32(s, off));
        }
    }

    void checkLength(std::size_t sectors, std::uint64_t size, std::uint32_t unit, const std::string& what) const {
        if (static_cast<std::uint64_t>(sectors) * unit < size)
            corrupt(what + " holds " + std::to_string(size) + " bytes but its chain has only " +
                    std::to_string(sectors) + " sectors");
    }

    void checkStreams() {
        const DirEntry& root = entries_[0];
        // The mini stream lives in ordinary sectors; small streams are carved
        // out of it, so it has to be sound before they can be.
        auto ministream =
            root.size ? chain(fat_, root.start, sectorCount_, "mini stream") : std::vector<std::uint32_t>{};
        checkLength(ministream.size(), root.size, sectorSize_, "the mini stream");
        const std::uint64_t miniSectors = (root.size + kMiniSectorSize - 1) / kMiniSectorSize;

        for (std::uint32_t id : streams_) {
            const DirEntry& e = entries_[id];
            if (e.size == 0)
                continue;
            std::string what = "stream entry " + std::to_string(id);
            if (e.size < kMiniStreamCutoff) {
                auto sectors = chain(miniFat_, e.start, miniSectors, what.c_str());
                checkLength(sectors.size(), e.size, kMiniSectorSize, what);
            } else {
                auto sectors = chain(fat_, e.start, sectorCount_, what.c_str());
                checkLength(sectors.size(), e.size, sectorSize_, what);
            }
        }
    }

    Bytes file_;
    std::uint16_t major_ = 0;
    std::uint32_t sectorSize_ = 0;
    std::uint64_t sectorCount_ = 0;
    std::uint32_t fatSectorCount_ = 0, firstDirSector_ = 0, firstMiniFatSector_ = 0, miniFatSectorCount_ = 0;
    std::uint32_t firstDifatSector_ = 0, difatSectorCount_ = 0;
    std::vector<std::uint32_t> fat_, miniFat_;
    std::vector<DirEntry> entries_;
    std::vector<std::uint32_t> streams_;
};

}  // namespace

CompoundFile::CompoundFile(std::span<const std::uint8_t> bytes) : rootClsid_(Reader(bytes).read()) {}

}  // namespace ole
