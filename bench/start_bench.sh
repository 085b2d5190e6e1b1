#!/usr/bin/env bash
# How long a whole process of the commands takes from start to end: `dabwick --help` and
# `dabwick check` of one full enemy, by `dabwick` (which never loads the window library) and by
# dabwick-window (the same program with the window library and its dependencies loaded), beside
# the floor of starting a process at all (/bin/true), as built and as `cmake --install` puts
# them in place (stripped). Each is the mean of many runs. Run by hand, not by CI.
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

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
installed_front="$scratch/prefix/bin/dabwick"
installed_window="$scratch/prefix/libexec/dabwick/dabwick-window"

echo "| Process | dabwick, ms | dabwick-window, ms | shared libraries (dabwick / dabwick-window) |"
echo "|---|---|---|---|"
libs() { ldd "$1" | wc -l; }
echo "| /bin/true (the floor) | $(mean_ms /bin/true) | | |"
echo "| --help | $(mean_ms "$build/dabwick" --help) | $(mean_ms "$build/dabwick-window" --help) | $(libs "$build/dabwick") / $(libs "$build/dabwick-window") |"
echo "| check of a full 42-frame enemy | $(mean_ms "$build/dabwick" check bat.kve) | $(mean_ms "$build/dabwick-window" check bat.kve) | |"

# Built against installed, run by turns so that both meet the same load: "BUILT INSTALLED ARGS..."
# prints "built-ms | installed-ms". Bash's own clock (in microseconds) costs no process.
mean_ms_by_turns() {
  local built=$1 installed=$2 t0 t1 spent_built=0 spent_installed=0
  shift 2
  for ((r = 0; r < runs; ++r)); do
    t0=${EPOCHREALTIME/./}; "$built" "$@" >/dev/null; t1=${EPOCHREALTIME/./}
    spent_built=$((spent_built + t1 - t0))
    t0=${EPOCHREALTIME/./}; "$installed" "$@" >/dev/null; t1=${EPOCHREALTIME/./}
    spent_installed=$((spent_installed + t1 - t0))
  done
  awk -v b="$spent_built" -v i="$spent_installed" -v n="$runs" \
    'BEGIN {printf "%.2f | %.2f", b / n / 1e3, i / n / 1e3}'
}
echo
echo "| Process | built, ms | installed (stripped), ms |"
echo "|---|---|---|"
echo "| dabwick --help | $(mean_ms_by_turns "$build/dabwick" "$installed_front" --help) |"
echo "| dabwick check of a full 42-frame enemy | $(mean_ms_by_turns "$build/dabwick" "$installed_front" check bat.kve) |"
echo "| dabwick-window --help | $(mean_ms_by_turns "$build/dabwick-window" "$installed_window" --help) |"
