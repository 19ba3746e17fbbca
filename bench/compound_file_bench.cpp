// How long the compound-file reader takes over files whose structure makes a
// careless reader slow, against a valid file of the same size.
//
// The hostile files have many directory entries that all start on one long
// chain: a FAT chain (one large stream that every entry claims) or a mini
// chain (the mini FAT's chains linked into one). A reader that walks every
// entry's chain on its own pays entries x sectors; a sound one rejects the
// file on the first sector used twice. Half of each file is directory, half is
// the shared stream. Every case is parsed several times; the median is shown.
//
// usage: compound_file_bench [RUNS]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/ole/AutomationError.h"
#include "platform/ole/CompoundFile.h"
#include "tests/ole/CompoundFileBuilder.h"

namespace {

using moravel::test::CompoundFileBuilder;
using moravel::test::CompoundFileImage;
namespace cfb = ole::cfb;

constexpr std::size_t kMiB = 1024 * 1024;
// A small stream that fills 63 mini sectors exactly, so that consecutive
// streams take consecutive mini sectors.
constexpr std::size_t kSmallStream = 63 * cfb::kMiniSectorSize;

std::u16string entryName(std::size_t i) {
    std::u16string name = u"S";
    for (char c : std::to_string(i))
        name.push_back(static_cast<char16_t>(c));
    return name;
}

CompoundFileBuilder withEmptyEntries(CompoundFileBuilder builder, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        builder.addStream(entryName(i), {});
    return builder;
}

void pointEntriesAt(CompoundFileImage& img, std::size_t firstEntry, std::uint32_t start, std::uint32_t size) {
    for (std::size_t i = firstEntry; i < img.streamEntries.size(); ++i) {
        img.putU32(img.directoryEntryOffset(img.streamEntries[i]) + cfb::entry::kStart, start);
        img.putU32(img.directoryEntryOffset(img.streamEntries[i]) + cfb::entry::kSize, size);
    }
}

CompoundFileImage sharedFatChain(std::size_t bytes) {
    const std::size_t streamBytes = bytes / 2;
    const std::size_t entries = bytes / 2 / cfb::kDirEntrySize - 2;
    CompoundFileBuilder builder;
    builder.addStream(u"Shared", std::vector<std::uint8_t>(streamBytes, 0x5A));
    CompoundFileImage img = withEmptyEntries(builder, entries).build();
    pointEntriesAt(img, 1, img.streamSectors[0].front(), static_cast<std::uint32_t>(streamBytes));
    return img;
}

CompoundFileImage sharedMiniChain(std::size_t bytes) {
    const std::size_t streams = bytes / 2 / kSmallStream;
    const std::size_t entries = bytes / 2 / cfb::kDirEntrySize - streams - 2;
    CompoundFileBuilder builder;
    for (std::size_t i = 0; i < streams; ++i)
        builder.addStream(entryName(entries + i), std::vector<std::uint8_t>(kSmallStream, 0x33));
    CompoundFileImage img = withEmptyEntries(builder, entries).build();
    // Link every small stream's last mini sector to the next stream's first.
    const std::uint32_t perFatSector = img.sectorSize / 4;
    for (std::uint32_t last = 62; last + 1 < streams * 63; last += 63)
        img.putU32(img.sectorOffset(img.miniFatSectors.at(last / perFatSector)) + (last % perFatSector) * 4, last + 1);
    pointEntriesAt(img, streams, 0, kSmallStream);
    return img;
}

CompoundFileImage validFile(std::size_t bytes) {
    CompoundFileBuilder builder;
    const std::size_t large = 8 * 1024;
    for (std::size_t i = 0; i < bytes / 2 / large; ++i)
        builder.addStream(entryName(i), std::vector<std::uint8_t>(large, 0x11));
    for (std::size_t i = 0; i < bytes / 2 / kSmallStream; ++i)
        builder.addStream(entryName(100000 + i), std::vector<std::uint8_t>(kSmallStream, 0x22));
    return builder.build();
}

struct Case {
    const char* name;
    std::function<CompoundFileImage(std::size_t)> make;
    std::size_t bytes;
};

double parseMs(const CompoundFileImage& img, std::string& outcome) {
    const auto begin = std::chrono::steady_clock::now();
    try {
        ole::CompoundFile file(img.span());
        outcome = "accepted";
    } catch (const ole::AutomationError& e) {
        outcome = e.message();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const Case cases[] = {
        {"valid", validFile, 1 * kMiB},
        {"valid", validFile, 7 * kMiB},
        {"shared FAT chain", sharedFatChain, 1 * kMiB},
        {"shared FAT chain", sharedFatChain, 7 * kMiB},
        {"shared mini chain", sharedMiniChain, 1 * kMiB},
        {"shared mini chain", sharedMiniChain, 7 * kMiB},
    };
    std::printf("compound_file_bench: median of %d parses per file\n", runs);
    for (const Case& c : cases) {
        const CompoundFileImage img = c.make(c.bytes);
        std::vector<double> times;
        std::string outcome;
        for (int i = 0; i < runs; ++i)
            times.push_back(parseMs(img, outcome));
        std::sort(times.begin(), times.end());
        std::printf("%-18s %5.2f MB %10.3f ms  %s\n", c.name, static_cast<double>(img.bytes.size()) / kMiB,
                    times[times.size() / 2], outcome.c_str());
    }
    return 0;
}
