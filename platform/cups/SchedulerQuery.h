#pragma once

#include <cups/cups.h>

#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

// Questions to the print scheduler that the user interface can afford: each
// is asked on a connection of its own from a worker thread, and the caller
// waits for the answer only so long. CUPS reconnects and waits again after
// any failure on the way, so a server that takes the connection and stays
// silent would otherwise hold the window for minutes.
namespace moravel::cups {

// How long a caller waits for the scheduler's answer.
inline constexpr std::chrono::milliseconds QueryBound{3000};

// The scheduler could not be asked; what() says why, for the details: the
// server, and whether it is not running or does not answer.
class SchedulerUnreachable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
// Runs `ask` on a worker thread with a connection to the calling thread's
// server (null when there is none, with the reason as the second argument).
// The worker owns everything it touches, so a caller that stops waiting
// leaves it nothing dangling.
void startQuery(std::function<void(http_t*, const std::string&)> ask);
std::string noAnswer();
}  // namespace detail

// What `ask(http)` returns, or what it throws. Throws SchedulerUnreachable
// when no connection can be made or no answer comes within QueryBound.
template <class Ask>
auto askScheduler(Ask ask) -> std::invoke_result_t<Ask&, http_t*> {
    using Answer = std::invoke_result_t<Ask&, http_t*>;
    auto promise = std::make_shared<std::promise<Answer>>();
    std::future<Answer> answer = promise->get_future();
    detail::startQuery([promise, ask = std::move(ask)](http_t* http, const std::string& unreachable) mutable {
        try {
            if (!http)
                throw SchedulerUnreachable(unreachable);
            if constexpr (std::is_void_v<Answer>) {
                ask(http);
                promise->set_value();
            } else {
                promise->set_value(ask(http));
            }
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    if (answer.wait_for(QueryBound) != std::future_status::ready)
        throw SchedulerUnreachable(detail::noAnswer());
    return answer.get();
}

}  // namespace moravel::cups
