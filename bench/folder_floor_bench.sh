#!/usr/bin/env bash
# The file dialog and Save As in a folder of many entries against their floors, measured side by
# side in one run: showing File > Open's lists against a plain program that reads the folder's
# entries once, and Save As of the 42-frame enemy against a plain program that lists the folder
# once and writes, syncs and renames the same 43 files. The editor's side is its whole headless
# run less the same run without the command (start, title, end); each figure is the median of
# interleaved rounds. Run by hand, not by CI.
#
# usage: bench/folder_floor_bench.sh [BUILD_DIR] [ENTRIES] [ROUNDS]   (default build/, 100000, 7)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
entries=${2:-100000}
rounds=${3:-7}
for program in dabwick dabwick_bench_enemy dabwick_bench_floor; do
  [ -x "$build/$program" ] || { echo "folder floor bench: no $program in $build (build it first)" >&2; exit 1; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/dabwick-floor-bench-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
full=$scratch/full
mkdir "$full"
cp "$repo"/data/default.pal "$repo"/data/dabwik.prf "$repo"/data/names.txt "$full"/
(cd "$full" && "$build/dabwick_bench_enemy" bat >/dev/null)
(cd "$full" && seq -f 'e%06g.kve' 1 "$entries" | xargs touch)

start='keydown 57\nkeyup 57\nwait 2\n'
printf "$start"'wait 8\n' >"$scratch/idle.txt"
printf "$start"'mouse 140 5\ndown left\nup left\nmouse 140 28\ndown left\nup left\nwait 8\n' >"$scratch/open.txt"
printf "$start"'mouse 140 5\ndown left\nup left\nmouse 140 48\ndown left\nup left\ntext copy\nchar 13\nwait 8\n' >"$scratch/save_as.txt"

# Microseconds of one run of "$@" in the full folder; the copy a save made is removed after.
run_us() {
  local t0 t1
  t0=$(date +%s%N)
  (cd "$full" && "$@" >/dev/null 2>&1) || { echo "folder floor bench: $* failed" >&2; exit 1; }
  t1=$(date +%s%N)
  rm -rf "$full/COPY" "$full/COPY.kve"
  echo $(((t1 - t0) / 1000))
}
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

declare -A times
for ((r = 0; r < rounds; ++r)); do
  times[idle]+="$(run_us "$build/dabwick" --headless --script "$scratch/idle.txt") "
  times[idle_bat]+="$(run_us "$build/dabwick" --headless --script "$scratch/idle.txt" bat.kve) "
  times[open]+="$(run_us "$build/dabwick" --headless --script "$scratch/open.txt") "
  times[list]+="$(run_us "$build/dabwick_bench_floor" list .) "
  times[save_as]+="$(run_us "$build/dabwick" --headless --script "$scratch/save_as.txt" bat.kve) "
  times[save]+="$(run_us "$build/dabwick_bench_floor" save . bat) "
done
m() { tr ' ' '\n' <<<"${times[$1]}" | grep . | median; }

echo "| In a folder of $entries entries | editor, ms | floor, ms | editor / floor |"
echo "|---|---|---|---|"
awk -v open="$(m open)" -v idle="$(m idle)" -v list="$(m list)" \
    -v save_as="$(m save_as)" -v idle_bat="$(m idle_bat)" -v save="$(m save)" 'BEGIN {
  e = (open - idle) / 1000; f = list / 1000
  printf "| File > Open, the lists shown / the folder listed | %.1f | %.1f | %.2f |\n", e, f, e / f
  e = (save_as - idle_bat) / 1000; f = save / 1000
  printf "| Save As of 42 frames / listed once, 43 files written, synced, renamed | %.1f | %.1f | %.2f |\n", e, f, e / f
}'
