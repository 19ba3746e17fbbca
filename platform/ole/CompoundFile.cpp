#include "platform/ole/CompoundFile.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/ole/AutomationError.h"
#include "platform/ole/CompoundFileFormat.h"
#include "platform/ole/LittleEndian.h"

namespace ole {

namespace {

using namespace cfb;
using Bytes = std::span<const std::uint8_t>;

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
template <class T>
T read(Bytes b, std::size_t off) {
    if (off > b.size() || b.size() - off < sizeof(T))
        corrupt("read past end of data at offset " + std::to_string(off));
    return loadLittleEndian<T>(b.data() + off);
}
std::uint16_t u16(Bytes b, std::size_t off) { return read<std::uint16_t>(b, off); }
std::uint32_t u32(Bytes b, std::size_t off) { return read<std::uint32_t>(b, off); }
std::uint64_t u64(Bytes b, std::size_t off) { return read<std::uint64_t>(b, off); }

// Sectors a stream of `size` bytes needs, without overflowing near 2^64.
std::uint64_t sectorsFor(std::uint64_t size, std::uint32_t unit) { return size / unit + (size % unit != 0); }

struct DirEntry {
    std::uint8_t type;
    std::uint32_t left, right, child;
    std::uint32_t start;
    std::uint64_t size;
    Clsid clsid;
};

// Who holds each sector of one allocation table. Every sector belongs to at
// most one structure or stream; a file whose streams share sectors is
// corrupt. Claiming through one map for the whole file also bounds the work:
// no sector is walked twice, so parsing takes time linear in the file's size.
class SectorMap {
public:
    // Owners are structures (negative) or directory entries (their index).
    static constexpr std::int64_t kDifat = -1, kFat = -2, kDirectory = -3, kMiniFat = -4, kMiniStream = -5;

    SectorMap(const char* table, std::uint64_t size) : table_(table), owner_(size, kFree) {}
    std::uint64_t size() const { return owner_.size(); }

    void claim(std::uint32_t sector, std::int64_t owner, const char* what) {
        std::int64_t& held = owner_.at(sector);
        if (held == owner)
            corrupt(std::string(what) + " chain loops back to " + table_ + "sector " + hex(sector));
        if (held != kFree)
            corrupt(std::string(what) + " and " + describe(held) + " both use " + table_ + "sector " + hex(sector));
        held = owner;
    }

    static std::string describe(std::int64_t owner) {
        switch (owner) {
        case kDifat:
            return "the DIFAT";
        case kFat:
            return "the FAT";
        case kDirectory:
            return "the directory";
        case kMiniFat:
            return "the mini FAT";
        case kMiniStream:
            return "the mini stream";
        default:
            return "stream entry " + std::to_string(owner);
        }
    }

private:
    static constexpr std::int64_t kFree = std::numeric_limits<std::int64_t>::min();
    const char* table_;
    std::vector<std::int64_t> owner_;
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
        if (!hasSignature(file_))
            notCompound("signature missing");
        if (file_.size() < kHeaderSize)
            notCompound("only " + std::to_string(file_.size()) + " bytes, shorter than a header");

        major_ = u16(file_, header::kMajorVersion);
        if (major_ != 3 && major_ != 4)
            badHeader("unsupported major version " + std::to_string(major_));
        if (u16(file_, header::kByteOrder) != kByteOrderMark)
            badHeader("byte order mark is " + hex(u16(file_, header::kByteOrder)) + ", not 0xFFFE");
        std::uint16_t shift = u16(file_, header::kSectorShift);
        std::uint16_t expectedShift = major_ == 3 ? kVersion3SectorShift : kVersion4SectorShift;
        if (shift != expectedShift)
            badHeader("sector shift " + std::to_string(shift) + " does not match version " + std::to_string(major_));
        sectorSize_ = 1u << shift;
        if (u16(file_, header::kMiniSectorShift) != kMiniSectorShift)
            badHeader("mini sector shift is " + std::to_string(u16(file_, header::kMiniSectorShift)) + ", not 6");
        if (major_ == 3 && u32(file_, header::kDirectorySectorCount) != 0)
            badHeader("version 3 file gives a directory sector count");
        if (u32(file_, header::kMiniStreamCutoff) != kMiniStreamCutoff)
            badHeader("mini stream cutoff is " + std::to_string(u32(file_, header::kMiniStreamCutoff)) + ", not 4096");

