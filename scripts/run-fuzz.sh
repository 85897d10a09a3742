#!/usr/bin/env bash
# Runs every fuzz target for FUZZ_SECONDS (default 60) each, keeping corpora in build-fuzz/corpus.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
for target in "$build"/fuzz/*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/$name"
  echo "== $name ($seconds s)"
  if [ -d "$seeds" ]; then
    QT_QPA_PLATFORM=offscreen "$target" -max_total_time="$seconds" -print_final_stats=1 "$corpus" "$seeds"
  else
    QT_QPA_PLATFORM=offscreen "$target" -max_total_time="$seconds" -print_final_stats=1 "$corpus"
  fi
done
