#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ole/Dispatch.h"

namespace ole {

using NamedArgs = std::vector<std::pair<std::u16string, Variant>>;

// What a late-bound call such as `Doc.ActiveWindow` compiles to: the member is
// resolved by name and invoked as method-or-property-get without arguments.
// The result must be a dispatch object.
std::shared_ptr<Dispatch> getObject(Dispatch& object, const std::u16string& member);

// `Object.Member := Value`: one argument named DISPID_PROPERTYPUT.
void putProperty(Dispatch& object, const std::u16string& member, Variant value);

// `Object.Member(Name := Value, ...)` as a method call whose result is dropped.
void callMethod(Dispatch& object, const std::u16string& member, const NamedArgs& args);

}  // namespace ole
