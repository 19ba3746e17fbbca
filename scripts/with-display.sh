#!/bin/sh
# Runs a program on the desktop; on a machine without one, on a private
# virtual display, so that `make run` works on a server too.
set -eu
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$@"
fi
echo "No display found: running on a virtual display (Xvfb)." >&2
exec xvfb-run -a -s "-screen 0 1280x900x24" "$@"
