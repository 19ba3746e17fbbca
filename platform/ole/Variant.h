#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "platform/ole/Hresult.h"

namespace ole {

class Dispatch;

// The automation variant, restricted to the kinds this program passes around.
// A by-reference variant shares the referenced variant, so that a server can
// both read it and write back into it, as with VT_BYREF | VT_VARIANT.
class Variant {
public:
    enum class Type { Empty, Int32, Bool, String, Error, Dispatch, ByRef };

    Variant() = default;
    static Variant fromInt(std::int32_t v);
    static Variant fromBool(bool v);
    static Variant fromString(std::u16string v);
    static Variant fromError(HRESULT code);
    static Variant fromDispatch(std::shared_ptr<ole::Dispatch> v);
    static Variant byRef(std::shared_ptr<Variant> target);
    // The marker for an optional argument that is not given.
    static Variant omitted() { return fromError(DISP_E_PARAMNOTFOUND); }

    Type type() const;
    bool isByRef() const { return type() == Type::ByRef; }
    // The variant itself, or for a by-reference one the variant it refers to.
    const Variant& value() const;
    bool isOmitted() const;

    // Typed reads follow a reference first; a variant of another type raises
    // AutomationError(DISP_E_TYPEMISMATCH).
    std::int32_t toInt() const;
    bool toBool() const;
    const std::u16string& toString() const;
    HRESULT toError() const;
    std::shared_ptr<ole::Dispatch> toDispatch() const;
    std::shared_ptr<Variant> reference() const;

    friend bool operator==(const Variant& a, const Variant& b);

private:
    struct ErrorCode {
        HRESULT code;
        bool operator==(const ErrorCode&) const = default;
    };
    using Storage = std::variant<std::monostate, std::int32_t, bool, std::u16string, ErrorCode,
                                 std::shared_ptr<ole::Dispatch>, std::shared_ptr<Variant>>;
    explicit Variant(Storage s) : storage_(std::move(s)) {}
    Storage storage_;
};

const char* typeName(Variant::Type t);

}  // namespace ole
