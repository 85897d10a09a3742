#!/usr/bin/env bash
# Starts the demo exam. Called by `make demo` after the build, which also built the demo
# installation (build/demo/install) with veldan-tool.
set -euo pipefail
build=${1:-build}
install="$build/demo/install"

if [ ! -f "$install/Veldan0.dat" ]; then
  echo "The demo installation is missing ($install/Veldan0.dat): the build did not produce it." >&2
  exit 1
fi
# The client finds its installation next to its own program file, as on an exam machine.
cp -f "$build/bin/veldan" "$install/veldan"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat <<MSG
There is no display here, so the exam window cannot open.
On a desktop, run:
    $install/veldan
Without one, start a virtual display (Xvfb is installed by the set-up) and point the client at it:
    Xvfb :99 -screen 0 1280x800x24 &
    DISPLAY=:99 $install/veldan &
then drive it with xdotool (for example: DISPLAY=:99 xdotool type A1001 key Return) and look at it
with a VNC server on :99 or a screenshot tool.
The installation is ready in $install; the demo tickets are listed in demo/README.md.
MSG
  exit 0
fi
exec "$install/veldan"
