#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors/Error.h"

namespace testing_support {

// What a call that must fail has to throw; fields left empty are not checked.
// An OLE failure's code is its HRESULT.
struct ExpectedError {
    // Each member has its own initializer, so that a designated initializer
    // may leave any of them out without a warning.
    std::optional<std::uint32_t> code{};
    std::optional<std::string> message{};  // the whole message
    std::string prefix{};                  // how the message begins
    std::vector<std::string> mentions{};   // parts the message contains
};

::testing::AssertionResult errorMatches(const moravel::Error& error, const ExpectedError& expected);

// Whether `call` throws an E (moravel::Error or a kind of it) as expected.
//   EXPECT_TRUE(throwsError<ole::AutomationError>([&] { ... }, {.code = ole::E_INVALIDARG, .mentions = {"«x»"}}));
template <class E = moravel::Error, class F>
::testing::AssertionResult throwsError(F&& call, const ExpectedError& expected = {}) {
    try {
        std::forward<F>(call)();
    } catch (const E& e) {
        return errorMatches(e, expected);
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << "threw another kind of error: " << e.what();
    }
    return ::testing::AssertionFailure() << "threw nothing";
}

}  // namespace testing_support
