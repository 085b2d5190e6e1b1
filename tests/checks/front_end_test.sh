#!/usr/bin/env bash
# `dabwick` loads no window library: it runs the commands, --help and headless runs itself and
# hands a run with a window, arguments and all, to dabwick-window beside it (build folder) or in
# ../libexec/dabwick (installed). Without a window program, a window run says so and fails.
#
# usage: tests/checks/front_end_test.sh BUILD_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
repo=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/dabwick-front-end-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "front end test: $*" >&2; exit 1; }

# The lists are read whole before they are searched: `ldd | grep -q` under pipefail fails
# whenever grep stops early and ldd dies of the closed pipe.
libraries_of() { ldd "$1" || fail "ldd $1 failed"; }
if grep -q SDL <<<"$(libraries_of "$build/dabwick")"; then fail "dabwick loads the window library"; fi
grep -q SDL <<<"$(libraries_of "$build/dabwick-window")" ||
  fail "dabwick-window does not load the window library"

# dabwick alone: what needs no window runs, a window run fails with the reason.
mkdir -p "$scratch/alone" "$scratch/installed/bin" "$scratch/installed/libexec/dabwick"
cp "$build/dabwick" "$scratch/alone/"
cd "$scratch/alone"
cp "$repo"/data/default.pal "$repo"/data/dabwik.prf "$repo"/data/names.txt .
"$scratch/alone/dabwick" --help >out.txt || fail "--help failed"
grep -q '^Usage: dabwick' out.txt || fail "--help printed no usage"
printf 'keydown 57\nkeyup 57\nwait 2\nshot title.png\n' >run.txt
"$scratch/alone/dabwick" --headless --script run.txt || fail "a headless run failed"
[ -s title.png ] || fail "a headless run wrote no screenshot"
"$scratch/alone/dabwick" check missing.kve >out.txt 2>&1 && fail "check of a missing enemy succeeded"
grep -q 'missing.kve' out.txt || fail "check named no missing enemy"
status=0
"$scratch/alone/dabwick" --script run.txt >out.txt 2>&1 || status=$?
[ "$status" = 1 ] || fail "a window run without the window program ended with status $status"
grep -q 'the window program dabwick-window could not be started' out.txt ||
  fail "a window run without the window program did not say so: $(cat out.txt)"
# A bad option is refused before any window program is asked for.
status=0
"$scratch/alone/dabwick" --bogus >out.txt 2>&1 || status=$?
[ "$status" = 2 ] && grep -q "unknown option '--bogus'" out.txt || fail "a bad option was not refused"

# Installed: the window program in libexec gets the same arguments, in the same process.
cp "$build/dabwick" "$scratch/installed/bin/"
printf '#!/bin/sh\necho "window $$: $*"\n' >"$scratch/installed/libexec/dabwick/dabwick-window"
chmod +x "$scratch/installed/libexec/dabwick/dabwick-window"
touch 'an enemy.kve'
bash -c 'echo "shell $$"; exec "$0" --record rec.txt -- "an enemy.kve"' \
  "$scratch/installed/bin/dabwick" >out.txt 2>&1 || fail "the window program was not run: $(cat out.txt)"
shell=$(sed -n 's/^shell //p' out.txt)
grep -qx "window $shell: --record rec.txt -- an enemy.kve" out.txt ||
  fail "the window program did not get the arguments in the same process: $(cat out.txt)"
echo "front end test: ok"
