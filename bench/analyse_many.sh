#!/usr/bin/env bash
# `veldan-tool analyse` and `report` over 1,000 and 10,000 generated results files of the demo
# exam: wall time and peak memory of each run. The files are generated once into a scratch folder
# outside the checkout (VELDAN_BENCH_RESULTS, by default $TMPDIR/veldan-bench-results).
set -euo pipefail
build=${1:-build-bench}
tool="$build/bin/veldan-tool"
generator="$build/bench-tools/generate_results"
package="$build/demo/install/Veldan4.dat"
scratch=${VELDAN_BENCH_RESULTS:-${TMPDIR:-/tmp}/veldan-bench-results}
for f in "$tool" "$generator" "$package"; do
  [ -e "$f" ] || { echo "analyse_many.sh: $f is missing (build with the demo and benchmarks)"; exit 0; }
done
for n in 1000 10000; do
  dir="$scratch/$n"
  "$generator" "$package" "$dir" "$n"
  for command in analyse report; do
    /usr/bin/time -f "$command $n files: %e s, peak %M KB" "$tool" "$command" "$dir" --format json > /dev/null
  done
done
