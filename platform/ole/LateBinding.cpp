#include "platform/ole/LateBinding.h"

#include "platform/ole/AutomationError.h"
#include "platform/ole/Utf8.h"

namespace ole {

namespace {

DISPID memberId(Dispatch& object, const std::u16string& member) {
    auto ids = object.getIDsOfNames({member});
    // A server that answers with no id would otherwise make us invoke garbage.
    if (ids.empty())
        throw AutomationError(DISP_E_UNKNOWNNAME, "Unknown name: " + toUtf8(member));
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
    for (const auto& [name, value] : args)
        names.push_back(name);

    auto ids = object.getIDsOfNames(names);
    if (ids.size() != names.size())
        throw AutomationError(DISP_E_UNKNOWNNAME, "Server resolved " + std::to_string(ids.size()) + " of " +
                                                      std::to_string(names.size()) + " names for " + toUtf8(member));

    DispParams params;
    params.named.reserve(args.size());
    for (std::size_t i = 0; i < args.size(); ++i)
        params.named.emplace_back(ids[i + 1], args[i].second);
    object.invoke(ids.front(), DISPATCH_METHOD, params);
}

}  // namespace ole
