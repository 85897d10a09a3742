#!/usr/bin/env bash
# Runs every fuzz target for FUZZ_SECONDS (default 60) each, keeping corpora in build-fuzz/corpus.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
for target in "$build"/fuzz/*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  # Seeds live next to each target's source: fuzz/<area>/seeds[/<name>].
  seeds=()
  for d in fuzz/*/seeds/"$name" fuzz/*/seeds; do
    [ -d "$d" ] && [ -n "$(find "$d" -maxdepth 1 -type f -print -quit)" ] && seeds+=("$d")
  done
  echo "== $name ($seconds s)"
  QT_QPA_PLATFORM=offscreen "$target" -max_total_time="$seconds" -print_final_stats=1 "$corpus" "${seeds[@]}"
done
