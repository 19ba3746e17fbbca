#pragma once

// What every benchmark reads off the clock and the kernel.

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace bench {

// CLOCK_MONOTONIC, in nanoseconds.
inline std::int64_t nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

inline double ms(std::int64_t ns) { return ns / 1e6; }

// This process's peak resident set so far.
inline long maxRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The median of `v`, or `ifEmpty` when there is nothing to take it of.
inline double median(std::vector<double> v, double ifEmpty) {
    if (v.empty())
        return ifEmpty;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace bench
