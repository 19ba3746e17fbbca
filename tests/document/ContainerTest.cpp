// The container stream and the container's loading, without a real server:
// what is handed over, and what is refused, and where the focus goes.
#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>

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

// Bytes that differ from their neighbours (i*7+3, cut to a byte: 3, 10, 17, … and at i=37, 262
// wraps to 6), so a shifted, dropped or repeated byte breaks the comparison.
std::vector<std::uint8_t> pattern(std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

TEST(ContainerStream, IsTheTwelveByteHeaderThenTheDocumentUnchanged) {
    // Sizes from empty to well past 64 KiB, so that every byte of the length field is exercised:
    // 114176 is 0x0001BE00, and gives the length bytes 0x00, 0xBE, 0x01, 0x00.
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, std::size_t{114176}}) {
        SCOPED_TRACE(n);
        resources::MemoryStream document;
        document.write(pattern(n));
        resources::MemoryStream stream;
        mainwindow::WriteContainerStream(document, stream);

        ASSERT_EQ(stream.size(), n + 12);
        // The stream is handed back rewound to its start, ready to be read.
        EXPECT_EQ(stream.position(), 0u);
        const auto bytes = stream.bytes();
        const std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + 12);
        // Four signature letters, four fixed bytes, then the document's size as a 32-bit
        // little-endian number: for n = 4096 the last four are 0x00, 0x10, 0x00, 0x00.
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

// A valid compound file whose root class is the word document class, with one stream of 5000
// pattern bytes.
CompoundFileImage wordStorage() {
    return CompoundFileBuilder()
        .rootClsid(ole::Clsid::parse(testing_support::WordDocumentClass))
        .addStream(u"WordDocument", pattern(5000))
        .build();
}

// The container stream for `storage`, copied out of the memory stream.
std::vector<std::uint8_t> containerStream(std::span<const std::uint8_t> storage) {
    resources::MemoryStream document;
    document.write(storage);
    resources::MemoryStream stream;
    mainwindow::WriteContainerStream(document, stream);
    return {stream.bytes().begin(), stream.bytes().end()};
}

// The bytes are written and then rewound, because `LoadFromStream` reads from the current
// position.
void load(ole::TOleContainer& container, std::span<const std::uint8_t> bytes) {
    resources::MemoryStream stream;
    stream.write(bytes);
    stream.setPosition(0);
    container.LoadFromStream(stream);
}

