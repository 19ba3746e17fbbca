#pragma once

#include <string>

namespace ole {

// Automation strings are UTF-16; messages and the rest of the program speak
// UTF-8. A lone surrogate becomes U+FFFD rather than breaking the text.
std::string toUtf8(const std::u16string& text);

}  // namespace ole
