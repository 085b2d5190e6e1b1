#!/usr/bin/env bash
# The commands and Save As in a folder of many entries against the same in an empty folder, in
# one run: an import of a sheet to a new enemy, `export --gif`, `export --sheet`, a headless
# Save As of the full 42-frame enemy under a new name, and the file dialog of File > Open shown
# and scrolled 100 steps. Each is the median of several runs, as a whole process. Run by hand,
# not by CI.
#
# usage: bench/big_folder_bench.sh [BUILD_DIR] [ENTRIES] [RUNS]   (default build/, 100000, 5)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
entries=${2:-100000}
runs=${3:-5}
for program in dabwick dabwick_bench_enemy; do
  [ -x "$build/$program" ] || { echo "big folder bench: no $program in $build (build it first)" >&2; exit 1; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/dabwick-folder-bench-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
for place in empty full; do
  mkdir "$scratch/$place"
  cp "$repo"/data/default.pal "$repo"/data/dabwik.prf "$repo"/data/names.txt "$scratch/$place"/
  (cd "$scratch/$place" && "$build/dabwick_bench_enemy" bat >/dev/null &&
    "$build/dabwick" export bat.kve --sheet sheet.png --data sheet.json >/dev/null)
done
# The many entries: empty files with names of the enemies' kind.
(cd "$scratch/full" && seq -f 'e%06g.kve' 1 "$entries" | xargs touch)

# Save As through the menu, as a user does it (the file dialog of Save As lists the folder): File, Save As, the new name, Enter.
cat >"$scratch/save_as.txt" <<'SCRIPT'
keydown 57
keyup 57
wait 2
mouse 140 5
down left
up left
mouse 140 48
down left
up left
text copy
char 13
wait 8
SCRIPT

# File > Open, then $1 presses on the down arrow of the file list, each a scroll step.
browse_script() {
  printf 'keydown 57\nkeyup 57\nwait 2\nmouse 140 5\ndown left\nup left\nmouse 140 28\ndown left\nup left\nwait 2\nmouse 151 132\n'
  for ((i = 0; i < $1; ++i)); do printf 'down left\nup left\n'; done
}
browse_script 0 >"$scratch/browse.txt"
browse_script 100 >"$scratch/scroll.txt"

# Median wall time in milliseconds of running "$@" $runs times in folder $1; the command
# named by $clean_up runs after each, untimed.
median_ms() {
  local place=$1
  shift
  local times=()
  for ((r = 0; r < runs; ++r)); do
    local t0 t1
    t0=$(date +%s%N)
    (cd "$scratch/$place" && "$@" >/dev/null 2>&1) || { echo "big folder bench: $* failed in $place" >&2; exit 1; }
    t1=$(date +%s%N)
    times+=($(((t1 - t0) / 1000)))
    (cd "$scratch/$place" && rm -rf new new.kve walk.gif out.png COPY COPY.kve)
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR] = $1} END {printf "%.1f", a[int((NR + 1) / 2)] / 1000}'
}

echo "| Command | empty folder, ms | folder of $entries entries, ms | ratio |"
echo "|---|---|---|---|"
row() {
  local what=$1
  shift
  local e f
  e=$(median_ms empty "$@")
  f=$(median_ms full "$@")
  awk -v w="$what" -v e="$e" -v f="$f" 'BEGIN {printf "| %s | %s | %s | %.2f |\n", w, e, f, f / e}'
}
row "import SHEET --to NEW.kve" "$build/dabwick" import sheet.png --data sheet.json --to new.kve
row "export --gif" "$build/dabwick" export bat.kve --gif walk.gif
row "export --sheet" "$build/dabwick" export bat.kve --sheet out.png
row "Save As of 42 frames (headless)" "$build/dabwick" --headless --script "$scratch/save_as.txt" bat.kve
row "File > Open, the list shown (headless)" "$build/dabwick" --headless --script "$scratch/browse.txt"
row "the same and 100 scroll steps" "$build/dabwick" --headless --script "$scratch/scroll.txt"
