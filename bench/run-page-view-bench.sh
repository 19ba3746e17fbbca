#!/bin/sh
# Runs the page view benchmark (or another on-screen one, named) from an
# existing build at device pixel ratios 1 and 2, on the offscreen platform with
# a private cache; builds nothing.
# usage: bench/run-page-view-bench.sh BUILD_DIR [BENCH]
set -eu
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 BUILD_DIR [BENCH]" >&2
    exit 64
fi
bench=${2:-page_view_bench}
exe=$1/bench/$bench
if [ ! -x "$exe" ]; then
    echo "$exe not found: build the $bench target first" >&2
    exit 66
fi
cache=$(mktemp -d)
trap 'rm -rf "$cache"' EXIT INT TERM
for scale in 1 2; do
    QT_QPA_PLATFORM=offscreen XDG_CACHE_HOME=$cache QT_SCALE_FACTOR=$scale "$exe" 2>/dev/null
    echo
done
