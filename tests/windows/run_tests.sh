#!/usr/bin/env bash
# The test suite's Windows build under Wine, less the tests that do not apply there, each named
# with why (tests/windows/skipped_tests.txt). Each test suite runs in a process of its own, as
# ctest runs each test natively, four at a time: a process that ran every suite in turn piled
# up the open handles of the editors that its tests leave behind until Wine refused more.
# usage: tests/windows/run_tests.sh WINDOWS_BUILD
set -euo pipefail
build=$(cd "${1:?usage: run_tests.sh WINDOWS_BUILD}" && pwd)
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/dabwick-windows-tests-XXXXXX)
source "$repo/tests/windows/wine.sh"
start_wine "$work"
skipped=()
while IFS= read -r line; do
  [[ $line =~ ^([A-Za-z0-9_]+\.[A-Za-z0-9_*]+)[[:space:]]+#[[:space:]]*(.*)$ ]] || continue
  skipped+=("${BASH_REMATCH[1]}")
  echo "skipped under Wine: ${BASH_REMATCH[1]}: ${BASH_REMATCH[2]}"
done <"$repo/tests/windows/skipped_tests.txt"
filter="-$(IFS=:; echo "${skipped[*]}")"
mkdir -p "$work/logs"
mapfile -t suites < <(cd "$work" && wine "$build/dabwick_tests.exe" --gtest_list_tests |
  tr -d '\r' | grep -E '^[A-Za-z0-9_]+\.$' | tr -d '.')

run_suite() {  # SUITE
  local status=0
  (cd "$work" && wine "$build/dabwick_tests.exe" --gtest_filter="$1.*$filter" --gtest_brief=1) \
    >"$work/logs/$1.log" 2>&1 || status=$?
  echo "$status" >"$work/logs/$1.status"
}
export -f run_suite
export work build filter
printf '%s\n' "${suites[@]}" | xargs -P 4 -I{} bash -c 'run_suite "$@"' _ {}

passed=0 failed=0 bad=()
for s in "${suites[@]}"; do
  log="$work/logs/$s.log"
  p=$(tr -d '\r' <"$log" | sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\.$/\1/p')
  f=$(tr -d '\r' <"$log" | sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\{0,1\}, listed below:$/\1/p')
  passed=$((passed + ${p:-0}))
  failed=$((failed + ${f:-0}))
  if [ "$(cat "$work/logs/$s.status")" != 0 ]; then
    bad+=("$s")
    [ -z "$f" ] && failed=$((failed + 1))  # a suite that ended before its summary
    echo "--- $s:" >&2
    tr -d '\r' <"$log" | grep -v '^0x\|^    0' | tail -30 >&2
  fi
done
stop_wine "$work"
rm -rf "$work"
echo "windows tests: ${#suites[@]} suites, $passed passed, $failed failed, ${#skipped[@]} skipped"
[ ${#bad[@]} -eq 0 ]
