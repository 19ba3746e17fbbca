#pragma once

#include <signal.h>

#include <array>
#include <cstddef>

namespace wordprocessor {

// The program's own handling of the termination signals and of SIGABRT, put
// back when this goes. The engine's init takes them over: it chains SIGINT
// and SIGTERM to the handlers it found, but ignores SIGHUP, and its own
// crash handling would keep an abort's last words from the terminal.
class KeptSignals {
public:
    KeptSignals() {
        for (std::size_t i = 0; i < kSignals.size(); ++i)
            sigaction(kSignals[i], nullptr, &saved_[i]);
    }
    ~KeptSignals() {
        for (std::size_t i = 0; i < kSignals.size(); ++i)
            sigaction(kSignals[i], &saved_[i], nullptr);
    }
    KeptSignals(const KeptSignals&) = delete;
    KeptSignals& operator=(const KeptSignals&) = delete;

private:
    static constexpr std::array<int, 4> kSignals{SIGINT, SIGTERM, SIGHUP, SIGABRT};
    std::array<struct sigaction, kSignals.size()> saved_{};
};

}  // namespace wordprocessor
