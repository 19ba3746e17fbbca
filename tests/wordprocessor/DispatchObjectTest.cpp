/*
 * Checks the dispatch base class, which resolves member and parameter names to ids without regard
 * to case. It routes invoke to a property's getter or setter, or to a method's body. Sample
 * registers one member of each kind in its constructor. The tests then look names up, replace a
 * member, drive each failing call to its AutomationError code, put a value through a reference,
 * and place named and positional arguments into a method's slots.
 */
#include <gtest/gtest.h>

#include "platform/ole/AutomationError.h"
#include "platform/wordprocessor/objects/DispatchObject.h"
#include "tests/support/ThrowsError.h"

using ole::DispParams;
using ole::Variant;
using wordprocessor::DispatchObject;

using testing_support::throwsError;

namespace {

// A member of each kind: read-write, read-only, and a method with two
// parameters that records what it received.
class Sample : public DispatchObject {
public:
    // addMember returns each member's id, and the tests use the stored ids rather than fixed
    // numbers. The accessors capture this, so they read and write the fields below.
    Sample() {
        valueId = addMember(property(
            u"Value", [this] { return Variant::fromInt(value); }, [this](const Variant& v) { value = v.toInt(); }));
        readOnlyId = addMember(property(u"ReadOnly", [] { return Variant::fromBool(true); }));
        // The parameter names map to positions in order: From to 0 and To to 1. The body records
        // the arguments and returns 7.
        methodId = addMember(method(u"Print", {u"From", u"To"}, [this](const Arguments& args) {
            received = args;
            return Variant::fromInt(7);
        }));
    }
    // Starts at 1; the Failures test checks that it is still 1 afterwards.
    std::int32_t value = 1;
    Arguments received;
    ole::DISPID valueId, readOnlyId, methodId;
};

// A put passes its value as the one named argument under DISPID_PROPERTYPUT, with no positional
// arguments.
DispParams putArgs(Variant v) { return DispParams{{}, {{ole::DISPID_PROPERTYPUT, std::move(v)}}}; }

}  // namespace

TEST(DispatchObject, NamesMatchWithoutCase) {
    Sample s;
    for (const std::u16string name : {u"Value", u"value", u"VALUE", u"vAlUe"})
        EXPECT_EQ(s.getIDsOfNames({name}), std::vector<ole::DISPID>{s.valueId});
    // The first name is the member and the rest are its parameters, each matched without regard to
    // case.
    EXPECT_EQ(s.getIDsOfNames({u"print", u"to", u"FROM"}), (std::vector<ole::DISPID>{s.methodId, 1, 0}));
}

TEST(DispatchObject, ReplacingAMemberKeepsItsId) {
    Sample s;
    // A name that differs only in case replaces Value, here with a read-only getter, and addMember
    // returns the old id.
    EXPECT_EQ(s.addMember(DispatchObject::property(u"VALUE", [] { return Variant::fromInt(99); })), s.valueId);
    EXPECT_EQ(s.invoke(s.valueId, ole::DISPATCH_PROPERTYGET, {}).toInt(), 99);
}

