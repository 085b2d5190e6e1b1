#!/usr/bin/env bash
# How long a whole process of the commands takes from start to end: `dabwick --help` and
# `dabwick check` of one full enemy, by `dabwick` (which never loads the window library) and by
# dabwick-window (the same program with the window library and its dependencies loaded), beside
# the floor of starting a process at all (/bin/true). Each is the mean of many runs. Run by
# hand, not by CI.
#
# usage: bench/start_bench.sh [BUILD_DIR] [RUNS]   (default build/, 200 runs)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
runs=${2:-200}
for program in dabwick dabwick-window dabwick_bench_enemy; do
  [ -x "$build/$program" ] || { echo "start bench: no $program in $build (build it first)" >&2; exit 1; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/dabwick-start-bench-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
cp "$repo"/data/default.pal "$repo"/data/dabwik.prf "$repo"/data/names.txt .
"$build/dabwick_bench_enemy" bat >/dev/null

# Mean wall time in milliseconds of one run of "$@".
mean_ms() {
  local t0 t1
  t0=$(date +%s%N)
  for ((r = 0; r < runs; ++r)); do "$@" >/dev/null; done
  t1=$(date +%s%N)
  awk -v ns="$((t1 - t0))" -v n="$runs" 'BEGIN {printf "%.2f", ns / n / 1e6}'
}

echo "| Process | dabwick, ms | dabwick-window, ms | shared libraries (dabwick / dabwick-window) |"
echo "|---|---|---|---|"
libs() { ldd "$1" | wc -l; }
echo "| /bin/true (the floor) | $(mean_ms /bin/true) | | |"
echo "| --help | $(mean_ms "$build/dabwick" --help) | $(mean_ms "$build/dabwick-window" --help) | $(libs "$build/dabwick") / $(libs "$build/dabwick-window") |"
echo "| check of a full 42-frame enemy | $(mean_ms "$build/dabwick" check bat.kve) | $(mean_ms "$build/dabwick-window" check bat.kve) | |"