        // A version 4 header fills a whole 4096-byte sector; sector 0 follows it.
        if (file_.size() < sectorSize_)
            corrupt("file ends inside its header sector");
        sectorCount_ = (file_.size() - sectorSize_) / sectorSize_;
        used_.emplace("", sectorCount_);

        fatSectorCount_ = u32(file_, header::kFatSectorCount);
        firstDirSector_ = u32(file_, header::kFirstDirectorySector);
        firstMiniFatSector_ = u32(file_, header::kFirstMiniFatSector);
        miniFatSectorCount_ = u32(file_, header::kMiniFatSectorCount);
        firstDifatSector_ = u32(file_, header::kFirstDifatSector);
        difatSectorCount_ = u32(file_, header::kDifatSectorCount);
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
            fatSectors.push_back(u32(file_, header::kDifat + 4 * i));

        const std::size_t perDifat = sectorSize_ / 4 - 1;
        std::uint32_t next = firstDifatSector_;
        std::uint32_t difatSeen = 0;
        while (fatSectors.size() < fatSectorCount_) {
            if (next == kEndOfChain || next == kFreeSect)
                corrupt("DIFAT ends after " + std::to_string(fatSectors.size()) + " of " +
                        std::to_string(fatSectorCount_) + " FAT sectors");
            Bytes s = sector(next, "DIFAT");
            used_->claim(next, SectorMap::kDifat, "DIFAT");
            ++difatSeen;
            for (std::size_t i = 0; i < perDifat && fatSectors.size() < fatSectorCount_; ++i)
                fatSectors.push_back(u32(s, 4 * i));
            next = u32(s, 4 * perDifat);
        }
        if (difatSeen != difatSectorCount_)
            corrupt("header counts " + std::to_string(difatSectorCount_) + " DIFAT sectors, the chain has " +
                    std::to_string(difatSeen));

        fat_.reserve(static_cast<std::size_t>(fatSectorCount_) * (sectorSize_ / 4));
        for (std::uint32_t index : fatSectors) {
            Bytes s = sector(index, "FAT");
            used_->claim(index, SectorMap::kFat, "FAT");
            for (std::size_t off = 0; off < s.size(); off += 4)
                fat_.push_back(u32(s, off));
        }
    }

    // Follows a chain through an allocation table for at most `length`
    // sectors, the number its contents need: sectors the chain lists beyond
    // them hold nothing of the stream and are left unread. Each sector is
    // claimed for `owner`, which catches loops and sectors used twice.
    std::vector<std::uint32_t> chain(const std::vector<std::uint32_t>& table, SectorMap& used, std::uint32_t start,
                                     std::uint64_t length, std::int64_t owner, const std::string& what) const {
        std::vector<std::uint32_t> out;
        for (std::uint32_t cur = start; out.size() < length && cur != kEndOfChain;) {
            if (cur > kMaxRegSect || cur >= table.size() || cur >= used.size())
                corrupt(what + " chain reaches sector " + hex(cur) + ", which is out of range");
            used.claim(cur, owner, what.c_str());
            out.push_back(cur);
            cur = table[cur];
        }
        return out;
    }

