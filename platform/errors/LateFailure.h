#pragma once

#include <exception>
#include <functional>

namespace moravel {

// A failure of work that ends after the call that began it has returned (a
// document that loads while the window is already up): no handler is on the
// stack to catch it. It goes to the one place that shows failures, which the
// application object installs here for as long as it lives.
using LateFailureHandler = std::function<void(std::exception_ptr)>;

inline LateFailureHandler& lateFailureHandler() {
    static LateFailureHandler handler;
    return handler;
}

// Hands `error` to the installed handler. Returns false when none is
// installed (a caller without windows), so that the caller can say it itself.
inline bool reportLateFailure(std::exception_ptr error) {
    const LateFailureHandler& handler = lateFailureHandler();
    if (!handler)
        return false;
    handler(std::move(error));
    return true;
}

}  // namespace moravel