// One malformed container stream, built fresh by `make`, together with the error code it must
// raise and a part of the message.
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
             // A single changed signature letter is enough for refusal.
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
             // The last byte is dropped, so the size in the header is one byte more than what
             // follows it.
             bytes.resize(bytes.size() - 1);
             return bytes;
         },
         ole::E_CONTAINER, "past the end"},
        {"HugeDataSize",
         [] {
             auto bytes = containerStream(wordStorage().span());
             // The size field becomes 0xFFFFFFFF, far past any stream, and must be refused rather
             // than read.
             bytes[8] = bytes[9] = bytes[10] = bytes[11] = 0xFF;
             return bytes;
         },
         ole::E_CONTAINER, "past the end"},
        {"NotACompoundFile",
         [] {
             // A valid header around bytes that are no compound file at all.
             const std::string text = "{\\rtf1 not a compound file}";
             return containerStream(std::vector<std::uint8_t>(text.begin(), text.end()));
         },
         ole::STG_E_FILEALREADYEXISTS, ""},
        {"BrokenSectorChain",
         [] {
             CompoundFileImage image = wordStorage();
             // Corrupts the FAT entry of the first directory sector, so the directory's sector
             // chain cannot be followed.
             image.putU32(image.fatEntryOffset(image.directorySectors.front()), 0x00FFFFFF);
             return containerStream(image.span());
         },
         ole::STG_E_DOCFILECORRUPT, ""},
        {"DirectoryLoop",
         [] {
             CompoundFileImage image = wordStorage();
             const std::uint32_t entry = image.streamEntries.front();
             // The first stream entry is made its own left sibling, so walking the directory tree
             // would go round forever unless the loop is caught.
             image.putU32(image.directoryEntryOffset(entry) + cfb::entry::kLeft, entry);
             return containerStream(image.span());
         },
         ole::STG_E_DOCFILECORRUPT, ""},
        {"UnknownClass",
         [] {
             // A well-formed storage whose class no server handles; the message must name that
             // class.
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
    // A valid load comes first, so the test also sees that a failed load drops the object held
    // before.
    load(container, containerStream(wordStorage().span()));
    ASSERT_FALSE(container.IsEmpty());

    EXPECT_TRUE(throwsError<ole::AutomationError>([&] { load(container, GetParam().make()); },
                                                  {.code = GetParam().code, .mentions = {GetParam().message}}));
    EXPECT_TRUE(container.IsEmpty()) << "the object held before is dropped";
    // Still one object: none of the malformed streams gets as far as creating an object.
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
    // The server receives the whole compound file, without the twelve-byte header.
    EXPECT_EQ(server.lastStorageSize, storage.bytes.size());
    EXPECT_EQ(container.DrawAspect(), 1u);
    // Loading alone creates no view; only `DoVerb` with `VerbShow` does.
    EXPECT_EQ(container.View(), nullptr) << "shown only when asked";

    container.DoVerb(ole::TOleContainer::VerbShow);
    ASSERT_NE(container.View(), nullptr);
    // The view is placed inside the container as its child widget.
    EXPECT_EQ(container.View()->parentWidget(), &container);
    // Once loaded, the object is reachable for late-bound calls as a dispatch variant.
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
    // With this setting, taking the focus is what shows the object; no `DoVerb` call is made.
    container->SetAutoActivate(QStringLiteral("aaGetFocus"));
    load(*container, containerStream(wordStorage().span()));
    window.show();
    window.activateWindow();
    container->setFocus();
    QApplication::processEvents();
    ASSERT_NE(container->View(), nullptr);
    // The focus passes on into the new view, not just to the container.
    EXPECT_TRUE(container->View()->hasFocus());
}

// A window with a button before the container and one after it, in that tab
// order, holding the keyboard.
class ContainerFocus : public ::testing::Test {
protected:
    // The window must be active, or focus changes and key clicks in the tests would not be
    // delivered.
    void SetUp() override {
        window_.resize(300, 200);
        container_->setGeometry(0, 40, 300, 120);
        after_->move(0, 170);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    // The widget that holds the focus once Tab, or Back-Tab, is pressed in
    // `from`.
    QWidget* press(QWidget* from, bool backwards) {
        // Focus is set by a call, not by a key, so that only the following Tab is the keyboard
        // movement under test.
        from->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // The starting point must really hold the focus, or the returned widget would not show
        // where Tab led from `from`.
        EXPECT_EQ(QApplication::focusWidget(), from);
        QTest::keyClick(from, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        return QApplication::focusWidget();
    }

    // Declared first so that it exists before the container is made and outlives the window, whose
    // destructor deletes the children.
    testing_support::FakeServer server_;
    QWidget window_;
    // The children are created in this order, and Qt's default tab order follows creation order:
    // before, container, after.
    QPushButton* before_ = new QPushButton(QStringLiteral("before"), &window_);
    ole::TOleContainer* container_ = new ole::TOleContainer(&window_);
    QPushButton* after_ = new QPushButton(QStringLiteral("after"), &window_);
};

// Until the object is shown the container itself is the stop, so that it can
// be activated by the focus; once it is shown, the view is the one stop, both
// ways, with nothing in between.
TEST_F(ContainerFocus, TabStopsOnTheViewOnceShownAndOnTheContainerOtherwise) {
    // Each step goes on from where the one before left the container.
    struct Step {
        const char* state;
        std::function<void(ole::TOleContainer&)> reach;
        bool viewIsTheStop;
    };
    // The steps run in turn on one container: "shown" loads again, and the last step shows the
    // object loaded by the step before it.
    const Step steps[] = {
        {"empty", [](ole::TOleContainer&) {}, false},
        {"loaded, not shown", [](ole::TOleContainer& c) { load(c, containerStream(wordStorage().span())); }, false},
        {"shown",
         [](ole::TOleContainer& c) {
             load(c, containerStream(wordStorage().span()));
             c.DoVerb(ole::TOleContainer::VerbShow);
         },
         true},
        {"shown, then loaded again", [](ole::TOleContainer& c) { load(c, containerStream(wordStorage().span())); },
         false},
        {"shown, then its view deleted",
         [](ole::TOleContainer& c) {
             c.DoVerb(ole::TOleContainer::VerbShow);
             delete c.View();
         },
         false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.state);
        step.reach(*container_);
        // Which widget must be the single tab stop in this state.
        QWidget* stop = step.viewIsTheStop ? container_->View() : container_;
        ASSERT_NE(stop, nullptr);
        EXPECT_EQ(press(before_, false), stop) << "Tab";
        EXPECT_EQ(press(after_, true), stop) << "Back-Tab";
        // From the stop, Tab and Back-Tab must reach the neighbouring buttons directly, with no
        // second stop inside the container.
        EXPECT_EQ(press(stop, false), after_) << "Tab onwards";
        EXPECT_EQ(press(stop, true), before_) << "Back-Tab onwards";
    }
}

// A server whose view takes no focus would leave the document out of reach
// of the keyboard if the container passed its focus on.
TEST_F(ContainerFocus, AViewThatTakesNoFocusLeavesTheContainerTheStop) {
    // Set before the load, so the view created by `DoVerb` refuses the focus.
    server_.viewTakesFocus = false;
    load(*container_, containerStream(wordStorage().span()));
    container_->DoVerb(ole::TOleContainer::VerbShow);
    EXPECT_EQ(press(before_, false), container_);
    EXPECT_EQ(press(after_, true), container_);
}

// The main form gives the container the focus by a call: the view takes it.
TEST_F(ContainerFocus, FocusGivenToTheContainerGoesToItsView) {
    // The focus is moved there by a call, as the main form does it, not by the keyboard.
    load(*container_, containerStream(wordStorage().span()));
    container_->DoVerb(ole::TOleContainer::VerbShow);
    before_->setFocus();
    container_->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), container_->View());
    // The view holds the application's focus while the container still reports having it, which Qt
    // does when the container's focus proxy holds it.
    EXPECT_TRUE(container_->hasFocus());
}

}  // namespace
