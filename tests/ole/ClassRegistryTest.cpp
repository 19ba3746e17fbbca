/*
 * Tests the process-wide ole::ClassRegistry, which maps a Clsid to a factory. create passes the
 * storage bytes to the factory registered for that id. It throws AutomationError with
 * REGDB_E_CLASSNOTREG when no factory or an empty one is registered. Adding the same id again
 * replaces its factory. Every test uses the single fixture id, and TearDown removes it so later
 * tests start from an unregistered class.
 */
#include <gtest/gtest.h>

#include "platform/ole/AutomationError.h"
#include "platform/ole/ClassRegistry.h"
#include "tests/support/ThrowsError.h"

using testing_support::throwsError;

namespace {

using ole::ClassRegistry;
using ole::Clsid;

// Remembers the storage it was made from and which factory made it.
class FakeObject : public ole::OleObject {
public:
    // The span is copied into a vector because the caller's bytes need not outlive create.
    FakeObject(int maker, std::span<const std::uint8_t> storage)
        : maker(maker), storage(storage.begin(), storage.end()) {}
    // The tests only inspect maker and storage, so the document and view hooks return nothing.
    std::shared_ptr<ole::Dispatch> document() override { return nullptr; }
    QWidget* createView(QWidget*) override { return nullptr; }
    int maker;
    std::vector<std::uint8_t> storage;
};

// Tags each object with maker so a test can tell which registered factory produced it.
ClassRegistry::Factory factory(int maker) {
    return [maker](std::span<const std::uint8_t> s) { return std::make_unique<FakeObject>(maker, s); };
}

// The registry is process-wide: each test owns one class id and leaves no trace.
class ClassRegistryTest : public testing::Test {
protected:
    // This also runs after tests that never added the id, such as UnknownClassIsReportedByName, so
    // removing an absent id has to be harmless.
    void TearDown() override { ClassRegistry::instance().remove(id); }
    const Clsid id = Clsid::parse("{DEADBEEF-0001-0002-0304-05060708090A}");
    const std::vector<std::uint8_t> storage{1, 2, 3, 4};
};

TEST_F(ClassRegistryTest, UnknownClassIsReportedByName) {
    // The message carries the id's braced upper-case text form as well as the code.
    EXPECT_TRUE(throwsError<ole::AutomationError>(
        [&] { ClassRegistry::instance().create(id, storage); },
        {.code = ole::REGDB_E_CLASSNOTREG, .message = "Class not registered: {DEADBEEF-0001-0002-0304-05060708090A}"}));
}

TEST_F(ClassRegistryTest, CreateHandsTheStorageToTheRegisteredFactory) {
    ClassRegistry::instance().add(id, factory(1));
    ASSERT_TRUE(ClassRegistry::instance().contains(id));
    auto obj = ClassRegistry::instance().create(id, storage);
    // A null result from the cast would mean the object did not come from the registered factory.
    auto* fake = dynamic_cast<FakeObject*>(obj.get());
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(fake->maker, 1);
    EXPECT_EQ(fake->storage, storage);
}

TEST_F(ClassRegistryTest, AddingAgainReplacesTheFactory) {
    ClassRegistry::instance().add(id, factory(1));
    ClassRegistry::instance().add(id, factory(2));
    auto obj = ClassRegistry::instance().create(id, storage);
    // A dynamic_cast to a reference throws std::bad_cast instead of returning null if the type is
    // wrong.
    EXPECT_EQ(dynamic_cast<FakeObject&>(*obj).maker, 2);
}

TEST_F(ClassRegistryTest, RemovedOrEmptyFactoryIsNotRegistered) {
    ClassRegistry::instance().add(id, factory(1));
    ClassRegistry::instance().remove(id);
    EXPECT_FALSE(ClassRegistry::instance().contains(id));
    EXPECT_THROW(ClassRegistry::instance().create(id, storage), ole::AutomationError);

    // A null factory has to be treated like no registration, not called.
    ClassRegistry::instance().add(id, nullptr);
    EXPECT_TRUE(throwsError<ole::AutomationError>([&] { ClassRegistry::instance().create(id, storage); },
                                                  {.code = ole::REGDB_E_CLASSNOTREG}))
        << "called an empty factory";
}

TEST_F(ClassRegistryTest, OtherClassesAreUnaffected) {
    ClassRegistry::instance().add(id, factory(1));
    Clsid other = id;
    // Flipping one bit of the last byte gives an id that differs from the registered one in a
    // single bit, so lookups must compare the whole id.
    other.bytes[15] ^= 1;
    EXPECT_FALSE(ClassRegistry::instance().contains(other));
}

}  // namespace
