#!/bin/sh
# Runs the presentation benchmark from an existing build; builds nothing.
# usage: bench/run-presentation-bench.sh BUILD_DIR [presentation_bench options]
#   e.g. bench/run-presentation-bench.sh build-g --runs 7 --delays 0,1000
set -eu
if [ $# -lt 1 ]; then
    echo "usage: $0 BUILD_DIR [--runs N] [--delays MS,...] [--document FILE] [--soffice PATH] [--work DIR] [--keep]" >&2
    exit 64
fi
build=$1
shift
exe=$build/bench/presentation_bench
if [ ! -x "$exe" ]; then
    echo "$exe not found: build the presentation_bench target first" >&2
    exit 66
fi
exec "$exe" "$@"
