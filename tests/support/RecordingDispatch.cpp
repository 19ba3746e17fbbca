/*
 * Logs every late-bound call into a shared CallLog under its dotted path. getIDsOfNames gives each
 * new name the next index in names_. invoke turns an id back into a name, records the call, and
 * throws for paths listed as failing. A get with no arguments is answered with a child object
 * whose path extends this one. Children share the parent's log, so a test reads a whole chain of
 * calls in the order made.
 */
#include "tests/support/RecordingDispatch.h"

#include <algorithm>

#include "platform/ole/AutomationError.h"

namespace testing_support {

RecordingDispatch::RecordingDispatch(std::u16string path, std::shared_ptr<CallLog> log)
    : path_(std::move(path)), log_(std::move(log)) {}

std::vector<ole::DISPID> RecordingDispatch::getIDsOfNames(const std::vector<std::u16string>& names) {
    std::vector<ole::DISPID> ids;
    for (const std::u16string& name : names) {
        // A repeated name gets its first id again, so ids stay stable for each object; names_ only
        // grows.
        auto it = std::find(names_.begin(), names_.end(), name);
        if (it == names_.end())
            it = names_.insert(names_.end(), name);
        ids.push_back(static_cast<ole::DISPID>(it - names_.begin()));
    }
    return ids;
}

ole::Variant RecordingDispatch::invoke(ole::DISPID member, std::uint16_t flags, const ole::DispParams& params) {
    RecordedCall call;
    // The root has an empty path, so its members are logged bare, and a child's members as its
    // path, a dot, then the name.
    call.path = path_.empty() ? names_.at(member) : path_ + u"." + names_.at(member);
    call.flags = flags;
    call.positionalCount = params.positional.size();
    for (const auto& [id, value] : params.named) {
        // DISPID_PROPERTYPUT marks the value of a property put rather than a named member, so it
        // is logged as <put> instead of being looked up.
        call.argNames.push_back(id == ole::DISPID_PROPERTYPUT ? u"<put>" : names_.at(static_cast<std::size_t>(id)));
        call.argValues.push_back(value);
    }
    log_->calls.push_back(call);
    // The call is logged before the failure is thrown, so failed calls show in the log too.
    if (std::find(log_->failing.begin(), log_->failing.end(), call.path) != log_->failing.end())
        throw ole::AutomationError(ole::DISP_E_EXCEPTION,
                                   "Recorded failure of " + std::string(call.path.begin(), call.path.end()));
    if ((flags & ole::DISPATCH_PROPERTYGET) && params.positional.empty() && params.named.empty())
        return ole::Variant::fromDispatch(std::make_shared<RecordingDispatch>(call.path, log_));
    return {};
}

}  // namespace testing_support
