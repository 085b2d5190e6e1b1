#!/usr/bin/env bash
# `dabwick check` on a folder of many full enemies (1,000 make 43,000 files, about 520 MB)
# against only reading the same files with cat, by one cat and by eight at once (as the check
# reads up to eight enemies at once): with the page cache dropped first (where this user may,
# as root) and again with the files cached. Run by hand, not by CI.
#
# usage: bench/check_folder_bench.sh [BUILD_DIR] [COUNT]   (default build/, 1000 enemies)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
count=${2:-1000}
for program in dabwick dabwick_bench_enemy; do
  [ -x "$build/$program" ] || { echo "check bench: no $program in $build (build it first)" >&2; exit 1; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/dabwick-check-bench-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
"$build/dabwick_bench_enemy" E0
for ((i = 1; i < count; ++i)); do
  cp E0.kve "E$i.kve"
  cp -r E0 "E$i"
done
sync

cold=no
drop_cache() { [ -w /proc/sys/vm/drop_caches ] && echo 3 >/proc/sys/vm/drop_caches && cold=yes; }

TIMEFORMAT='%R s (user %U s, system %S s)'
run() {
  local what=$1
  shift
  printf '%-28s' "$what"
  { time "$@" >/dev/null; } 2>&1
}

drop_cache || true
run "check, cache dropped:" "$build/dabwick" check E*.kve
drop_cache || true
run "cat, cache dropped:" sh -c 'cat E*.kve E*/* >/dev/null'
drop_cache || true
run "8 cats, cache dropped:" sh -c 'printf "%s\0" E*.kve E*/* | xargs -0 -P 8 -n 400 cat >/dev/null'
run "check, files cached:" "$build/dabwick" check E*.kve
run "cat, files cached:" sh -c 'cat E*.kve E*/* >/dev/null'
run "8 cats, files cached:" sh -c 'printf "%s\0" E*.kve E*/* | xargs -0 -P 8 -n 400 cat >/dev/null'
[ "$cold" = yes ] || echo "(the cache could not be dropped: every run read cached files)"
echo "$count enemies, $(du -sh . | cut -f1)"