TEST(DispatchObject, Failures) {
    Sample s;
    const struct {
        const char* what;
        std::function<void()> call;
        ole::HRESULT expected;
    } cases[] = {
        {"unknown name", [&] { s.getIDsOfNames({u"Nope"}); }, ole::DISP_E_UNKNOWNNAME},
        {"no name", [&] { s.getIDsOfNames({}); }, ole::DISP_E_UNKNOWNNAME},
        {"unknown argument name",
         [&] {
             // One parameter name the method lacks fails the whole lookup.
             s.getIDsOfNames({u"Print", u"Copies"});
         },
         ole::DISP_E_UNKNOWNNAME},
        {"unknown id", [&] { s.invoke(42, ole::DISPATCH_PROPERTYGET, {}); }, ole::DISP_E_MEMBERNOTFOUND},
        {"id zero", [&] { s.invoke(0, ole::DISPATCH_METHOD, {}); }, ole::DISP_E_MEMBERNOTFOUND},
        {"put on read-only",
         [&] { s.invoke(s.readOnlyId, ole::DISPATCH_PROPERTYPUT, putArgs(Variant::fromBool(false))); },
         ole::DISP_E_MEMBERNOTFOUND},
        {"put on method", [&] { s.invoke(s.methodId, ole::DISPATCH_PROPERTYPUT, putArgs(Variant::fromInt(1))); },
         ole::DISP_E_MEMBERNOTFOUND},
        {"no invoke kind", [&] { s.invoke(s.valueId, 0, {}); }, ole::DISP_E_MEMBERNOTFOUND},
        {"put as positional",
         [&] {
             // A put's value must come under DISPID_PROPERTYPUT: a positional value counts as a
             // wrong count, and a value named 0 counts as an unknown parameter.
             s.invoke(s.valueId, ole::DISPATCH_PROPERTYPUT, DispParams{{Variant::fromInt(3)}, {}});
         },
         ole::DISP_E_BADPARAMCOUNT},
        {"put under another name",
         [&] {
             s.invoke(s.valueId, ole::DISPATCH_PROPERTYPUT, DispParams{{}, {{0, Variant::fromInt(3)}}});
         },
         ole::DISP_E_PARAMNOTFOUND},
        {"put of wrong type",
         [&] { s.invoke(s.valueId, ole::DISPATCH_PROPERTYPUT, putArgs(Variant::fromString(u"3"))); },
         ole::DISP_E_TYPEMISMATCH},
        {"get with arguments",
         [&] {
             s.invoke(s.valueId, ole::DISPATCH_PROPERTYGET, DispParams{{Variant::fromInt(1)}, {}});
         },
         ole::DISP_E_BADPARAMCOUNT},
        {"too many arguments",
         [&] {
             s.invoke(s.methodId, ole::DISPATCH_METHOD,
                      DispParams{{Variant::fromInt(1), Variant::fromInt(2), Variant::fromInt(3)}, {}});
         },
         ole::DISP_E_BADPARAMCOUNT},
        {"argument id out of range",
         [&] {
             // The method has parameter ids 0 and 1 only, so named id 2 has no slot.
             s.invoke(s.methodId, ole::DISPATCH_METHOD, DispParams{{}, {{2, Variant::fromInt(1)}}});
         },
         ole::DISP_E_PARAMNOTFOUND},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(throwsError<ole::AutomationError>(c.call, {.code = c.expected})) << c.what;
    // No failing call changed the value, including the string put that could not be converted to
    // an integer.
    EXPECT_EQ(s.value, 1) << "no failed put may change the value";
}

TEST(DispatchObject, PutFollowsAReference) {
    Sample s;
    auto target = std::make_shared<Variant>(Variant::fromInt(5));
    // byRef wraps the shared target; the put reads through it and stores 5.
    s.invoke(s.valueId, ole::DISPATCH_PROPERTYPUT, putArgs(Variant::byRef(target)));
    EXPECT_EQ(s.value, 5);
    // METHOD and PROPERTYGET set together on a property act as a get.
    EXPECT_EQ(s.invoke(s.valueId, ole::DISPATCH_METHOD | ole::DISPATCH_PROPERTYGET, {}).toInt(), 5);
}

TEST(DispatchObject, MethodArgumentsLandInTheirSlots) {
    Sample s;
    // Only the second slot is named, so the first comes back marked omitted, and the list still
    // holds both slots.
    EXPECT_EQ(s.invoke(s.methodId, ole::DISPATCH_METHOD, DispParams{{}, {{1, Variant::fromInt(9)}}}).toInt(), 7);
    ASSERT_EQ(s.received.size(), 2u);
    EXPECT_TRUE(s.received[0].isOmitted());
    EXPECT_EQ(s.received[1].toInt(), 9);

    // Positional values fill slots from 0 and named ones fill their own id, so 3 goes to From and
    // 4 to To.
    s.invoke(s.methodId, ole::DISPATCH_METHOD, DispParams{{Variant::fromInt(3)}, {{1, Variant::fromInt(4)}}});
    EXPECT_EQ(s.received[0].toInt(), 3);
    EXPECT_EQ(s.received[1].toInt(), 4);
}
