#!/bin/sh
# screenshot.sh OUT.png SECONDS PROGRAM [ARGS...]
# Starts PROGRAM on a private virtual display, waits, and saves a picture of
# the whole screen: how a new user first sees the program.
# SCREEN sets the display's size (default 1280x900x24). STEPS, if set, are
# xdotool commands (chained as xdotool allows) run after the wait, as a user
# would act; the picture is taken two seconds after them.
set -eu
out=$1; wait=$2; shift 2
display=:$((90 + $$ % 100))
Xvfb "$display" -screen 0 "${SCREEN:-1280x900x24}" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display "$@" &
program=$!
sleep "$wait"
if [ -n "${STEPS:-}" ]; then
    # Word splitting is wanted: STEPS is a list of xdotool arguments.
    # shellcheck disable=SC2086
    DISPLAY=$display xdotool $STEPS
    sleep 2
fi
DISPLAY=$display import -window root "$out"
kill $program 2>/dev/null || true
wait $program 2>/dev/null || true
