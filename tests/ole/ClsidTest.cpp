/*
 * Tests ole::Clsid's text form and its 16-byte layout. parse reads the braced, dashed form and
 * stores the bytes in on-disk order. toString writes upper-case hex, and its output parses back to
 * an equal id. A default-constructed id is all zero and counts as null. Malformed text throws an
 * error whose message quotes the rejected input.
 */
#include <gtest/gtest.h>

#include "platform/errors/Error.h"
#include "platform/ole/Clsid.h"
#include "tests/support/ThrowsError.h"

using testing_support::throwsError;

namespace {

using ole::Clsid;

// The first three groups are stored byte-reversed and the last two are kept in text order.
TEST(Clsid, ParseStoresFieldsInDiskOrder) {
    const std::array<std::uint8_t, 16> word = {0x06, 0x09, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                               0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
    EXPECT_EQ(Clsid::parse("{00020906-0000-0000-C000-000000000046}").bytes, word);

    // Distinct bytes everywhere, so any swapped pair within a field shows.
    const std::array<std::uint8_t, 16> mixed = {0x44, 0x33, 0x22, 0x11, 0x66, 0x55, 0x88, 0x77,
                                                0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x01};
    // Traced: 11223344 becomes 44 33 22 11, 5566 becomes 66 55, 7788 becomes 88 77, and 99aa and
    // bbccddeeff01 are copied as written.
    EXPECT_EQ(Clsid::parse("{11223344-5566-7788-99aa-bbccddeeff01}").bytes, mixed);
}

TEST(Clsid, ToStringIsUppercaseAndRoundTrips) {
    Clsid id = Clsid::parse("{11223344-5566-7788-99aa-bbccddeeff01}");
    // Lower-case hex in the input comes back upper-case.
    EXPECT_EQ(id.toString(), "{11223344-5566-7788-99AA-BBCCDDEEFF01}");
    EXPECT_EQ(Clsid::parse(id.toString()), id);
}

TEST(Clsid, NullAndOrdering) {
    EXPECT_TRUE(Clsid{}.isNull());
    EXPECT_EQ(Clsid{}.toString(), "{00000000-0000-0000-0000-000000000000}");
    // A single set bit in the last byte is enough to make the id non-null and unequal to the
    // default.
    Clsid id = Clsid::parse("{00000000-0000-0000-0000-000000000001}");
    EXPECT_FALSE(id.isNull());
    EXPECT_NE(id, Clsid{});
}

TEST(Clsid, MalformedTextIsRejected) {
    // The last case has a space where a digit belongs, so the length is right and only the
    // character is wrong.
    const char* cases[] = {
        "",
        "00020906-0000-0000-C000-000000000046",     // no braces
        "{00020906-0000-0000-C000-000000000046",    // no closing brace
        "{00020906-0000-0000-C000-00000000004}",    // one digit short
        "{00020906-0000-0000-C000-0000000000460}",  // one digit over
        "{00020906-0000-0000-C000-00000000004G}",   // not hex
        "{0002090-60000-0000-C000-000000000046}",   // dash out of place
        "{00020906_0000-0000-C000-000000000046}",   // wrong separator
        "{00020906-0000-0000-C000-00000000 046}",
    };
    for (const char* text : cases) {
        // Each case has to be rejected, and the message must contain the exact text given.
        EXPECT_TRUE(throwsError([&] { (void)Clsid::parse(text); }, {.mentions = {text}}))
            << "the message quotes " << text;
    }
}

}  // namespace
