#!/usr/bin/env bash
# Side by side with 7-Zip on the same files in the same run: whole commands, both encrypted.
#   veldan-tool pack     vs  7z a -mx0 -p<password> -mhe=on
#   veldan-tool ls       vs  7z l
#   veldan-tool extract  vs  7z x
# Prints both times and the ratio (veldan / 7z) for each; a ratio at most 1.0 means faster; and
# each command's peak memory (resident set, GNU time's %M) when /usr/bin/time is there.
# Usage: bench/compare_7z.sh [BUILD_DIR] [KEY_FILE]   (files: 500, about 100 MB, mixed sizes)
set -euo pipefail
build=${1:-build}
keys=${2:-keys/demo.keys}
tool="$build/bin/veldan-tool"
[ -x "$tool" ] || { echo "no $tool: build the veldan-tool target first" >&2; exit 2; }
command -v 7z > /dev/null || { echo "7z not found (Debian: apt-get install p7zip-full)" >&2; exit 2; }
password=$(awk -F= '/^\[/{section=$0} section=="[container]" && $1=="password"{print substr($0, index($0, "=") + 1)}' "$keys")
[ -n "$password" ] || { echo "no [container] password in $keys" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src"
# Mostly pictures of 50-400 KB, some small texts, a few 2 MB files; random bytes do not compress.
for i in $(seq 0 499); do
  if (( i % 50 == 0 )); then size=2000000
  elif (( i % 5 == 0 )); then size=$(( 3000 + i * 7 ))
  else size=$(( 50000 + (i * 7919) % 350000 )); fi
  head -c "$size" /dev/urandom > "$work/src/media$i.png"
done
total=$(du -sb "$work/src" | cut -f1)
echo "files: 500, bytes: $total"

now() { date +%s%N; }
timer=()
[ -x /usr/bin/time ] && timer=(/usr/bin/time -f %M -o "$work/peak")
# run COMMAND...: runs the command once, output dropped, and leaves its time in $elapsed (ms) and
# its peak memory in $peak (KB, 0 when unknown).
run() {
  local start end
  start=$(now)
  "${timer[@]}" "$@" > /dev/null
  end=$(now)
  elapsed=$(( (end - start) / 1000000 ))
  peak=0
  [ ${#timer[@]} -gt 0 ] && peak=$(tail -1 "$work/peak")
}
compare() {
  local label=$1 ours=$2 theirs=$3 ours_kb=$4 theirs_kb=$5
  awk -v l="$label" -v a="$ours" -v b="$theirs" -v ma="$ours_kb" -v mb="$theirs_kb" \
    'BEGIN { r = (b > 0) ? a / b : 0;
             printf "%-8s veldan %6d ms   7z %6d ms   ratio %.2f   peak memory veldan %5.1f MiB   7z %5.1f MiB\n",
                    l, a, b, r, ma / 1024, mb / 1024 }'
}

files=("$work"/src/*)
sync
run "$tool" --keys "$keys" pack "$work/media.dat" "${files[@]}"; pack_ours=$elapsed; pack_ours_kb=$peak
run 7z a -mx0 -p"$password" -mhe=on "$work/media.7z" "${files[@]}"; pack_7z=$elapsed; pack_7z_kb=$peak
run "$tool" --keys "$keys" ls "$work/media.dat"; ls_ours=$elapsed; ls_ours_kb=$peak
run 7z l -p"$password" "$work/media.7z"; ls_7z=$elapsed; ls_7z_kb=$peak
run "$tool" --keys "$keys" extract "$work/media.dat" "$work/out-veldan"; extract_ours=$elapsed; extract_ours_kb=$peak
run 7z x -p"$password" -o"$work/out-7z" "$work/media.7z"; extract_7z=$elapsed; extract_7z_kb=$peak

cmp -s <(cd "$work/out-veldan" && sha256sum * | sort) <(cd "$work/src" && sha256sum * | sort) \
  || { echo "veldan-tool extract did not give back the packed files" >&2; exit 1; }
compare pack "$pack_ours" "$pack_7z" "$pack_ours_kb" "$pack_7z_kb"
compare ls "$ls_ours" "$ls_7z" "$ls_ours_kb" "$ls_7z_kb"
compare extract "$extract_ours" "$extract_7z" "$extract_ours_kb" "$extract_7z_kb"
