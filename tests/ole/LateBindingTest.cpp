/*
 * Tests the late-binding helpers getObject, putProperty and callMethod against a fake dispatch
 * object that turns names into ids from a fixed table and records each lookup and invocation. Each
 * test builds a ScriptedDispatch, calls one helper, then reads lookups and calls to check which
 * names were resolved together, which id and flags reached invoke, and how the arguments were
 * split between positional and named parameters. The fake's result field decides what invoke hands
 * back, and truncateIds makes it return fewer ids than names, so error paths can be driven without
 * a real server.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/ole/AutomationError.h"
#include "platform/ole/LateBinding.h"
#include "tests/support/ThrowsError.h"

using testing_support::throwsError;

namespace {

using ole::DISPID;
using ole::Variant;

// Answers names from a fixed table and records every call, so a test can see
// exactly what a late-bound statement turned into.
class ScriptedDispatch : public ole::Dispatch {
public:
    // One recorded invoke, held by value so a test can inspect its parameters after the helper has
    // returned.
    struct Call {
        DISPID member;
        std::uint16_t flags;
        ole::DispParams params;
    };

    explicit ScriptedDispatch(std::map<std::u16string, DISPID> ids) : ids_(std::move(ids)) {}

    // The whole name list is logged before resolving, so a lookup that fails still shows in
    // lookups; resolution stops at the first unknown name with DISP_E_UNKNOWNNAME and returns no
    // ids at all.
    std::vector<DISPID> getIDsOfNames(const std::vector<std::u16string>& names) override {
        lookups.push_back(names);
        std::vector<DISPID> out;
        for (const auto& n : names) {
            auto it = ids_.find(n);
            if (it == ids_.end())
                throw ole::AutomationError(ole::DISP_E_UNKNOWNNAME, "Unknown name");
            out.push_back(it->second);
        }
        // Keeps only the first id, so {Close, SaveChanges} yields just {1}, as a server answering
        // fewer ids than names would.
        if (truncateIds)
            out.resize(1);
        return out;
    }

    // Returns result unchanged; until a test sets it, that is a default Variant.
    Variant invoke(DISPID member, std::uint16_t flags, const ole::DispParams& params) override {
        calls.push_back({member, flags, params});
        return result;
    }

    std::vector<std::vector<std::u16string>> lookups;
    std::vector<Call> calls;
    Variant result;
    bool truncateIds = false;

private:
    std::map<std::u16string, DISPID> ids_;
};

// getObject must resolve exactly one name and invoke it once with METHOD and PROPERTYGET together,
// passing no arguments of either kind.
TEST(LateBinding, GetObjectInvokesAsMethodOrPropertyWithoutArguments) {
    ScriptedDispatch doc({{u"ActiveWindow", 12}});
    auto window = std::make_shared<ScriptedDispatch>(std::map<std::u16string, DISPID>{});
    doc.result = Variant::fromDispatch(window);

    EXPECT_EQ(ole::getObject(doc, u"ActiveWindow"), window);

    ASSERT_EQ(doc.lookups.size(), 1u);
    EXPECT_EQ(doc.lookups[0], std::vector<std::u16string>{u"ActiveWindow"});
    ASSERT_EQ(doc.calls.size(), 1u);
    EXPECT_EQ(doc.calls[0].member, 12);
    EXPECT_EQ(doc.calls[0].flags, ole::DISPATCH_METHOD | ole::DISPATCH_PROPERTYGET);
    EXPECT_TRUE(doc.calls[0].params.positional.empty());
    EXPECT_TRUE(doc.calls[0].params.named.empty());
}

TEST(LateBinding, GetObjectRejectsResultsThatAreNotObjects) {
    auto slot = std::make_shared<Variant>(Variant::fromInt(1));
    // Empty, integer, string, a null object and a reference to an integer must all give
    // DISP_E_TYPEMISMATCH, so a null dispatch counts as no object.
    const Variant results[] = {Variant(), Variant::fromInt(3), Variant::fromString(u"x"),
                               Variant::fromDispatch(nullptr), Variant::byRef(slot)};
    for (const auto& r : results) {
        ScriptedDispatch doc({{u"Selection", 4}});
        doc.result = r;
        EXPECT_TRUE(throwsError<ole::AutomationError>([&] { (void)ole::getObject(doc, u"Selection"); },
                                                      {.code = ole::DISP_E_TYPEMISMATCH}))
            << "a result of type " << ole::typeName(r.type());
    }
}

TEST(LateBinding, GetObjectFollowsAReferenceToAnObject) {
    ScriptedDispatch doc({{u"Selection", 4}});
    auto sel = std::make_shared<ScriptedDispatch>(std::map<std::u16string, DISPID>{});
    // The result is a reference to a slot that holds the object, and getObject must read through
    // it.
    doc.result = Variant::byRef(std::make_shared<Variant>(Variant::fromDispatch(sel)));
    EXPECT_EQ(ole::getObject(doc, u"Selection"), sel);
}

TEST(LateBinding, UnknownMemberIsNotInvoked) {
    // With an empty table every helper fails at lookup; the empty calls list afterwards shows none
    // of the three reached invoke.
    ScriptedDispatch doc({});
    EXPECT_TRUE(throwsError<ole::AutomationError>([&] { (void)ole::getObject(doc, u"Nope"); },
                                                  {.code = ole::DISP_E_UNKNOWNNAME}));
    EXPECT_THROW(ole::putProperty(doc, u"Nope", Variant::fromInt(1)), ole::AutomationError);
    EXPECT_THROW(ole::callMethod(doc, u"Nope", {}), ole::AutomationError);
    EXPECT_TRUE(doc.calls.empty());
}

TEST(LateBinding, PutPropertyPassesTheValueAsTheNamedPropertyPutArgument) {
    ScriptedDispatch view({{u"Type", 9}});
    ole::putProperty(view, u"Type", Variant::fromInt(3));

    ASSERT_EQ(view.calls.size(), 1u);
    const auto& call = view.calls[0];
    EXPECT_EQ(call.member, 9);
    EXPECT_EQ(call.flags, ole::DISPATCH_PROPERTYPUT);
    EXPECT_TRUE(call.params.positional.empty());
    ASSERT_EQ(call.params.named.size(), 1u);
    // The value travels as the single named argument under DISPID_PROPERTYPUT, with nothing
    // positional.
    EXPECT_EQ(call.params.named[0].first, ole::DISPID_PROPERTYPUT);
    EXPECT_EQ(call.params.named[0].second, Variant::fromInt(3));
}

TEST(LateBinding, CallMethodResolvesArgumentNamesAndKeepsTheirOrder) {
    // Ids deliberately out of step with the argument order, so that pairing an
    // argument with the wrong id shows.
    ScriptedDispatch doc({{u"SaveAs", 100}, {u"FileName", 7}, {u"FileFormat", 3}, {u"Password", 5}});
    // All names go out in one request, method first and then the argument names in the order
    // given; the ids 7, 5 and 3 must stay paired with their own values, the omitted marker for
    // Password included.
    ole::callMethod(doc, u"SaveAs",
                    {{u"FileName", Variant::fromString(u"a.doc")},
                     {u"Password", Variant::omitted()},
                     {u"FileFormat", Variant::fromInt(0)}});

    ASSERT_EQ(doc.lookups.size(), 1u);
    EXPECT_EQ(doc.lookups[0], (std::vector<std::u16string>{u"SaveAs", u"FileName", u"Password", u"FileFormat"}));
    ASSERT_EQ(doc.calls.size(), 1u);
    const auto& call = doc.calls[0];
    EXPECT_EQ(call.member, 100);
    EXPECT_EQ(call.flags, ole::DISPATCH_METHOD);
    EXPECT_TRUE(call.params.positional.empty());
    const std::vector<std::pair<DISPID, Variant>> expected = {
        {7, Variant::fromString(u"a.doc")}, {5, Variant::omitted()}, {3, Variant::fromInt(0)}};
    EXPECT_EQ(call.params.named, expected);
}

TEST(LateBinding, CallMethodKeepsByRefArgumentsShared) {
    ScriptedDispatch doc({{u"Find", 1}, {u"Found", 2}});
    auto slot = std::make_shared<Variant>(Variant::fromBool(false));
    ole::callMethod(doc, u"Find", {{u"Found", Variant::byRef(slot)}});
    ASSERT_EQ(doc.calls.size(), 1u);
    // The recorded argument must point at the caller's own slot, so a write by the server through
    // it reaches the caller.
    EXPECT_EQ(doc.calls[0].params.named.at(0).second.reference(), slot);
}

TEST(LateBinding, CallMethodRejectsAServerThatResolvesTooFewNames) {
    ScriptedDispatch doc({{u"Close", 1}, {u"SaveChanges", 2}});
    // One id comes back for two names, and the helper must report DISP_E_UNKNOWNNAME rather than
    // invoke with a missing argument id.
    doc.truncateIds = true;
    EXPECT_TRUE(throwsError<ole::AutomationError>(
        [&] {
            ole::callMethod(doc, u"Close", {{u"SaveChanges", Variant::fromBool(false)}});
        },
        {.code = ole::DISP_E_UNKNOWNNAME}));
    EXPECT_TRUE(doc.calls.empty());
}

}  // namespace
