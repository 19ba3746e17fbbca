/*
 * Converts class ids between braced hex text and the byte order kept in Clsid::bytes. parse
 * matches the text against a template character by character, checks the literal braces and
 * dashes, and turns each hex pair into one byte placed through kDiskIndex. toString undoes that
 * mapping before formatting. Bad text raises AutomationError with E_INVALIDARG.
 */
#include "platform/ole/Clsid.h"

#include <algorithm>
#include <cstdio>

#include "platform/ole/AutomationError.h"

namespace ole {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Text order of the 16 bytes, mapped to their position on disk: the first
// three fields are little-endian integers, the last eight bytes are stored as
// written.
constexpr std::array<int, 16> kDiskIndex = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};

}  // namespace

Clsid Clsid::parse(std::string_view text) {
    auto bad = [&]() -> AutomationError {
        return AutomationError(E_INVALIDARG, "Invalid class id \"" + std::string(text) +
                                                 "\": expected {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}");
    };
    constexpr std::string_view kShape = "{........-....-....-....-............}";
    if (text.size() != kShape.size())
        throw bad();

    Clsid id;
    int byte = 0;
    // Every run of dots in kShape has even length, so a hex pair never straddles a dash and text[i
    // + 1] stays in range. The 32 dots yield exactly 16 bytes.
    for (std::size_t i = 0; i < text.size();) {
        if (kShape[i] != '.') {
            if (text[i] != kShape[i])
                throw bad();
            ++i;
            continue;
        }
        int hi = hexDigit(text[i]);
        int lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            throw bad();
        // For "{00020906-...", the first pair "00" lands in bytes[3] and the fourth pair "06" in
        // bytes[0], so the field is stored as 06 09 02 00.
        id.bytes[kDiskIndex[byte++]] = static_cast<std::uint8_t>(hi << 4 | lo);
        i += 2;
    }
    return id;
}

std::string Clsid::toString() const {
    std::array<std::uint8_t, 16> text{};
    for (int i = 0; i < 16; ++i)
        text[i] = bytes[kDiskIndex[i]];
    // The formatted id is 38 characters, so 40 leaves room for the terminator.
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", text[0],
                  text[1], text[2], text[3], text[4], text[5], text[6], text[7], text[8], text[9], text[10], text[11],
                  text[12], text[13], text[14], text[15]);
    return buf;
}

bool Clsid::isNull() const {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

}  // namespace ole
