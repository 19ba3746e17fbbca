#include "platform/ole/Variant.h"

#include <string>

#include "platform/ole/AutomationError.h"

namespace ole {

namespace {

// A reference to a reference is legal, but a chain that long can only be a
// cycle someone built by mistake; stopping keeps reads from spinning forever.
constexpr int kMaxReferenceDepth = 64;

[[noreturn]] void mismatch(Variant::Type expected, Variant::Type actual) {
    throw AutomationError(DISP_E_TYPEMISMATCH,
                          std::string("Type mismatch: expected ") + typeName(expected) + ", got " + typeName(actual));
}

}  // namespace

Variant Variant::fromInt(std::int32_t v) { return Variant(Storage(std::in_place_type<std::int32_t>, v)); }

Variant Variant::fromBool(bool v) { return Variant(Storage(std::in_place_type<bool>, v)); }

Variant Variant::fromString(std::u16string v) {
    return Variant(Storage(std::in_place_type<std::u16string>, std::move(v)));
}

Variant Variant::fromError(HRESULT code) { return Variant(Storage(std::in_place_type<ErrorCode>, ErrorCode{code})); }

Variant Variant::fromDispatch(std::shared_ptr<ole::Dispatch> v) {
    return Variant(Storage(std::in_place_type<std::shared_ptr<ole::Dispatch>>, std::move(v)));
}

Variant Variant::byRef(std::shared_ptr<Variant> target) {
    // A reference to nothing would turn every later read into a crash far
    // from the place that made the mistake.
    if (!target)
        throw AutomationError(E_INVALIDARG, "A by-reference variant needs a target");
    return Variant(Storage(std::in_place_type<std::shared_ptr<Variant>>, std::move(target)));
}

Variant::Type Variant::type() const {
    switch (storage_.index()) {
    case 0:
        return Type::Empty;
    case 1:
        return Type::Int32;
    case 2:
        return Type::Bool;
    case 3:
        return Type::String;
    case 4:
        return Type::Error;
    case 5:
        return Type::Dispatch;
    default:
        return Type::ByRef;
    }
}

const Variant& Variant::value() const {
    const Variant* v = this;
    for (int depth = 0; v->isByRef(); ++depth) {
        if (depth == kMaxReferenceDepth)
            throw AutomationError(E_INVALIDARG, "By-reference variant refers back to itself");
        v = std::get<std::shared_ptr<Variant>>(v->storage_).get();
    }
    return *v;
}

bool Variant::isOmitted() const {
    const Variant& v = value();
    return v.type() == Type::Error && std::get<ErrorCode>(v.storage_).code == DISP_E_PARAMNOTFOUND;
}

std::int32_t Variant::toInt() const {
    const Variant& v = value();
    if (auto p = std::get_if<std::int32_t>(&v.storage_))
        return *p;
    mismatch(Type::Int32, v.type());
}

bool Variant::toBool() const {
    const Variant& v = value();
    if (auto p = std::get_if<bool>(&v.storage_))
        return *p;
    mismatch(Type::Bool, v.type());
}

const std::u16string& Variant::toString() const {
    const Variant& v = value();
    if (auto p = std::get_if<std::u16string>(&v.storage_))
        return *p;
    mismatch(Type::String, v.type());
}

HRESULT Variant::toError() const {
    const Variant& v = value();
    if (auto p = std::get_if<ErrorCode>(&v.storage_))
        return p->code;
    mismatch(Type::Error, v.type());
}

std::shared_ptr<ole::Dispatch> Variant::toDispatch() const {
    const Variant& v = value();
    if (auto p = std::get_if<std::shared_ptr<ole::Dispatch>>(&v.storage_))
        return *p;
    mismatch(Type::Dispatch, v.type());
}

std::shared_ptr<Variant> Variant::reference() const {
    // Deliberately not followed: the caller wants the shared slot itself.
    if (auto p = std::get_if<std::shared_ptr<Variant>>(&storage_))
        return *p;
    mismatch(Type::ByRef, type());
}

bool operator==(const Variant& a, const Variant& b) {
    // Compared by what they hold, as a script compares them: a reference equals
    // the value it refers to; dispatch objects are equal only when identical.
    return a.value().storage_ == b.value().storage_;
}

const char* typeName(Variant::Type t) {
    switch (t) {
    case Variant::Type::Empty:
        return "Empty";
    case Variant::Type::Int32:
        return "Integer";
    case Variant::Type::Bool:
        return "Boolean";
    case Variant::Type::String:
        return "String";
    case Variant::Type::Error:
        return "Error";
    case Variant::Type::Dispatch:
        return "Object";
    case Variant::Type::ByRef:
        return "ByRef";
    }
    return "Unknown";
}

}  // namespace ole
