// A termination signal, then a program that does not end in time: the last
// resort ends it, unless the program has begun to end in order. Each case
// runs in a child process, whose end the test reads.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

#include "app/TerminationSignals.h"

namespace {

constexpr int Survived = 3;  // the child's own exit: no last resort cut it short

int childExit(bool orderly) {
    const pid_t child = ::fork();
    if (child == 0) {
        {
            app::TerminationSignals signals([] {}, [] {});
            if (orderly)
                signals.shutdownBegun();
            std::raise(SIGTERM);
            // Well past the grace the last resort allows.
            ::usleep(1500 * 1000);
        }
        ::_exit(Survived);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TerminationSignals, TheLastResortEndsAStuckProgramButNotOneEndingInOrder) {
    EXPECT_EQ(childExit(false), 0) << "a program that does not end is ended";
    EXPECT_EQ(childExit(true), Survived) << "a program ending in order is left to end";
}

}  // namespace
