#!/usr/bin/env bash
# Runs fuzz targets for FUZZ_SECONDS (default 60) each, keeping corpora in build-fuzz/corpus.
#   run-fuzz.sh [BUILD [TARGET...]]   every target of BUILD/fuzz, or only the ones named
# Each target starts from its own seeds, fuzz/<area>/seeds/<target>/, and from its corpus of
# earlier runs. A finding (crash, sanitizer report, timeout, runaway memory) stops the script
# with the fuzzer's non-zero status; the reproducer is left in the current folder.
set -euo pipefail
build=${1:-build-fuzz}
shift || true
seconds=${FUZZ_SECONDS:-60}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for target in "$build"/fuzz/*; do
    [ -f "$target" ] && [ -x "$target" ] && targets+=("$(basename "$target")")
  done
fi
for name in "${targets[@]}"; do
  target="$build/fuzz/$name"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  for d in fuzz/*/seeds/"$name"; do
    [ -d "$d" ] && seeds+=("$d")
  done
  echo "== $name ($seconds s)"
  QT_QPA_PLATFORM=offscreen "$target" -max_total_time="$seconds" -print_final_stats=1 "$corpus" "${seeds[@]}"
done
