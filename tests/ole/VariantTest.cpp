/*
 * Tests the Variant value type: the typed factories and readers, by-reference values that share
 * one slot through a shared pointer, the omitted-argument marker, equality, and the type-mismatch
 * errors raised when a reader meets the wrong type. NullDispatch is a do-nothing Dispatch that
 * only supplies distinct object identities for the Dispatch cases. Failures are checked with
 * throwsError, which matches the AutomationError code and, where a case gives one, the exact
 * message.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ole/AutomationError.h"
#include "platform/ole/Dispatch.h"
#include "platform/ole/Variant.h"
#include "tests/support/ThrowsError.h"

using testing_support::throwsError;

namespace {

using ole::Variant;

// Answers no ids and an Empty result; only the identity of each instance matters to these tests.
struct NullDispatch : ole::Dispatch {
    std::vector<ole::DISPID> getIDsOfNames(const std::vector<std::u16string>&) override { return {}; }
    Variant invoke(ole::DISPID, std::uint16_t, const ole::DispParams&) override { return {}; }
};

// Each factory sets its own Type and the matching reader returns the stored value unchanged, a
// non-ASCII string included; an empty string is still String, not Empty.
TEST(Variant, TypedReadsReturnWhatWasStored) {
    auto disp = std::make_shared<NullDispatch>();
    EXPECT_EQ(Variant().type(), Variant::Type::Empty);
    EXPECT_EQ(Variant::fromInt(-7).toInt(), -7);
    EXPECT_EQ(Variant::fromInt(-7).type(), Variant::Type::Int32);
    EXPECT_FALSE(Variant::fromBool(false).toBool());
    EXPECT_TRUE(Variant::fromBool(true).toBool());
    EXPECT_EQ(Variant::fromBool(true).type(), Variant::Type::Bool);
    EXPECT_EQ(Variant::fromString(u"Привет").toString(), u"Привет");
    EXPECT_EQ(Variant::fromString(u"").type(), Variant::Type::String);
    EXPECT_EQ(Variant::fromError(ole::E_FAIL).toError(), ole::E_FAIL);
    EXPECT_EQ(Variant::fromError(ole::E_FAIL).type(), Variant::Type::Error);
    EXPECT_EQ(Variant::fromDispatch(disp).toDispatch(), disp);
    EXPECT_EQ(Variant::fromDispatch(disp).type(), Variant::Type::Dispatch);
}

TEST(Variant, ByRefReadsThroughAndSeesLaterWrites) {
    auto slot = std::make_shared<Variant>(Variant::fromInt(1));
    // Readers go through the slot on every call rather than keeping a value, which is why a later
    // write to the slot is seen.
    Variant ref = Variant::byRef(slot);
    Variant copy = ref;  // copies share the slot, as an argument passed on does

    EXPECT_EQ(ref.type(), Variant::Type::ByRef);
    EXPECT_TRUE(ref.isByRef());
    EXPECT_EQ(ref.reference(), slot);
    EXPECT_EQ(ref.toInt(), 1);
    // ref itself reports ByRef, while value() gives the referenced Variant with its own type,
    // Int32 here.
    EXPECT_EQ(ref.value().type(), Variant::Type::Int32);

    *slot = Variant::fromString(u"changed");
    EXPECT_EQ(ref.toString(), u"changed");
    EXPECT_EQ(copy.toString(), u"changed");
}

TEST(Variant, WriteBackThroughReferenceIsVisibleToCaller) {
    auto slot = std::make_shared<Variant>(Variant::fromBool(false));
    Variant passed = Variant::byRef(slot);

    *passed.reference() = Variant::fromBool(true);  // what a server does with an out argument

    EXPECT_TRUE(slot->toBool());
    EXPECT_TRUE(passed.toBool());
}

// Readers follow a chain of references to the first plain value, 42 here, while reference() stops
// at the first slot, outer and not inner.
TEST(Variant, ReferenceToReferenceIsFollowedToTheEnd) {
    auto inner = std::make_shared<Variant>(Variant::fromInt(42));
    auto outer = std::make_shared<Variant>(Variant::byRef(inner));
    Variant v = Variant::byRef(outer);
    EXPECT_EQ(v.toInt(), 42);
    EXPECT_EQ(v.reference(), outer);
}

TEST(Variant, ReferenceCycleIsReportedInsteadOfLooping) {
    auto a = std::make_shared<Variant>();
    *a = Variant::byRef(a);
    EXPECT_TRUE(throwsError<ole::AutomationError>([&] { (void)a->toInt(); }, {.code = ole::E_INVALIDARG}));
    *a = Variant();  // break the cycle so the slot can be freed
}

TEST(Variant, ByRefToNothingIsRejected) {
    // A ByRef can't be made without a slot, so every existing ByRef has one to read.
    EXPECT_TRUE(throwsError<ole::AutomationError>([] { (void)Variant::byRef(nullptr); }, {.code = ole::E_INVALIDARG}));
}

// omitted() is an Error holding DISP_E_PARAMNOTFOUND, and isOmitted sees it through a reference
// too; Empty, another error code and an Int32 with the same numeric value are not omitted, so the
// test depends on the type as well as the number.
TEST(Variant, OmittedMarker) {
    EXPECT_TRUE(Variant::omitted().isOmitted());
    EXPECT_EQ(Variant::omitted().toError(), ole::DISP_E_PARAMNOTFOUND);
    EXPECT_TRUE(Variant::byRef(std::make_shared<Variant>(Variant::omitted())).isOmitted());
    EXPECT_FALSE(Variant().isOmitted());
    EXPECT_FALSE(Variant::fromError(ole::E_FAIL).isOmitted());
    EXPECT_FALSE(Variant::fromInt(static_cast<std::int32_t>(ole::DISP_E_PARAMNOTFOUND)).isOmitted());
}

// Equality compares type and value after following references, and compares objects by identity,
// not by content.
TEST(Variant, Equality) {
    auto d1 = std::make_shared<NullDispatch>();
    auto d2 = std::make_shared<NullDispatch>();
    auto slot = std::make_shared<Variant>(Variant::fromInt(5));
    struct Case {
        const char* name;
        Variant a, b;
        bool equal;
    };
    // For example, 1 against true is unequal because no conversion happens, and two by-refs to
    // different slots holding 5 are equal because only the referenced values are compared.
    const Case cases[] = {
        {"empty", Variant(), Variant(), true},
        {"same int", Variant::fromInt(5), Variant::fromInt(5), true},
        {"different int", Variant::fromInt(5), Variant::fromInt(6), false},
        {"int vs bool", Variant::fromInt(1), Variant::fromBool(true), false},
        {"int zero vs empty", Variant::fromInt(0), Variant(), false},
        {"same string", Variant::fromString(u"a"), Variant::fromString(u"a"), true},
        {"string case differs", Variant::fromString(u"a"), Variant::fromString(u"A"), false},
        {"same error", Variant::fromError(ole::E_FAIL), Variant::fromError(ole::E_FAIL), true},
        {"different error", Variant::fromError(ole::E_FAIL), Variant::omitted(), false},
        {"same dispatch", Variant::fromDispatch(d1), Variant::fromDispatch(d1), true},
        {"other dispatch", Variant::fromDispatch(d1), Variant::fromDispatch(d2), false},
        {"by-ref vs its value", Variant::byRef(slot), Variant::fromInt(5), true},
        {"by-ref vs other value", Variant::byRef(slot), Variant::fromInt(4), false},
        {"two by-refs", Variant::byRef(slot), Variant::byRef(std::make_shared<Variant>(Variant::fromInt(5))), true},
    };
    // Each case is checked in both orders, so the comparison must be symmetric, by-ref on either
    // side included.
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
        EXPECT_EQ(c.b == c.a, c.equal) << c.name << " (swapped)";
    }
}

// Each reader that meets another type throws DISP_E_TYPEMISMATCH with the message Type mismatch:
// expected X, got Y, using script-facing names such as Integer, Boolean and Object for X and Y.
TEST(Variant, WrongTypeRaisesTypeMismatchNamingBothTypes) {
    auto strSlot = std::make_shared<Variant>(Variant::fromString(u"x"));
    struct Case {
        Variant v;
        std::function<void(const Variant&)> read;
        const char* message;
    };
    const Case cases[] = {
        {Variant::fromString(u"1"), [](const Variant& v) { (void)v.toBool(); },
         "Type mismatch: expected Boolean, got String"},
        {Variant::fromBool(true), [](const Variant& v) { (void)v.toInt(); },
         "Type mismatch: expected Integer, got Boolean"},
        {Variant(), [](const Variant& v) { (void)v.toString(); }, "Type mismatch: expected String, got Empty"},
        {Variant::fromInt(3), [](const Variant& v) { (void)v.toError(); },
         "Type mismatch: expected Error, got Integer"},
        {Variant::omitted(), [](const Variant& v) { (void)v.toDispatch(); },
         "Type mismatch: expected Object, got Error"},
        {Variant::fromInt(3), [](const Variant& v) { (void)v.reference(); },
         "Type mismatch: expected ByRef, got Integer"},
        // The message names the referenced type, which is what the script sees.
        {Variant::byRef(strSlot), [](const Variant& v) { (void)v.toInt(); },
         "Type mismatch: expected Integer, got String"},
    };
    for (const auto& c : cases) {
        // The message is compared in full, so any change to the wording or to a type name breaks
        // these cases.
        EXPECT_TRUE(throwsError<ole::AutomationError>([&] { c.read(c.v); },
                                                      {.code = ole::DISP_E_TYPEMISMATCH, .message = c.message}));
    }
}

}  // namespace
