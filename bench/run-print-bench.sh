#!/bin/sh
# Runs the print benchmark from an existing build inside the private CUPS test
# bed (needs root); builds nothing.
# usage: bench/run-print-bench.sh BUILD_DIR [--runs N] [--presses N] [--yardstick-runs N] [--work DIR]
set -eu
if [ $# -lt 1 ]; then
    echo "usage: $0 BUILD_DIR [--runs N] [--presses N] [--yardstick-runs N] [--work DIR]" >&2
    exit 64
fi
build=$(cd "$1" && pwd)
shift
exe=$build/bench/print_bench
if [ ! -x "$exe" ]; then
    echo "$exe not found: build the print_bench target first" >&2
    exit 66
fi
here=$(cd "$(dirname "$0")" && pwd)
# The engine's profile stays in the build folder, so that runs after the first
# are warm, as on a user's machine; the test bed's HOME is new every time.
export XDG_CACHE_HOME="$build/bench-cache"
exec sh "$here/../tests/print/with-scheduler.sh" "$exe" "$@"
