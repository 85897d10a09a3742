#!/usr/bin/env bash
# Runs every benchmark program and the comparison scripts under bench/.
set -euo pipefail
build=${1:-build-bench}
for b in "$build"/bench/*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  QT_QPA_PLATFORM=offscreen "$b"
done
for s in bench/*.sh; do
  [ -f "$s" ] || continue
  echo "== $s"
  bash "$s" "$build"
done
