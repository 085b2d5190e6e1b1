#!/usr/bin/env bash
# The test suite's Windows build under Wine, less the tests that do not apply there, each named
# with why (tests/windows/skipped_tests.txt).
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
status=0
(cd "$work" && wine "$build/dabwick_tests.exe" --gtest_filter="$filter" --gtest_brief=1) \
  >"$work/tests.log" 2>&1 || status=$?
tr -d '\r' <"$work/tests.log" | grep -v '^$' | tail -40
stop_wine "$work"
rm -rf "$work"
exit "$status"
