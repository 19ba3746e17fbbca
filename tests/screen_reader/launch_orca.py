#!/usr/bin/env python3
"""Starts the system's Orca (/usr/bin/orca, arguments as for it) the way the
screen-reader tests need it; Orca itself is not changed.

- Its debug log is written through at every line. Orca opens the file with
  Python's default block buffering, so the phrases spoken after a key would
  reach the file only once kilobytes more had been logged, or never.
- It runs beside other Orcas. Orca refuses to start while any other process of
  the same user is named orca; here it has a display and buses of its own, so
  a screen reader of another desktop on the same machine (another test run,
  say) is none of its business, nor is it of theirs: it keeps the name
  python3.
"""
import runpy
import sys

from orca import debug

ORCA = "/usr/bin/orca"

_println = debug.println


def _println_through(level, text="", timestamp=False):
    _println(level, text, timestamp)
    if debug.debugFile:
        debug.debugFile.flush()


debug.println = _println_through

sys.argv = [ORCA] + sys.argv[1:]
launcher = runpy.run_path(ORCA, run_name="orca_launcher")
scope = launcher["main"].__globals__
scope["otherOrcas"] = lambda: []
scope["setProcessName"] = lambda name: False
sys.exit(scope["main"]())
