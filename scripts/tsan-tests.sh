#!/bin/sh
# Builds the tests that need neither the word processor's engine nor a print
# scheduler with ThreadSanitizer, in a build folder of their own, and runs
# them: the page view's renderer, the preload and the shutdown paths hand
# work between threads. Any report fails the run.
# usage: scripts/tsan-tests.sh [BUILD_DIR]   (default build-tsan)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-tsan}
# Qt is not built with ThreadSanitizer: what it synchronises inside its own
# library is invisible to it. The suppressions name each such case and why.
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$(pwd)/scripts/tsan.supp}"
# Not with MORAVEL_WERROR, for the same reason as the other sanitizer build.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORAVEL_SANITIZE_THREAD=ON -DMORAVEL_WERROR=OFF
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target engine_free_tests
ctest --test-dir "$build" -L engine-free -LE x11 --output-on-failure --timeout 900
