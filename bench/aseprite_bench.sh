#!/usr/bin/env bash
# CPU time (user + system, all threads) and wall time of `dabwick export --aseprite` of the full
# 42-frame enemy against its `--sheet` export (the sheet alone, and with its JSON), and of the
# import of that sprite against the import of the sheet (alone, and with its JSON), as the mean
# of many whole processes in rounds that interleave the commands, the median round of each.
# Run by hand, not by CI.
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
names=("export --sheet" "export --sheet --data" "export --aseprite" "import of the sheet"
  "import of the sheet --data" "import of the sprite")
commands=("export bat.kve --sheet out.png" "export bat.kve --sheet out.png --data out.json"
  "export bat.kve --aseprite out.aseprite" "import s.png --to i1.kve --force"
  "import s.png --data s.json --to i2.kve --force" "import a.aseprite --to i3.kve --force")
# The rounds interleave the commands, so that a busy moment of the machine falls on all alike;
# each command's median round stands for it.
rounds=9
per_round=$(((runs + rounds - 1) / rounds))
declare -A cpu wall
for ((r = 0; r < rounds; ++r)); do
  for i in "${!commands[@]}"; do
    read -r -a args <<<"${commands[$i]}"
    read -r c w <<<"$(runs=$per_round per_run "$d" "${args[@]}")"
    cpu[$i]+="$c "
    wall[$i]+="$w "
  done
done
median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
cmp -s i2.kve i3.kve || { echo "aseprite bench: the two imports differ" >&2; exit 1; }

echo "| Command (the full enemy, 42 frames) | CPU ms a run | wall ms a run |"
echo "|---|---|---|"
declare -a m
for i in "${!commands[@]}"; do
  m[$i]=$(median "${cpu[$i]}")
  echo "| ${names[$i]} | ${m[$i]} | $(median "${wall[$i]}") |"
done
awk -v a="${m[2]}" -v s="${m[0]}" -v i="${m[5]}" -v t="${m[3]}" -v j="${m[4]}" \
  'BEGIN {printf "CPU ratio export --aseprite / --sheet: %.2f; import sprite / sheet: %.2f (/ sheet --data: %.2f)\n", a / s, i / t, i / j}'
