// The container stream and the container's loading, without a real server:
// what is handed over, and what is refused.
#include <gtest/gtest.h>
#include <QApplication>

#include "main_window/ContainerStream.h"
#include "platform/ole/AutomationError.h"
#include "platform/ole/OleContainer.h"
#include "tests/ole/CompoundFileBuilder.h"
#include "tests/support/FakeServer.h"
#include "tests/support/ThrowsError.h"

using testing_support::throwsError;

namespace {

using moravel::test::CompoundFileBuilder;
using moravel::test::CompoundFileImage;
namespace cfb = ole::cfb;

std::vector<std::uint8_t> pattern(std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

TEST(ContainerStream, IsTheTwelveByteHeaderThenTheDocumentUnchanged) {
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, std::size_t{114176}}) {
        SCOPED_TRACE(n);
        resources::MemoryStream document;
        document.write(pattern(n));
        resources::MemoryStream stream;
        mainwindow::WriteContainerStream(document, stream);

        ASSERT_EQ(stream.size(), n + 12);
        EXPECT_EQ(stream.position(), 0u);
        const auto bytes = stream.bytes();
        const std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + 12);
        const std::vector<std::uint8_t> expected{'B',
                                                 'D',
                                                 'O',
                                                 'C',
                                                 1,
                                                 0,
                                                 0,
                                                 0,
                                                 std::uint8_t(n),
                                                 std::uint8_t(n >> 8),
                                                 std::uint8_t(n >> 16),
                                                 std::uint8_t(n >> 24)};
        EXPECT_EQ(header, expected);
        EXPECT_TRUE(std::equal(bytes.begin() + 12, bytes.end(), pattern(n).begin()));
    }
}

CompoundFileImage wordStorage() {
    return CompoundFileBuilder()
        .rootClsid(ole::Clsid::parse(testing_support::WordDocumentClass))
        .addStream(u"WordDocument", pattern(5000))
        .build();
}

std::vector<std::uint8_t> containerStream(std::span<const std::uint8_t> storage) {
    resources::MemoryStream document;
    document.write(storage);
    resources::MemoryStream stream;
    mainwindow::WriteContainerStream(document, stream);
    return {stream.bytes().begin(), stream.bytes().end()};
}

void load(ole::TOleContainer& container, std::span<const std::uint8_t> bytes) {
    resources::MemoryStream stream;
    stream.write(bytes);
    stream.setPosition(0);
    container.LoadFromStream(stream);
}

struct Malformed {
    const char* name;
    std::function<std::vector<std::uint8_t>()> make;
    ole::HRESULT code;
    const char* message;  // a part of the message
};

std::vector<Malformed> malformedStreams() {
    return {
        {"WrongSignature",
         [] {
             auto bytes = containerStream(wordStorage().span());
             bytes[0] = 'X';
             return bytes;
         },
         ole::E_CONTAINER, "Invalid stream format"},
        {"TruncatedHeader", [] { return std::vector<std::uint8_t>{'B', 'D', 'O', 'C', 1, 0, 0}; }, ole::E_CONTAINER,
         "Invalid stream format"},
        {"EmptyStream", [] { return std::vector<std::uint8_t>{}; }, ole::E_CONTAINER, "Invalid stream format"},
        {"DataSizePastTheEnd",
         [] {
             auto bytes = containerStream(wordStorage().span());
             bytes.resize(bytes.size() - 1);
             return bytes;
         },
         ole::E_CONTAINER, "past the end"},
        {"HugeDataSize",
         [] {
             auto bytes = containerStream(wordStorage().span());
             bytes[8] = bytes[9] = bytes[10] = bytes[11] = 0xFF;
             return bytes;
         },
         ole::E_CONTAINER, "past the end"},
        {"NotACompoundFile",
         [] {
             const std::string text = "{\\rtf1 not a compound file}";
             return containerStream(std::vector<std::uint8_t>(text.begin(), text.end()));
         },
         ole::STG_E_FILEALREADYEXISTS, ""},
        {"BrokenSectorChain",
         [] {
             CompoundFileImage image = wordStorage();
             image.putU32(image.fatEntryOffset(image.directorySectors.front()), 0x00FFFFFF);
             return containerStream(image.span());
         },
         ole::STG_E_DOCFILECORRUPT, ""},
        {"DirectoryLoop",
         [] {
             CompoundFileImage image = wordStorage();
             const std::uint32_t entry = image.streamEntries.front();
             image.putU32(image.directoryEntryOffset(entry) + cfb::entry::kLeft, entry);
             return containerStream(image.span());
         },
         ole::STG_E_DOCFILECORRUPT, ""},
        {"UnknownClass",
         [] {
             return containerStream(CompoundFileBuilder()
                                        .rootClsid(ole::Clsid::parse("{12345678-0000-0000-C000-000000000046}"))
                                        .addStream(u"Contents", pattern(100))
                                        .build()
                                        .span());
         },
         ole::REGDB_E_CLASSNOTREG, "{12345678-0000-0000-C000-000000000046}"},
    };
}

class MalformedStreamTest : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedStreamTest, IsRefusedAndLeavesTheContainerEmpty) {
    testing_support::FakeServer server;
    ole::TOleContainer container;
    load(container, containerStream(wordStorage().span()));
    ASSERT_FALSE(container.IsEmpty());

    EXPECT_TRUE(throwsError<ole::AutomationError>([&] { load(container, GetParam().make()); },
                                                  {.code = GetParam().code, .mentions = {GetParam().message}}));
    EXPECT_TRUE(container.IsEmpty()) << "the object held before is dropped";
    EXPECT_EQ(server.objectsCreated, 1);
}

INSTANTIATE_TEST_SUITE_P(Streams, MalformedStreamTest, ::testing::ValuesIn(malformedStreams()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Container, LoadsTheStorageThroughTheServerOfItsClass) {
    testing_support::FakeServer server;
    ole::TOleContainer container;
    const CompoundFileImage storage = wordStorage();
    load(container, containerStream(storage.span()));
    EXPECT_EQ(server.objectsCreated, 1);
    EXPECT_EQ(server.lastStorageSize, storage.bytes.size());
    EXPECT_EQ(container.DrawAspect(), 1u);
    EXPECT_EQ(container.View(), nullptr) << "shown only when asked";

    container.DoVerb(ole::TOleContainer::VerbShow);
    ASSERT_NE(container.View(), nullptr);
    EXPECT_EQ(container.View()->parentWidget(), &container);
    EXPECT_EQ(container.OleObject().type(), ole::Variant::Type::Dispatch);
}

TEST(Container, AnEmptyContainerRefusesWhatNeedsAnObject) {
    ole::TOleContainer container;
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { container.OleObject(); }, [&] { container.DoVerb(ole::TOleContainer::VerbShow); }}) {
        EXPECT_TRUE(
            throwsError<ole::AutomationError>(call, {.message = "Operation not allowed on an empty OLE container"}));
    }
}

TEST(Container, ShowsTheObjectWhenItGetsTheFocus) {
    testing_support::FakeServer server;
    QWidget window;
    auto* container = new ole::TOleContainer(&window);
    container->SetAutoActivate(QStringLiteral("aaGetFocus"));
    load(*container, containerStream(wordStorage().span()));
    window.show();
    window.activateWindow();
    container->setFocus();
    QApplication::processEvents();
    EXPECT_NE(container->View(), nullptr);
}

}  // namespace
