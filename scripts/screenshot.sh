#!/bin/sh
# screenshot.sh OUT.png SECONDS PROGRAM [ARGS...]
# Starts PROGRAM on a private virtual display, waits, and saves a picture of
# the whole screen: how a new user first sees the program.
set -eu
out=$1; wait=$2; shift 2
display=:$((90 + $$ % 100))
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display "$@" &
program=$!
sleep "$wait"
DISPLAY=$display import -window root "$out"
kill $program 2>/dev/null || true
wait $program 2>/dev/null || true
