#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ole/Dispatch.h"

namespace wordprocessor {

// A late-bound object described by a table of members, the way the word
// processor's automation objects are: names are matched without regard to
// case, ids are given in the order members are added, starting at 1.
class DispatchObject : public ole::Dispatch {
public:
    // Arguments of a method call, one slot per declared parameter in
    // declaration order; a parameter the caller left out holds
    // ole::Variant::omitted().
    using Arguments = std::vector<ole::Variant>;

    struct Member {
        std::u16string name;
        // Property read; also answers a method-style call without arguments.
        std::function<ole::Variant()> get;
        // Property write; receives the value with any reference followed.
        std::function<void(const ole::Variant&)> put;
        // Method; `parameters` names its arguments for named-argument calls.
        std::function<ole::Variant(const Arguments&)> call;
        std::vector<std::u16string> parameters;
    };

    // Adds a member, or replaces the one of the same name keeping its id.
    ole::DISPID addMember(Member member);

    std::vector<ole::DISPID> getIDsOfNames(const std::vector<std::u16string>& names) override;
    ole::Variant invoke(ole::DISPID member, std::uint16_t flags, const ole::DispParams& params) override;

    // Helpers for member tables.
    static Member property(std::u16string name, std::function<ole::Variant()> get,
                           std::function<void(const ole::Variant&)> put = {});
    static Member method(std::u16string name, std::vector<std::u16string> parameters,
                         std::function<ole::Variant(const Arguments&)> call);

private:
    const Member* find(ole::DISPID id) const;
    std::vector<Member> members_;
};

// ASCII case folding, as automation names are ASCII.
bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b);

}  // namespace wordprocessor
