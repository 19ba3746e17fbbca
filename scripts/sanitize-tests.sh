#!/bin/sh
# Builds the tests that need neither the word processor's engine nor a print
# scheduler with AddressSanitizer and UndefinedBehaviorSanitizer, in a build
# folder of their own, and runs them. Among them is the replay of the kept
# fuzz inputs. Any sanitizer report fails the run.
# usage: scripts/sanitize-tests.sh [BUILD_DIR]   (default build-sanitize)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-sanitize}
# No leak checking: Qt, fontconfig, the platform plugin and the office engine
# (which the build runs once to prepare its profile) keep their caches until
# the process ends, and those reports would drown real faults. Every other
# address and undefined-behaviour report fails the run.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:detect_stack_use_after_return=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
# Not with MORAVEL_WERROR: under the sanitizers GCC 12 reports
# maybe-uninitialized inside std::variant that it does not report otherwise;
# the ordinary build already keeps the code warning-free.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORAVEL_SANITIZE=ON -DMORAVEL_WERROR=OFF
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target engine_free_tests
ctest --test-dir "$build" -L engine-free --output-on-failure --timeout 900
