#include "platform/ole/LateBinding.h"

#include "platform/ole/AutomationError.h"

namespace ole {

namespace {

// Only for messages: member names are ASCII in practice, but a stray
// surrogate must not break the error we are about to raise.
std::string toUtf8(const std::u16string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

DISPID memberId(Dispatch& object, const std::u16string& member) {
    auto ids = object.getIDsOfNames({member});
    // A server that answers with no id would otherwise make us invoke garbage.
    if (ids.empty()) throw AutomationError(DISP_E_UNKNOWNNAME, "Unknown name: " + toUtf8(member));
    return ids.front();
}

}  // namespace

std::shared_ptr<Dispatch> getObject(Dispatch& object, const std::u16string& member) {
    DISPID id = memberId(object, member);
    // Script text cannot tell a parameterless method from a property, so the
    // server is asked to accept either, as automation clients do.
    Variant result = object.invoke(id, DISPATCH_METHOD | DISPATCH_PROPERTYGET, DispParams{});
    auto dispatch = result.toDispatch();
    if (!dispatch)
        throw AutomationError(DISP_E_TYPEMISMATCH, "Type mismatch: " + toUtf8(member) + " returned Nothing");
    return dispatch;
}

void putProperty(Dispatch& object, const std::u16string& member, Variant value) {
    DISPID id = memberId(object, member);
    DispParams params;
    params.named.emplace_back(DISPID_PROPERTYPUT, std::move(value));
    object.invoke(id, DISPATCH_PROPERTYPUT, params);
}

void callMethod(Dispatch& object, const std::u16string& member, const NamedArgs& args) {
    std::vector<std::u16string> names;
    names.reserve(args.size() + 1);
    names.push_back(member);
    for (const auto& [name, value] : args) names.push_back(name);

    auto ids = object.getIDsOfNames(names);
    if (ids.size() != names.size())
        throw AutomationError(DISP_E_UNKNOWNNAME, "Server resolved " + std::to_string(ids.size()) + " of " +
                                                      std::to_string(names.size()) + " names for " +
                                                      toUtf8(member));

    DispParams params;
    params.named.reserve(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) params.named.emplace_back(ids[i + 1], args[i].second);
    object.invoke(ids.front(), DISPATCH_METHOD, params);
}

}  // namespace ole
