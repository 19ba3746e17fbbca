/*
 * Implements a late-bound object driven by a table: members sit in a vector, and a member's id is
 * its index plus one. getIDsOfNames resolves the first name to a member and any further names to
 * positions among that member's parameters. invoke finds the member by id and sends a property
 * write to put, and a method call or property read to call or else get. Wrong counts, unknown
 * names and missing accessors become ole::AutomationError.
 */
#include "platform/wordprocessor/objects/DispatchObject.h"

#include "platform/ole/AutomationError.h"
#include "platform/ole/Utf8.h"

namespace wordprocessor {

using ole::AutomationError;
using ole::Variant;

namespace {

// Only A to Z are folded: 'Q' becomes 'q', while every other character, accented letters included,
// must match exactly.
char16_t fold(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

}  // namespace

// Folding never changes length, so sizes are compared first: "Zoom" and "ZOOM" match, "Zoom" and
// "Zoom " do not.
bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i]))
            return false;
    return true;
}

// Ids stay stable because a name already present keeps its slot. With three members, adding "zoom"
// while "Zoom" is second replaces it and returns 2, while a new name returns 4.
ole::DISPID DispatchObject::addMember(Member member) {
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (equalsIgnoringCase(members_[i].name, member.name)) {
            members_[i] = std::move(member);
            return static_cast<ole::DISPID>(i + 1);
        }
    }
    members_.push_back(std::move(member));
    return static_cast<ole::DISPID>(members_.size());
}

DispatchObject::Member DispatchObject::property(std::u16string name, std::function<Variant()> get,
                                                std::function<void(const Variant&)> put) {
    Member m;
    m.name = std::move(name);
    m.get = std::move(get);
    m.put = std::move(put);
    return m;
}

DispatchObject::Member DispatchObject::method(std::u16string name, std::vector<std::u16string> parameters,
                                              std::function<Variant(const Arguments&)> call) {
    Member m;
    m.name = std::move(name);
    m.call = std::move(call);
    m.parameters = std::move(parameters);
    return m;
}

// Id 1 is members_[0]; 0, negatives and anything beyond the table size give null.
const DispatchObject::Member* DispatchObject::find(ole::DISPID id) const {
    if (id < 1 || static_cast<std::size_t>(id) > members_.size())
        return nullptr;
    return &members_[static_cast<std::size_t>(id - 1)];
}

std::vector<ole::DISPID> DispatchObject::getIDsOfNames(const std::vector<std::u16string>& names) {
    // The first name is the member and the rest are its argument names, so an empty list has
    // nothing to resolve.
    if (names.empty())
        throw AutomationError(ole::DISP_E_UNKNOWNNAME, "Не указано имя члена");
    ole::DISPID memberId = ole::DISPID_UNKNOWN;
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (equalsIgnoringCase(members_[i].name, names[0]))
            memberId = static_cast<ole::DISPID>(i + 1);
    if (memberId == ole::DISPID_UNKNOWN)
        throw AutomationError(ole::DISP_E_UNKNOWNNAME, "Неизвестное имя: " + ole::toUtf8(names[0]));

    // The result is the member's id followed by one id per argument name, in the caller's order.
    std::vector<ole::DISPID> ids{memberId};
    const Member& member = *find(memberId);
    for (std::size_t n = 1; n < names.size(); ++n) {
        ole::DISPID paramId = ole::DISPID_UNKNOWN;
        // Parameter ids are 0-based positions in parameters, unlike member ids: for {Printer,
        // DoNotSetAsSysDefault}, "printer" gives 0.
        for (std::size_t p = 0; p < member.parameters.size(); ++p)
            if (equalsIgnoringCase(member.parameters[p], names[n]))
                paramId = static_cast<ole::DISPID>(p);
        if (paramId == ole::DISPID_UNKNOWN)
            throw AutomationError(ole::DISP_E_UNKNOWNNAME,
                                  "Неизвестный аргумент " + ole::toUtf8(names[n]) + " у " + ole::toUtf8(member.name));
        ids.push_back(paramId);
    }
    return ids;
}

Variant DispatchObject::invoke(ole::DISPID id, std::uint16_t flags, const ole::DispParams& params) {
    const Member* member = find(id);
    if (!member)
        throw AutomationError(ole::DISP_E_MEMBERNOTFOUND, "Нет члена с номером " + std::to_string(id));
    const std::string name = ole::toUtf8(member->name);

    // A write is handled before anything else, so a member with both put and call still takes it.
    // The value must be the single named argument, under DISPID_PROPERTYPUT, with no positional
    // ones.
    if (flags & ole::DISPATCH_PROPERTYPUT) {
        if (!member->put)
            throw AutomationError(ole::DISP_E_MEMBERNOTFOUND, "Свойство " + name + " доступно только для чтения");
        if (params.named.size() != 1 || !params.positional.empty())
            throw AutomationError(ole::DISP_E_BADPARAMCOUNT, "Свойству " + name + " нужно одно значение");
        if (params.named[0].first != ole::DISPID_PROPERTYPUT)
            throw AutomationError(ole::DISP_E_PARAMNOTFOUND, "Значение свойства " + name + " не передано");
        member->put(params.named[0].second.value());
        return {};
    }

    // Flags that carry neither the method bit nor the property-get bit are refused here.
    if (!(flags & (ole::DISPATCH_METHOD | ole::DISPATCH_PROPERTYGET)))
        throw AutomationError(ole::DISP_E_MEMBERNOTFOUND, "Недопустимый вид вызова " + name);

    // call is tried before get, so a member with both always answers through call.
    if (member->call) {
        // Every declared parameter starts omitted. Positional arguments fill from slot 0 and named
        // ones go by their id, so a named argument overwrites a positional one in the same slot.
        // With {Printer, DoNotSetAsSysDefault} and one positional "X", the call gets ["X",
        // omitted].
        Arguments args(member->parameters.size(), Variant::omitted());
        if (params.positional.size() > args.size())
            throw AutomationError(ole::DISP_E_BADPARAMCOUNT, "Слишком много аргументов у " + name);
        for (std::size_t i = 0; i < params.positional.size(); ++i)
            args[i] = params.positional[i];
        for (const auto& [paramId, value] : params.named) {
            if (paramId < 0 || static_cast<std::size_t>(paramId) >= args.size())
                throw AutomationError(ole::DISP_E_PARAMNOTFOUND, "Неизвестный аргумент у " + name);
            args[static_cast<std::size_t>(paramId)] = value;
        }
        return member->call(args);
    }
    // A property read, or a method-style call with no arguments at all, ends here.
    if (member->get) {
        if (!params.positional.empty() || !params.named.empty())
            throw AutomationError(ole::DISP_E_BADPARAMCOUNT, "Свойство " + name + " не принимает аргументов");
        return member->get();
    }
    // Only a member with put alone, no call and no get, reaches this point.
    throw AutomationError(ole::DISP_E_MEMBERNOTFOUND, "Свойство " + name + " доступно только для записи");
}

}  // namespace wordprocessor
