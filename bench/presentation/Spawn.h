#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace presentation {

// How a child process went.
struct Spawned {
    bool ok = false;
    int status = 0;
    double wallMs = 0;
    long maxRssKiB = 0;      // of the child and every descendant it waited for
    std::int64_t endNs = 0;  // when the child was gone, CLOCK_MONOTONIC
    std::string out;
};

// Runs `argv` without a shell, stdout captured, stderr to `errLog`, with
// `extraEnv` over this process's environment and the moment of the spawn in
// kSpawnVar; killed after `boundSeconds`.
Spawned spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv, const std::string& errLog,
              int boundSeconds);

}  // namespace presentation
