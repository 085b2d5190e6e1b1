#!/usr/bin/env bash
# CPU time (user + system, every thread) of `dabwick export --frames` and `dabwick import
# --frames` of the full 42-frame enemy against `dabwick export --sheet` of the same enemy, each
# with --data, with the enemy and its pictures in a folder 1, 8 and 14 levels below the current
# one. The per-frame commands name 43 files to write or read beside the enemy's 43, so what
# each name costs to resolve shows; a sheet names two. The rounds interleave every command and
# depth, so that a machine busy with other work slows them alike, and each figure is the median
# of its rounds. Run by hand, not by CI; uses perf where it is there.
#
# usage: bench/frames_bench.sh [BUILD_DIR] [ROUNDS]   (default build/, 40 rounds)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
rounds=${2:-40}
for program in dabwick dabwick_bench_enemy; do
  [ -x "$build/$program" ] || { echo "frames bench: no $program in $build (build it first)" >&2; exit 1; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/dabwick-frames-bench-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
cp "$repo"/data/default.pal "$repo"/data/dabwik.prf "$repo"/data/names.txt .

# The CPU milliseconds of one run of "$@": perf's task clock where perf may count, else the
# shell's count of the user and system time of the process.
if command -v perf >/dev/null && perf stat -e task-clock true >/dev/null 2>&1; then
  cpu_ms() { perf stat -x, -e task-clock "$@" 2>&1 >/dev/null | awk -F, '/task-clock/ {print $1}'; }
else
  cpu_ms() {
    local TIMEFORMAT='%U %S' t
    t=$({ time "$@" >/dev/null 2>&1; } 2>&1)
    awk -v t="$t" 'BEGIN {split(t, f, " "); print (f[1] + f[2]) * 1000}'
  }
fi

depths=(1 8 14)
for depth in "${depths[@]}"; do
  folder=d$depth/$(printf 'level%d/' $(seq "$depth"))
  mkdir -p "$folder"
  cp default.pal dabwik.prf names.txt "$folder"
  (cd "$folder" && "$build/dabwick_bench_enemy" bat >/dev/null)
  # Every output there already, as when a command is run again.
  "$build/dabwick" export "${folder}bat.kve" --sheet "${folder}s.png" --data "${folder}s.json" >/dev/null
  "$build/dabwick" export "${folder}bat.kve" --frames "${folder}f-{frame}.png" --data "${folder}f.json" >/dev/null
  "$build/dabwick" import --frames "${folder}f-{frame}.png" --data "${folder}f.json" --to "${folder}back.kve" >/dev/null 2>&1
done

for ((r = 0; r < rounds; ++r)); do
  for depth in "${depths[@]}"; do
    folder=d$depth/$(printf 'level%d/' $(seq "$depth"))
    echo "sheet $depth $(cpu_ms "$build/dabwick" export "${folder}bat.kve" --sheet "${folder}s.png" --data "${folder}s.json")"
    echo "frames $depth $(cpu_ms "$build/dabwick" export "${folder}bat.kve" --frames "${folder}f-{frame}.png" --data "${folder}f.json")"
    echo "import $depth $(cpu_ms "$build/dabwick" import --frames "${folder}f-{frame}.png" --data "${folder}f.json" --to "${folder}back.kve" --force)"
  done
done >times.txt

median() { awk -v k="$1" -v d="$2" '$1 == k && $2 == d {print $3}' times.txt | sort -g |
  awk '{v[NR] = $1} END {print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }
echo "| folder depth | export --sheet, CPU ms | export --frames, CPU ms | frames / sheet | import --frames, CPU ms |"
echo "|---|---|---|---|---|"
for depth in "${depths[@]}"; do
  awk -v d="$depth" -v s="$(median sheet "$depth")" -v f="$(median frames "$depth")" \
    -v i="$(median import "$depth")" 'BEGIN {printf "| %d | %.2f | %.2f | %.2f | %.2f |\n", d, s, f, f / s, i}'
done
awk -v a="$(median frames 1)" -v b="$(median frames 14)" -v c="$(median import 1)" \
  -v e="$(median import 14)" 'BEGIN {printf "14 levels deep / 1 level deep: export --frames %.2f, import --frames %.2f\n", b / a, e / c}'
echo "(median of $rounds interleaved rounds, CPU of every thread)"
