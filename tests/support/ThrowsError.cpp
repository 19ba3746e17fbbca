/*
 * Compares a thrown error with an ExpectedError one field at a time, skipping empty fields. It
 * returns a failure naming the first mismatch, checking in order: code, whole message, prefix,
 * then each mention.
 */
#include "tests/support/ThrowsError.h"

#include <ios>

namespace testing_support {

::testing::AssertionResult errorMatches(const moravel::Error& error, const ExpectedError& expected) {
    const std::string message = error.message();
    if (expected.code && error.code() != *expected.code) {
        return ::testing::AssertionFailure()
               << "threw code 0x" << std::hex << error.code() << " instead of 0x" << *expected.code << ": " << message;
    }
    if (expected.message && message != *expected.message)
        return ::testing::AssertionFailure() << "said \"" << message << "\" instead of \"" << *expected.message << '"';
    // An empty prefix matches every message, so a prefix left unset checks nothing.
    if (!message.starts_with(expected.prefix))
        return ::testing::AssertionFailure()
               << "said \"" << message << "\", which does not begin \"" << expected.prefix << '"';
    for (const std::string& part : expected.mentions) {
        if (message.find(part) == std::string::npos)
            return ::testing::AssertionFailure() << "said \"" << message << "\", without \"" << part << '"';
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
