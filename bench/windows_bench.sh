#!/usr/bin/env bash
# The Windows build's main-loop pass under Wine against the native build's on this machine (the
# loop benchmark, LoopPassNothingPressed, the median of 5 repetitions on each side, the sides
# taking turns), against the aim of at most 1.5 times the native pass; and the zip's size
# against its bound of 6 MB, which fails the run when passed.
# usage: bench/windows_bench.sh NATIVE_BUILD WINDOWS_BUILD ZIP
set -euo pipefail
native=$(cd "${1:?usage: windows_bench.sh NATIVE_BUILD WINDOWS_BUILD ZIP}" && pwd)/dabwick_bench
windows=$(cd "${2:?usage: windows_bench.sh NATIVE_BUILD WINDOWS_BUILD ZIP}" && pwd)/dabwick_bench.exe
zip=${3:?usage: windows_bench.sh NATIVE_BUILD WINDOWS_BUILD ZIP}
repo=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /tmp/dabwick-windows-bench-XXXXXX)
source "$repo/tests/windows/wine.sh"
start_wine "$work"

args=(--benchmark_filter='^LoopPassNothingPressed$' --benchmark_repetitions=5
      --benchmark_report_aggregates_only=true --benchmark_format=csv)
median_ns() { tr -d '\r' | awk -F, '$1 ~ /_median"?$/ { printf "%d\n", $3 }'; }
native_ns=() wine_ns=()
for round in 1 2; do
  native_ns+=("$("$native" "${args[@]}" 2>/dev/null | median_ns)")
  wine_ns+=("$(cd "$work" && wine "$windows" "${args[@]}" 2>/dev/null | median_ns)")
done
best() { printf '%s\n' "$@" | sort -n | head -n 1; }
n=$(best "${native_ns[@]}")
w=$(best "${wine_ns[@]}")
ratio=$(awk -v w="$w" -v n="$n" 'BEGIN { printf "%.2f", w / n }')
verdict=$(awk -v r="$ratio" 'BEGIN { print (r <= 1.5 ? "within" : "OVER") }')
echo "windows bench: a main-loop pass takes $w ns under Wine, $n ns natively: $ratio times ($verdict the aim of 1.5)"
stop_wine "$work"
rm -rf "$work"

size=$(stat -c %s "$zip")
limit=$((6 * 1024 * 1024))
echo "windows bench: the zip is $size bytes (the bound: $limit)"
[ "$size" -lt "$limit" ]
