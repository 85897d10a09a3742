#!/usr/bin/env bash
# Peak memory (resident set, GNU time's %M) and wall time of the data tool's container commands:
#   ls, extract, cat (the largest file) and report on a media container of about 100 MB
#   (500 files of mixed size, random bytes, enciphered), and pack of 1,000 and 5,000 files of
#   2 KB. The tool's own floor (--help, which loads the libraries and nothing else) is printed
#   first: a reader that streams stays a few MiB above it whatever the container's size.
# Scratch files go to a folder under $TMPDIR (never the checkout) that is removed at the end.
# Usage: bench/tools/container_memory.sh [BUILD_DIR] [KEY_FILE]   (BUILD_DIR: build-bench)
set -euo pipefail
build=${1:-build-bench}
keys=${2:-keys/demo.keys}
tool="$build/bin/veldan-tool"
[ -x "$tool" ] || { echo "no $tool: build the veldan-tool target first" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is needed for the peak memory" >&2; exit 2; }
keys=$(realpath "$keys")
tool=$(realpath "$tool")
work=$(mktemp -d "${TMPDIR:-/tmp}/veldan-bench-container.XXXXXX")
trap 'rm -rf "$work"' EXIT

# measure LABEL COMMAND...: runs the command once (output dropped, a failure reported but not
# fatal: report refuses a media container) and prints its wall time and peak memory.
measure() {
  local label=$1
  shift
  local status=0
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" > /dev/null 2> "$work/err" || status=$?
  read -r seconds kb < <(tail -1 "$work/time")
  awk -v l="$label" -v s="$seconds" -v k="$kb" -v st="$status" \
    'BEGIN { printf "%-22s %7.2f s   peak %7.1f MiB%s\n", l, s, k / 1024, st != 0 ? "   (exit status " st ")" : "" }'
}

measure "floor (--help)" "$tool" --help

mkdir -p "$work/media"
# Mostly pictures of 50-400 KB, some small texts, a few 2 MB files; random bytes do not compress.
for i in $(seq 0 499); do
  if (( i % 50 == 0 )); then size=2000000
  elif (( i % 5 == 0 )); then size=$(( 3000 + i * 7 ))
  else size=$(( 50000 + (i * 7919) % 350000 )); fi
  head -c "$size" /dev/urandom > "$work/media/media$i.png"
done
"$tool" --keys "$keys" pack "$work/media.dat" "$work"/media/*
echo "media container: 500 files, $(( $(stat -c %s "$work/media.dat") / 1048576 )) MiB"
measure "ls" "$tool" --keys "$keys" ls "$work/media.dat"
measure "extract" "$tool" --keys "$keys" extract "$work/media.dat" "$work/out"
measure "cat (2 MB file)" "$tool" --keys "$keys" cat "$work/media.dat" media0.png
measure "report" "$tool" --keys "$keys" report "$work/media.dat"
cmp -s <(cd "$work/out" && sha256sum -- * | sort) <(cd "$work/media" && sha256sum -- * | sort) \
  || { echo "extract did not give back the packed files" >&2; exit 1; }
rm -rf "$work/media" "$work/out" "$work/media.dat"

for count in 1000 5000; do
  mkdir -p "$work/small"
  head -c $(( count * 2048 )) /dev/urandom | split -b 2048 -d -a 4 --additional-suffix=.txt - "$work/small/file"
  measure "pack $count files" "$tool" --keys "$keys" pack "$work/small.dat" "$work"/small/*
  rm -rf "$work/small" "$work/small.dat"
done
