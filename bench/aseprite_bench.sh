#!/usr/bin/env bash
# CPU time (user + system, all threads) and wall time of `dabwick export --aseprite` of the full
# 42-frame enemy against its `--sheet` export (the sheet alone, and with its JSON), and of the
# import of that sprite against the import of the sheet (alone, and with its JSON), as the mean
# of many whole processes. Run by hand, not by CI.
#
# usage: bench/aseprite_bench.sh [BUILD_DIR] [RUNS]   (default build/, 100 runs)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
runs=${2:-100}
for program in dabwick dabwick_bench_enemy; do
  [ -x "$build/$program" ] || { echo "aseprite bench: no $program in $build (build it first)" >&2; exit 1; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/dabwick-aseprite-bench-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
cp "$repo"/data/default.pal "$repo"/data/dabwik.prf "$repo"/data/names.txt .
"$build/dabwick_bench_enemy" bat >/dev/null
"$build/dabwick" export bat.kve --sheet s.png --data s.json >/dev/null
"$build/dabwick" export bat.kve --aseprite a.aseprite >/dev/null

# "CPU ms, wall ms" per run of "$@": the shell's own count of the user and system time of the
# processes it waited for, and the wall time.
per_run() {
  local TIMEFORMAT='%U %S %R' times
  times=$({ time (for ((r = 0; r < runs; ++r)); do "$@" >/dev/null 2>&1; done); } 2>&1)
  awk -v t="$times" -v n="$runs" \
    'BEGIN {split(t, f, " "); printf "%.2f %.2f", (f[1] + f[2]) * 1000 / n, f[3] * 1000 / n}'
}

d=$build/dabwick
read -r sheet_cpu sheet_wall <<<"$(per_run "$d" export bat.kve --sheet out.png)"
read -r data_cpu data_wall <<<"$(per_run "$d" export bat.kve --sheet out.png --data out.json)"
read -r ase_cpu ase_wall <<<"$(per_run "$d" export bat.kve --aseprite out.aseprite)"
read -r isheet_cpu isheet_wall <<<"$(per_run "$d" import s.png --to i1.kve --force)"
read -r idata_cpu idata_wall <<<"$(per_run "$d" import s.png --data s.json --to i2.kve --force)"
read -r iase_cpu iase_wall <<<"$(per_run "$d" import a.aseprite --to i3.kve --force)"
cmp -s i2.kve i3.kve || { echo "aseprite bench: the two imports differ" >&2; exit 1; }

echo "| Command (the full enemy, 42 frames) | CPU ms a run | wall ms a run |"
echo "|---|---|---|"
echo "| export --sheet | $sheet_cpu | $sheet_wall |"
echo "| export --sheet --data | $data_cpu | $data_wall |"
echo "| export --aseprite | $ase_cpu | $ase_wall |"
echo "| import of the sheet | $isheet_cpu | $isheet_wall |"
echo "| import of the sheet --data | $idata_cpu | $idata_wall |"
echo "| import of the sprite | $iase_cpu | $iase_wall |"
awk -v a="$ase_cpu" -v s="$sheet_cpu" -v i="$iase_cpu" -v t="$isheet_cpu" \
  'BEGIN {printf "CPU ratio export --aseprite / --sheet: %.2f; import sprite / sheet: %.2f\n", a / s, i / t}'
