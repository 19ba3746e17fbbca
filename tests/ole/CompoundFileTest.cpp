/*
 * Tests the compound file reader ole::CompoundFile against images from CompoundFileBuilder and one
 * fixture file. Well-formed files of several shapes must yield their root class id. Each damaged
 * case in a table must fail with a given HRESULT and a message naming the fault, and the builder's
 * recorded sector and entry lists locate the exact field to overwrite. Sweeps over cut and
 * byte-smashed files check that only AutomationError comes out. Another test checks that links
 * past a stream's size are not followed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "platform/ole/AutomationError.h"
#include "platform/ole/CompoundFile.h"
#include "tests/ole/CompoundFileBuilder.h"
#include "tests/support/ReadFile.h"
#include "tests/support/ThrowsError.h"

using testing_support::throwsError;

namespace {

using moravel::test::CompoundFileBuilder;
using moravel::test::CompoundFileImage;
using namespace ole::cfb;

const ole::Clsid kWordClsid = ole::Clsid::parse("{00020906-0000-0000-C000-000000000046}");
const ole::Clsid kOtherClsid = ole::Clsid::parse("{11223344-5566-7788-99AA-BBCCDDEEFF01}");

// Deterministic bytes with a per-stream seed so streams differ from each other; i*7 wraps in the
// cast to uint8_t.
std::vector<std::uint8_t> filled(std::size_t n, std::uint8_t seed) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<std::uint8_t>(seed + i * 7);
    return v;
}

// A root, a small stream in the mini stream and a large one in ordinary
// sectors: every kind of chain the reader follows.
CompoundFileImage typicalFile() {
    // At the default version 3, the 100 bytes take two mini sectors and the 5000 bytes take ten
    // 512-byte sectors.
    return CompoundFileBuilder()
        .rootClsid(kWordClsid)
        .addStream(u"CompObj", filled(100, 1))
        .addStream(u"WordDocument", filled(5000, 2))
        .build();
}

// Enough FAT sectors that their list spills over into two DIFAT sectors.
CompoundFileImage difatFile() {
    // Of 240 FAT sectors, 131 go past the header's 109 slots, and at 127 per DIFAT sector they
    // need two DIFAT sectors.
    return CompoundFileBuilder().rootClsid(kWordClsid).addStream(u"Data", filled(10, 3)).minFatSectors(240).build();
}

TEST(CompoundFile, ReadsRootClassIdOfWellFormedFiles) {
    struct Case {
        const char* name;
        CompoundFileBuilder builder;
        ole::Clsid clsid;
    };
    std::vector<Case> cases;
    // With no streams there is no mini FAT or mini stream, and the root has no child.
    cases.push_back({"root only", CompoundFileBuilder().rootClsid(kOtherClsid), kOtherClsid});
    // Without rootClsid the builder writes a default-constructed, all-zero id.
    cases.push_back({"null class id", CompoundFileBuilder().addStream(u"A", filled(10, 0)), ole::Clsid{}});
    cases.push_back({"empty stream", CompoundFileBuilder().rootClsid(kWordClsid).addStream(u"A", {}), kWordClsid});
    // Sizes on either side of a mini sector boundary (64, 65) and one byte under the cutoff
    // (4095), all stored in the mini stream.
    cases.push_back({"many small streams",
                     CompoundFileBuilder()
                         .rootClsid(kWordClsid)
                         .addStream(u"A", filled(64, 1))
                         .addStream(u"B", filled(65, 2))
                         .addStream(u"C", filled(4095, 3))
                         .addStream(u"D", filled(1, 4))
                         .addStream(u"E", filled(300, 5)),
                     kWordClsid});
    // 4096 is not under the cutoff, so this stream takes an ordinary sector chain.
    cases.push_back({"large stream at cutoff",
                     CompoundFileBuilder().rootClsid(kWordClsid).addStream(u"A", filled(4096, 1)), kWordClsid});
    // 110 FAT sectors is one more than the header can list, forcing exactly one DIFAT sector.
    cases.push_back({"one DIFAT sector", CompoundFileBuilder().rootClsid(kOtherClsid).minFatSectors(110), kOtherClsid});
    cases.push_back(
        {"two DIFAT sectors", CompoundFileBuilder().rootClsid(kOtherClsid).minFatSectors(240), kOtherClsid});
    // With 4096-byte sectors, the 9000-byte stream takes three sectors.
    cases.push_back({"version 4",
                     CompoundFileBuilder()
                         .version(4)
                         .rootClsid(kWordClsid)
                         .addStream(u"A", filled(100, 1))
                         .addStream(u"B", filled(9000, 2)),
                     kWordClsid});
    for (const auto& c : cases) {
        CompoundFileImage img = c.builder.build();
        // Catching the error turns a throw into a failure that names the case, and the remaining
        // cases still run.
        try {
            EXPECT_EQ(ole::CompoundFile(img.span()).rootClassId(), c.clsid) << c.name;
        } catch (const ole::AutomationError& e) {
            ADD_FAILURE() << c.name << ": " << e.message();
        }
    }
}

TEST(CompoundFile, BuilderReallyUsesTheStructuresItClaims) {
    // The DIFAT cases above only prove something if the files have them.
    CompoundFileImage img = difatFile();
    EXPECT_EQ(img.difatSectors.size(), 2u);
    EXPECT_EQ(img.getU32(header::kDifatSectorCount), 2u);
    CompoundFileImage typical = typicalFile();
    EXPECT_EQ(typical.miniStreamSectors.size(), 1u);
    // ceil(5000/512) gives WordDocument its ten sectors.
    EXPECT_EQ(typical.streamSectors[1].size(), 10u);
}

TEST(CompoundFile, ReadsWord97Document) {
    const std::vector<std::uint8_t> bytes = testing_support::readFile(MORAVEL_TEST_DATA_DIR "/tiny.doc");
    // An empty read is reported as the fixture being absent, not as a reader failure.
    ASSERT_FALSE(bytes.empty()) << "missing fixture tests/data/tiny.doc";
    EXPECT_EQ(ole::CompoundFile(bytes).rootClassId(), kWordClsid);
}

// One damage case: base builds a fresh image and damage overwrites it in place. The reader must
// then throw AutomationError with code expected and a message containing mentions.
struct Malformed {
    const char* name;
    std::function<CompoundFileImage()> base;
    std::function<void(CompoundFileImage&)> damage;
    ole::HRESULT expected;
    const char* mentions;  // the message must say what is wrong
};

// Makes gtest print a case by its name instead of dumping its bytes.
void PrintTo(const Malformed& m, std::ostream* os) { *os << m.name; }

class CompoundFileMalformed : public testing::TestWithParam<Malformed> {};

TEST_P(CompoundFileMalformed, IsRejectedWithTheRightCode) {
    const Malformed& c = GetParam();
    // Each run builds its own image, so damage never carries over between cases.
    CompoundFileImage img = c.base();
    // Sanity: the damage, not the base file, is what the reader objects to.
    ASSERT_NO_THROW(ole::CompoundFile{img.span()});
    c.damage(img);
    EXPECT_TRUE(throwsError<ole::AutomationError>([&] { ole::CompoundFile file(img.span()); },
                                                  {.code = c.expected, .mentions = {c.mentions}}));
}

// The highest stream entry, which is the end of the right-sibling chain the builder writes.
std::uint32_t lastEntry(const CompoundFileImage& img) { return img.streamEntries.back(); }

// In typicalFile, streamSectors[1] is WordDocument's ten sectors and streamEntries[0] is CompObj's
// entry. Mini sector 8 lies past the one-sector mini stream, which holds mini sectors 0 to 7.
// TruncatedInsideLastStream drops the final 512 bytes, which is WordDocument's last sector because
// that stream is allocated last. StreamChainTooShort ends the chain after six of the ten sectors
// its 5000 bytes need. DifatLoop writes slot 127, the link slot of the first DIFAT sector.
const Malformed kMalformed[] = {
    // Not a compound file at all.
    {"Empty", typicalFile, [](auto& f) { f.bytes.clear(); }, ole::STG_E_FILEALREADYEXISTS, "signature"},
    {"BadSignature", typicalFile, [](auto& f) { f.bytes[7] = 0xE0; }, ole::STG_E_FILEALREADYEXISTS, "signature"},
    {"ShorterThanHeader", typicalFile, [](auto& f) { f.bytes.resize(300); }, ole::STG_E_FILEALREADYEXISTS,
     "shorter than a header"},

    // Header fields.
    {"UnknownVersion", typicalFile, [](auto& f) { f.putU16(header::kMajorVersion, 5); }, ole::STG_E_INVALIDHEADER,
     "major version 5"},
    {"BigEndianMark", typicalFile, [](auto& f) { f.putU16(header::kByteOrder, 0xFEFF); }, ole::STG_E_INVALIDHEADER,
     "byte order"},
    {"SectorShiftOfOtherVersion", typicalFile, [](auto& f) { f.putU16(header::kSectorShift, 12); },
     ole::STG_E_INVALIDHEADER, "sector shift"},
    {"MiniSectorShift", typicalFile, [](auto& f) { f.putU16(header::kMiniSectorShift, 7); }, ole::STG_E_INVALIDHEADER,
     "mini sector shift"},
    {"DirectoryCountInVersion3", typicalFile, [](auto& f) { f.putU32(header::kDirectorySectorCount, 1); },
     ole::STG_E_INVALIDHEADER, "directory sector count"},
    {"MiniStreamCutoff", typicalFile, [](auto& f) { f.putU32(header::kMiniStreamCutoff, 512); },
     ole::STG_E_INVALIDHEADER, "cutoff"},
    {"Version4ShorterThanItsHeader", [] { return CompoundFileBuilder().version(4).build(); },
     [](auto& f) { f.bytes.resize(2048); }, ole::STG_E_DOCFILECORRUPT, "header sector"},

    // Sectors outside the file.
    {"TruncatedInsideLastStream", typicalFile, [](auto& f) { f.bytes.resize(f.bytes.size() - 512); },
     ole::STG_E_DOCFILECORRUPT, "out of range"},
    {"FatCountBeyondFile", typicalFile, [](auto& f) { f.putU32(header::kFatSectorCount, 1000); },
     ole::STG_E_DOCFILECORRUPT, "FAT sectors"},
    {"FatSectorPastEnd", typicalFile, [](auto& f) { f.putU32(header::kDifat, 0x5000); }, ole::STG_E_DOCFILECORRUPT,
     "FAT sector 0x5000"},
    {"FatSectorIsSpecialValue", typicalFile, [](auto& f) { f.putU32(header::kDifat, kFreeSect); },
     ole::STG_E_DOCFILECORRUPT, "FAT sector 0xFFFFFFFF"},
    {"DirectoryStartPastEnd", typicalFile, [](auto& f) { f.putU32(header::kFirstDirectorySector, 0x7FFF); },
     ole::STG_E_DOCFILECORRUPT, "directory chain"},
    {"NoDirectory", typicalFile, [](auto& f) { f.putU32(header::kFirstDirectorySector, kEndOfChain); },
     ole::STG_E_DOCFILECORRUPT, "no directory"},
    {"StreamSectorPastEnd", typicalFile, [](auto& f) { f.putU32(f.fatEntryOffset(f.streamSectors[1][3]), 0x00FFFFFF); },
     ole::STG_E_DOCFILECORRUPT, "0xFFFFFF"},
    {"FreeSectorInsideChain", typicalFile,
     [](auto& f) { f.putU32(f.fatEntryOffset(f.streamSectors[1][3]), kFreeSect); }, ole::STG_E_DOCFILECORRUPT,
     "out of range"},
    {"MiniSectorPastMiniStream", typicalFile,
     [](auto& f) { f.putU32(f.directoryEntryOffset(f.streamEntries[0]) + entry::kStart, 8); },
     ole::STG_E_DOCFILECORRUPT, "out of range"},

    // Chains that loop or fall short.
    {"DirectoryChainLoop", typicalFile,
     [](auto& f) { f.putU32(f.fatEntryOffset(f.directorySectors[0]), f.directorySectors[0]); },
     ole::STG_E_DOCFILECORRUPT, "loops"},
    {"StreamChainLoop", typicalFile,
     [](auto& f) { f.putU32(f.fatEntryOffset(f.streamSectors[1][3]), f.streamSectors[1][1]); },
     ole::STG_E_DOCFILECORRUPT, "loops"},
    {"StreamChainTooShort", typicalFile,
     [](auto& f) { f.putU32(f.fatEntryOffset(f.streamSectors[1][5]), kEndOfChain); }, ole::STG_E_DOCFILECORRUPT,
     "5000 bytes"},
    {"MiniStreamChainLoop", typicalFile,
     [](auto& f) {
         // The first stream spans two mini sectors; the first now links to itself.
         f.putU32(f.sectorOffset(f.miniFatSectors[0]), 0);
     },
     ole::STG_E_DOCFILECORRUPT, "loops"},
    {"MiniFatCountWrong", typicalFile, [](auto& f) { f.putU32(header::kMiniFatSectorCount, 2); },
     ole::STG_E_DOCFILECORRUPT, "mini FAT"},

    // Sectors used twice: by two streams, or by a stream and a structure.
    {"SharedFatChain", typicalFile,
     [](auto& f) {
         // CompObj's entry now claims WordDocument's first sector with a size of 5000, which is at
         // or over the cutoff. Both streams are therefore read from the same ordinary sectors.
         const std::size_t entry = f.directoryEntryOffset(f.streamEntries[0]);
         f.putU32(entry + entry::kStart, f.streamSectors[1].front());
         f.putU32(entry + entry::kSize, 5000);
     },
     ole::STG_E_DOCFILECORRUPT, "both use sector"},
    {"SharedMiniChain", typicalFile,
     [](auto& f) {
         // WordDocument's entry now claims mini sector 0 with a size of 100, under the cutoff. It
         // is therefore read from the mini stream, where CompObj already starts.
         const std::size_t entry = f.directoryEntryOffset(f.streamEntries[1]);
         f.putU32(entry + entry::kStart, 0);
         f.putU32(entry + entry::kSize, 100);
     },
     ole::STG_E_DOCFILECORRUPT, "both use mini sector 0x0"},
    {"StreamOverDirectory", typicalFile,
     [](auto& f) { f.putU32(f.directoryEntryOffset(f.streamEntries[1]) + entry::kStart, f.directorySectors[0]); },
     ole::STG_E_DOCFILECORRUPT, "the directory both use sector"},
    {"MiniStreamOverFat", typicalFile,
     [](auto& f) { f.putU32(f.directoryEntryOffset(0) + entry::kStart, f.fatSectors[0]); }, ole::STG_E_DOCFILECORRUPT,
     "the FAT both use sector"},

    // DIFAT.
    {"DifatCountWrong", difatFile, [](auto& f) { f.putU32(header::kDifatSectorCount, 3); }, ole::STG_E_DOCFILECORRUPT,
     "DIFAT sectors"},
    {"DifatStartPastEnd", difatFile, [](auto& f) { f.putU32(header::kFirstDifatSector, 0x9000); },
     ole::STG_E_DOCFILECORRUPT, "DIFAT sector 0x9000"},
    {"DifatEndsEarly", difatFile, [](auto& f) { f.putU32(header::kFirstDifatSector, kEndOfChain); },
     ole::STG_E_DOCFILECORRUPT, "DIFAT ends"},
    {"DifatLoop", difatFile, [](auto& f) { f.putU32(f.sectorOffset(f.difatSectors[0]) + 127 * 4, f.difatSectors[0]); },
     ole::STG_E_DOCFILECORRUPT, "DIFAT chain loops"},
    {"DifatEntryPastEnd", difatFile, [](auto& f) { f.putU32(f.sectorOffset(f.difatSectors[1]), 0x12345); },
     ole::STG_E_DOCFILECORRUPT, "FAT sector 0x12345"},

    // Directory tree.
    {"RootNotRootType", typicalFile, [](auto& f) { f.bytes[f.directoryEntryOffset(0) + entry::kType] = 1; },
     ole::STG_E_DOCFILECORRUPT, "root"},
    {"SiblingLoop", typicalFile,
     [](auto& f) { f.putU32(f.directoryEntryOffset(lastEntry(f)) + entry::kRight, f.streamEntries[0]); },
     ole::STG_E_DOCFILECORRUPT, "loops"},
    {"SiblingPointsToRoot", typicalFile,
     [](auto& f) { f.putU32(f.directoryEntryOffset(lastEntry(f)) + entry::kLeft, 0); }, ole::STG_E_DOCFILECORRUPT,
     "loops back to entry 0"},
    {"ChildOutOfRange", typicalFile, [](auto& f) { f.putU32(f.directoryEntryOffset(0) + entry::kChild, 500); },
     ole::STG_E_DOCFILECORRUPT, "out of range"},
    {"LinkToFreeEntry", typicalFile,
     [](auto& f) { f.putU32(f.directoryEntryOffset(lastEntry(f)) + entry::kRight, lastEntry(f) + 1); },
     ole::STG_E_DOCFILECORRUPT, "has type 0"},
    {"StreamWithChildren", typicalFile,
     [](auto& f) { f.putU32(f.directoryEntryOffset(f.streamEntries[0]) + entry::kChild, f.streamEntries[1]); },
     ole::STG_E_DOCFILECORRUPT, "has children"},
};

// The last argument names each generated test after its case.
INSTANTIATE_TEST_SUITE_P(Table, CompoundFileMalformed, testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

// A chain is read only as far as its stream's size needs: what the table says
// beyond that holds nothing of the stream, even a link back into it.
TEST(CompoundFile, IgnoresChainsBeyondTheirStreamsSize) {
    CompoundFileImage img = typicalFile();
    // WordDocument's last sector now links back to its first; a reader that stops after ten
    // sectors never reaches the loop.
    img.putU32(img.fatEntryOffset(img.streamSectors[1].back()), img.streamSectors[1].front());
    // Mini FAT slot 1, CompObj's second and last mini sector, now points back to mini sector 0,
    // again a loop that lies only past the stream's end.
    img.putU32(img.sectorOffset(img.miniFatSectors[0]) + 4, 0);
    EXPECT_EQ(ole::CompoundFile(img.span()).rootClassId(), kWordClsid);
}

// Whatever the damage, the reader must answer with an error rather than read
// past the buffer or spin: cut the file at every length and smash every byte
// of the header and directory.
TEST(CompoundFile, ArbitraryDamageNeverEscapesAsAnythingButAnError) {
    const CompoundFileImage good = typicalFile();
    // Lengths from 0 in steps of 7, each shorter than the full file, so every cut must throw.
    for (std::size_t n = 0; n < good.bytes.size(); n += 7) {
        std::vector<std::uint8_t> cut(good.bytes.begin(), good.bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(ole::CompoundFile{cut}, ole::AutomationError) << "length " << n;
    }
    // The offsets cover the 512 header bytes and the first 512 bytes of the first directory
    // sector.
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < 512; ++i)
        offsets.push_back(i);
    for (std::size_t i = 0; i < 512; ++i)
        offsets.push_back(good.sectorOffset(good.directorySectors[0]) + i);
    for (std::size_t off : offsets)
        for (std::uint8_t value : {0x00, 0x01, 0x7F, 0xFF}) {
            std::vector<std::uint8_t> bytes = good.bytes;
            bytes[off] = value;
            // A smashed byte can still leave a readable file, so success is allowed; any other
            // exception type escapes and fails the test.
            try {
                ole::CompoundFile{bytes};
            } catch (const ole::AutomationError&) {
            }
        }
}

}  // namespace
