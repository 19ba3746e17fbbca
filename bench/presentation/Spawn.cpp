/*
 * Runs one child process and collects what the benchmark reads from it. stdin comes from
 * /dev/null, stdout goes through a pipe and stderr is appended to a log. The environment is merged
 * with the overrides plus a spawn timestamp. After the child exits, its status, wall time and peak
 * RSS come from wait4. stdout is read to end-of-file before the child is reaped, so the child
 * never blocks on a full pipe.
 */
#include "Spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ChildProtocol.h"
#include "bench/Measure.h"

extern char** environ;

namespace presentation {

using bench::ms;
using bench::nowNs;

Spawned spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv, const std::string& errLog,
              int boundSeconds) {
    Spawned result;
    int pipeFd[2];
    // Both pipe ends are close-on-exec, but the duplicate that dup2 makes as fd 1 does not carry
    // the flag, so the child keeps only its stdout.
    if (pipe2(pipeFd, O_CLOEXEC) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);

    std::vector<std::string> envStrings;
    // Inherited entries whose name is also in extraEnv are dropped, so each variable appears once.
    // For example, an inherited XDG_CACHE_HOME gives way to the given one.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        const bool replaced = std::any_of(extraEnv.begin(), extraEnv.end(),
                                          [&](const std::string& x) { return x.substr(0, x.find('=')) == name; });
        if (!replaced)
            envStrings.push_back(entry);
    }
    envStrings.insert(envStrings.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp, args;
    for (std::string& s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStrings = argv;
    for (std::string& s : argStrings)
        args.push_back(s.data());
    args.push_back(nullptr);

    // The spawn timestamp goes in last, as close to the spawn as it can be.
    std::string spawnEntry = std::string(kSpawnVar) + "=";
    // A slot is reserved before the terminating null, so that the timestamp can be read and
    // written as the very last step before the spawn.
    envp.insert(envp.end() - 1, nullptr);
    const std::int64_t begin = nowNs();
    spawnEntry += std::to_string(begin);
    // The pointer is taken only after the string is complete, because appending to it may move its
    // buffer.
    envp[envp.size() - 2] = spawnEntry.data();
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFd[1]);
    if (rc != 0) {
        close(pipeFd[0]);
        std::fprintf(stderr, "cannot run %s: %s\n", args[0], std::strerror(rc));
        return result;
    }

    const std::int64_t deadline = begin + std::int64_t(boundSeconds) * 1'000'000'000;
    char buffer[4096];
    bool timedOut = false;
    for (;;) {
        pollfd p{pipeFd[0], POLLIN, 0};
        // This is the time left in ms, floored at 0. An expired deadline makes poll return 0 at
        // once, which leads to the kill below.
        const int left = static_cast<int>(std::max<std::int64_t>(0, (deadline - nowNs()) / 1'000'000));
        const int n = poll(&p, 1, left);
        if (n == 0) {
            timedOut = true;
            // The killed child is still reaped by wait4 below, and its run is marked failed
            // through timedOut.
            kill(pid, SIGKILL);
            break;
        }
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        const ssize_t got = read(pipeFd[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // End-of-file comes once every write end is closed, both the child's and those of any
        // descendant that inherited its stdout. A read error also ends the loop.
        if (got <= 0)
            break;
        result.out.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeFd[0]);
    rusage usage{};
    int status = 0;
    // wait4 is retried on EINTR so that the child is always reaped and its usage read.
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    result.endNs = nowNs();
    result.wallMs = ms(result.endNs - begin);
    result.status = status;
    result.maxRssKiB = usage.ru_maxrss;
    // ok needs no timeout and an exit code of 0. Death by a signal, SIGTERM included, counts as a
    // failure.
    result.ok = !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

}  // namespace presentation
