#pragma once

#include <array>

// How the engine is to show a document: as it prints, with none of its
// editing aids. Given to the engine by LokEngine.cpp.
namespace wordprocessor {

// Text boundaries, table grid lines and spelling squiggles are editing aids;
// the program shows documents as they print.
constexpr const char* kRenderingOptions = R"({
    ".uno:HideWhitespace": {"type": "boolean", "value": "false"},
    ".uno:ShowBorderShadow": {"type": "boolean", "value": "false"},
    ".uno:SpellOnline": {"type": "boolean", "value": "false"}
})";

struct ViewToggle {
    const char* command;
    const char* args;
};
// Toggles given an explicit value, so that the result does not depend on the
// state the profile remembers.
constexpr std::array<ViewToggle, 3> kViewToggles{{
    {".uno:ViewBounds", R"({"ViewBounds": {"type": "boolean", "value": "false"}})"},
    {".uno:TableBoundaries", R"({"TableBoundaries": {"type": "boolean", "value": "false"}})"},
    {".uno:SpellOnline", R"({"SpellOnline": {"type": "boolean", "value": "false"}})"},
}};

}  // namespace wordprocessor
