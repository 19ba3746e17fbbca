#!/bin/sh
# Runs the find and select benchmark at device pixel ratios 1 and 2.
# usage: bench/run-find-select-bench.sh BUILD_DIR
set -eu
if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 64
fi
exec "$(dirname "$0")/run-page-view-bench.sh" "$1" find_select_bench
