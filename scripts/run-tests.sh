#!/bin/sh
# Runs every test. Widget tests use Qt's offscreen platform and print tests
# start their own private print scheduler, so no display or system service is
# needed; tests that need root say so and are skipped without it.
set -eu
build=${1:-build}
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 0700 "$XDG_RUNTIME_DIR"
ctest --test-dir "$build" --output-on-failure --timeout 900
