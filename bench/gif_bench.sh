#!/usr/bin/env bash
# CPU time (user + system, all threads) of `dabwick export --gif` of the full 42-frame enemy
# against gifsicle writing the same 42 frames (read from that GIF, compressed again), and the
# wall time of each, as the mean of many whole processes. Run by hand, not by CI; installs
# gifsicle with apt-get when it is missing.
#
# usage: bench/gif_bench.sh [BUILD_DIR] [RUNS]   (default build/, 100 runs)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
runs=${2:-100}
for program in dabwick dabwick_bench_enemy; do
  [ -x "$build/$program" ] || { echo "gif bench: no $program in $build (build it first)" >&2; exit 1; }
done
if ! command -v gifsicle >/dev/null; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq gifsicle >/dev/null
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/dabwick-gif-bench-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
cp "$repo"/data/default.pal "$repo"/data/dabwik.prf "$repo"/data/names.txt .
"$build/dabwick_bench_enemy" bat >/dev/null
"$build/dabwick" export bat.kve --gif frames.gif >/dev/null
[ "$(gifsicle --info frames.gif | head -n 1 | awk '{print $3}')" = 42 ] ||
  { echo "gif bench: the export does not hold 42 frames" >&2; exit 1; }

# "CPU ms, wall ms" per run of "$@": the shell's own count of the user and system time of the
# processes it waited for, and the wall time.
per_run() {
  local TIMEFORMAT='%U %S %R' times
  times=$({ time (for ((r = 0; r < runs; ++r)); do "$@" >/dev/null; done); } 2>&1)
  awk -v t="$times" -v n="$runs" \
    'BEGIN {split(t, f, " "); printf "%.2f %.2f", (f[1] + f[2]) * 1000 / n, f[3] * 1000 / n}'
}

read -r d_cpu d_wall <<<"$(per_run "$build/dabwick" export bat.kve --gif out.gif)"
read -r g_cpu g_wall <<<"$(per_run gifsicle frames.gif -o gifsicle.gif)"
echo "| Program (42 frames of 100 x 100) | CPU ms a run | wall ms a run | bytes |"
echo "|---|---|---|---|"
echo "| dabwick export --gif | $d_cpu | $d_wall | $(stat -c %s out.gif) |"
echo "| gifsicle (the same frames from that GIF) | $g_cpu | $g_wall | $(stat -c %s gifsicle.gif) |"
awk -v d="$d_cpu" -v g="$g_cpu" 'BEGIN {printf "CPU ratio dabwick / gifsicle: %.2f\n", d / g}'
