#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "platform/ole/Dispatch.h"

namespace testing_support {

// One late-bound call as the server saw it.
struct RecordedCall {
    std::u16string path;  // e.g. u"ActiveWindow.ActivePane.DisplayRulers"
    std::uint16_t flags = 0;
    std::vector<std::u16string> argNames;  // named arguments, in the order passed
    std::vector<ole::Variant> argValues;
    std::size_t positionalCount = 0;
};

struct CallLog {
    std::vector<RecordedCall> calls;
    // Paths whose invocation fails with DISP_E_EXCEPTION, to test failure paths.
    std::vector<std::u16string> failing;
};

// A dispatch object that accepts any member: a get without arguments yields
// a further recording object for the path, and every call is logged.
class RecordingDispatch : public ole::Dispatch {
public:
    RecordingDispatch(std::u16string path, std::shared_ptr<CallLog> log);

    std::vector<ole::DISPID> getIDsOfNames(const std::vector<std::u16string>& names) override;
    ole::Variant invoke(ole::DISPID member, std::uint16_t flags, const ole::DispParams& params) override;

private:
    std::u16string path_;
    std::shared_ptr<CallLog> log_;
    std::vector<std::u16string> names_;  // id = index
};

}  // namespace testing_support
