#!/usr/bin/env bash
# A start from the desktop that must end shows why in the system's message box over the window,
# under a real X server: the installed editor, started as the desktop entry starts it
# (`dabwick --desktop`) where its work folder cannot be made, shows the box "Dabwick cannot go
# on"; Return closes it and the editor ends with status 1, the reason on the error stream too. A
# start from a shell that ends (no palette in the folder) shows no such box, as before. Every
# process started here is ended here.
#
# usage: tests/window/desktop_box_test.sh BUILD_DIR   (KEEP_WORK=1 keeps the scratch folder)
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/dabwick-desktop-box-XXXXXX)
name="desktop box test"
source "$repo/tests/window/harness.sh"

# The visible window named "Dabwick cannot go on" (SDL names its box in a way that xdotool's
# --name search does not match, so the names are read one by one).
find_box() {
  local w
  for w in $(xdotool search --onlyvisible '' 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Dabwick cannot go on" ] && { echo "$w"; return; }
  done
  true
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
mkdir "$work/home"
echo "a file, not a folder" >"$work/plain"
start_x_server

# Started as from the desktop, with no folder to work in.
(cd "$work/home" && exec env HOME="$work/home" XDG_DATA_HOME="$work/plain" \
  "$work/prefix/bin/dabwick" --desktop --) >"$work/out.txt" 2>&1 &
editor=$!
pids+=("$editor")
box=""
for _ in $(seq 300); do
  box=$(find_box)
  [ -n "$box" ] && break
  kill -0 "$editor" 2>/dev/null || fail "the editor ended without a box: $(cat "$work/out.txt")"
  sleep 0.1
done
[ -n "$box" ] || fail "no message box appeared"
kill -0 "$editor" 2>/dev/null || fail "the editor did not wait for the box to be closed"
sleep 0.3
xdotool key --window "$box" Return
for _ in $(seq 50); do
  kill -0 "$editor" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$editor" 2>/dev/null && fail "Return did not close the box"
wait "$editor" && status=0 || status=$?
[ "$status" = 1 ] || fail "the editor ended with status $status"
grep -q "^dabwick: no folder to work in: the folder $work/plain/dabwick/enemies cannot be made" \
  "$work/out.txt" || fail "the reason was not on the error stream: $(cat "$work/out.txt")"

# From a shell, in a folder without a palette: the screen waits five seconds, no box.
(cd "$work/home" && exec env HOME="$work/home" "$work/prefix/bin/dabwick") >"$work/out.txt" 2>&1 &
editor=$!
pids+=("$editor")
while kill -0 "$editor" 2>/dev/null; do
  if [ -n "$(find_box)" ]; then
    fail "a start from a shell showed the message box"
  fi
  sleep 0.2
done
wait "$editor" && status=0 || status=$?
[ "$status" = 1 ] || fail "a start from a shell without a palette ended with status $status"
grep -q "looked for 'default.pal' in $work/home" "$work/out.txt" ||
  fail "a start from a shell did not name the folder: $(cat "$work/out.txt")"
echo "desktop box test: passed"