    void readDirectory() {
        if (firstDirSector_ == kEndOfChain)
            corrupt("there is no directory");
        // The directory has no size of its own: its chain's end bounds it.
        for (std::uint32_t index :
             chain(fat_, *used_, firstDirSector_, sectorCount_, SectorMap::kDirectory, "directory")) {
            Bytes s = sector(index, "directory");
            for (std::size_t off = 0; off < s.size(); off += kDirEntrySize)
                entries_.push_back(entryAt(s.subspan(off, kDirEntrySize)));
        }
        if (entries_.empty() || entries_[0].type != Root)
            corrupt("the first directory entry is not the root storage");
    }

    DirEntry entryAt(Bytes e) const {
        DirEntry d{};
        d.type = e[entry::kType];
        d.left = u32(e, entry::kLeft);
        d.right = u32(e, entry::kRight);
        d.child = u32(e, entry::kChild);
        std::copy_n(e.begin() + entry::kClsid, d.clsid.bytes.size(), d.clsid.bytes.begin());
        d.start = u32(e, entry::kStart);
        d.size = u64(e, entry::kSize);
        // Old writers left garbage in the high half; version 3 cannot hold
        // streams that large anyway.
        if (major_ == 3)
            d.size &= 0xFFFFFFFFu;
        return d;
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
        auto sectors = chain(fat_, *used_, firstMiniFatSector_, miniFatSectorCount_, SectorMap::kMiniFat, "mini FAT");
        if (sectors.size() != miniFatSectorCount_)
            corrupt("header counts " + std::to_string(miniFatSectorCount_) + " mini FAT sectors, the chain has " +
                    std::to_string(sectors.size()));
        for (std::uint32_t index : sectors) {
            Bytes s = sector(index, "mini FAT");
            for (std::size_t off = 0; off < s.size(); off += 4)
                miniFat_.push_back(u32(s, off));
        }
    }

    // Walks the chain of `size` bytes in units of `unit` and checks that it is
    // long enough.
    void checkChain(const std::vector<std::uint32_t>& table, SectorMap& used, std::uint32_t start, std::uint64_t size,
                    std::uint32_t unit, std::int64_t owner, const std::string& what) const {
        const std::uint64_t needed = sectorsFor(size, unit);
        const std::size_t found = chain(table, used, start, needed, owner, what).size();
        if (found < needed)
            corrupt(what + " holds " + std::to_string(size) + " bytes but its chain has only " + std::to_string(found) +
                    " sectors");
    }

    void checkStreams() {
        const DirEntry& root = entries_[0];
        // The mini stream lives in ordinary sectors; small streams are carved
        // out of it, so it has to be sound before they can be. Once it is, its
        // size is bounded by the file's, and so is the map of its sectors.
        checkChain(fat_, *used_, root.start, root.size, sectorSize_, SectorMap::kMiniStream, "the mini stream");
        SectorMap usedMini("mini ", sectorsFor(root.size, kMiniSectorSize));

        for (std::uint32_t id : streams_) {
            const DirEntry& e = entries_[id];
            if (e.size == 0)
                continue;
            const std::string what = "stream entry " + std::to_string(id);
            if (e.size < kMiniStreamCutoff)
                checkChain(miniFat_, usedMini, e.start, e.size, kMiniSectorSize, id, what);
            else
                checkChain(fat_, *used_, e.start, e.size, sectorSize_, id, what);
        }
    }

    Bytes file_;
    std::uint16_t major_ = 0;
    std::uint32_t sectorSize_ = 0;
    std::uint64_t sectorCount_ = 0;
    std::uint32_t fatSectorCount_ = 0, firstDirSector_ = 0, firstMiniFatSector_ = 0, miniFatSectorCount_ = 0;
    std::uint32_t firstDifatSector_ = 0, difatSectorCount_ = 0;
    std::vector<std::uint32_t> fat_, miniFat_;
    std::optional<SectorMap> used_;
    std::vector<DirEntry> entries_;
    std::vector<std::uint32_t> streams_;
};

}  // namespace

CompoundFile::CompoundFile(std::span<const std::uint8_t> bytes) : rootClsid_(Reader(bytes).read()) {}

}  // namespace ole
