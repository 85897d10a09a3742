#!/usr/bin/env bash
# Runs a test program on a private Xvfb display with Qt's X11 platform, for the behaviour that
# only a real X server shows (focus, keyboard grabs, window states).
# Usage: run_under_xvfb.sh PROGRAM [ARGS...]
set -euo pipefail
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (scripts/bootstrap.sh installs it)" >&2; exit 1; }
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$fifo"' EXIT
read -r -t 20 display <"$fifo"
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
"$@"
