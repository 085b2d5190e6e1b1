#!/usr/bin/env bash
# Crash recovery in a real window: the editor saves an enemy, paints more, and is killed with
# SIGKILL three seconds later; started again, it offers the recovery copy, Yes opens it, and a
# Save puts the lost stroke into the original enemy's files. Then SIGTERM, which leaves a copy;
# a kill 5 s into a held stroke, which loses at most 2 s of it; and SIGTERM during a press.
# Every process started here is ended here.
#
# usage: tests/window/recovery_test.sh BUILD_DIR   (KEEP_WORK=1 keeps the scratch folder)
set -euo pipefail

build=$(cd "${1:?usage: recovery_test.sh BUILD_DIR}" && pwd)
repo=$(cd "$(dirname "$0")/../.." && pwd)
editor="$build/dabwick"
work=$(mktemp -d /tmp/dabwick-recovery-XXXXXX)
name="recovery test"
source "$repo/tests/window/harness.sh"

# The copies go to the default place, under the X server's state home in the scratch folder.
start_x_server

enemies="$work/enemies"
mkdir -p "$enemies"
cp "$repo"/data/default.pal "$repo"/data/dabwik.prf "$repo"/data/names.txt "$enemies"/

window=""
start_editor() {
  (cd "$enemies" && exec "$editor") >>"$work/editor.log" 2>&1 &
  editor_pid=$!
  pids+=("$editor_pid")
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --pid "$editor_pid" --name '^Dabwick 1\.0' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no editor window appeared"
  sleep 0.3
  xdotool key --window "$window" space   # past the title screen
  sleep 1
}

scale=3
point() { xdotool mousemove --window "$window" $(( $1 * scale + 1 )) $(( $2 * scale + 1 )); sleep 0.1; }
click() { point "$1" "$2"; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.15; }
stroke() {  # x1 y1 x2 y2 on the canvas
  point "$1" "$2"; xdotool mousedown 1; sleep 0.1
  point $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 )); point "$3" "$4"
  xdotool mouseup 1; sleep 0.2
}

start_editor
click 55 144                # colour 40 (palette column 8, row 2)
stroke 20 20 40 25
click 120 5; click 120 47   # File > Save As
sleep 0.6
xdotool type --delay 60 "orig"
xdotool key Return
sleep 1
[ -f "$enemies/ORIG/a0.spr" ] || fail "the enemy was not saved"
click 59 144                # colour 41 (column 9)
stroke 20 60 60 70          # the work that the kill would lose
sleep 3
kill -9 "$editor_pid"
wait "$editor_pid" 2>/dev/null || true
python3 - "$enemies/ORIG/a0.spr" <<'PY' || fail "the saved image already holds the second stroke"
import sys
assert 41 not in open(sys.argv[1], "rb").read()[11:]
PY
copies=$(find "$XDG_STATE_HOME/dabwick/recovery" -name info.txt | wc -l)
[ "$copies" -eq 1 ] || fail "$copies recovery copies after the kill, expected 1"

start_editor
sleep 1
click 115 113               # Yes: "Recover unsaved work?"
sleep 0.5
click 120 5; click 120 37   # File > Save
sleep 1
click 120 5; click 120 57; click 115 113   # File > Quit > Yes
for _ in $(seq 50); do
  kill -0 "$editor_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$editor_pid" 2>/dev/null && fail "the editor did not quit"
wait "$editor_pid" && status=0 || status=$?
[ "$status" -eq 0 ] || fail "exit status $status (log: $(cat "$work/editor.log"))"

python3 - "$enemies/ORIG/a0.spr" <<'PY' || fail "the recovered stroke is not in the original enemy"
import sys
data = open(sys.argv[1], "rb").read()
assert data[0] == 0xFD and 40 in data[11:] and 41 in data[11:], data[:16]
PY
left=$(find "$XDG_STATE_HOME/dabwick/recovery" -mindepth 1 -maxdepth 1 | wc -l)
[ "$left" -eq 0 ] || fail "$left recovery folders left after Save and Quit"
# SIGTERM asks the editor to end: it writes the copy first and ends with 128 + 15.
start_editor
stroke 20 80 60 90
kill -TERM "$editor_pid"
wait "$editor_pid" && status=0 || status=$?
[ "$status" -eq 143 ] || fail "exit status $status after SIGTERM, expected 143"
copies=$(find "$XDG_STATE_HOME/dabwick/recovery" -name info.txt | wc -l)
[ "$copies" -eq 1 ] || fail "$copies recovery copies after SIGTERM, expected 1"

# A long held stroke reaches the copy while it is held: killed 5 s into it, at most the last
# 2 s are lost. The stroke runs right along row 50 of frame 0 from x 10; the copy's image of
# frame 0 is as wide as the part of the stroke it holds.
rm -rf "$XDG_STATE_HOME/dabwick/recovery"
start_editor
point 11 51
xdotool mousedown 1
start=${EPOCHREALTIME/./}
x=10; x_at_3s=""
while :; do
  elapsed=$(( ${EPOCHREALTIME/./} - start ))
  [ "$elapsed" -ge 5000000 ] && break
  [ -z "$x_at_3s" ] && [ "$elapsed" -ge 3000000 ] && x_at_3s=$x
  x=$(( 10 + elapsed / 100000 ))   # ten pixels a second
  xdotool mousemove --window "$window" $(( (x + 1) * scale + 1 )) $(( 51 * scale + 1 ))
  sleep 0.05
done
kill -9 "$editor_pid"
wait "$editor_pid" 2>/dev/null || true
image=$(find "$XDG_STATE_HOME/dabwick/recovery" -path '*/copy/a0.spr' | sort | tail -n 1)
[ -n "$image" ] || fail "no recovery copy of the held stroke"
python3 - "$image" "$x_at_3s" <<'PY' || fail "the copy lost more than 2 s of the held stroke"
import sys
data = open(sys.argv[1], "rb").read()
width = (data[7] | data[8] << 8) // 8
reached = 10 + width - 1
assert reached >= int(sys.argv[2]), (reached, sys.argv[2])
PY

# SIGTERM in the middle of a press writes the copy with the stroke so far.
rm -rf "$XDG_STATE_HOME/dabwick/recovery"
start_editor
point 11 61
xdotool mousedown 1
point 31 61; sleep 0.3; point 41 61; sleep 0.3
kill -TERM "$editor_pid"
wait "$editor_pid" && status=0 || status=$?
xdotool mouseup 1
[ "$status" -eq 143 ] || fail "exit status $status after SIGTERM during a press, expected 143"
image=$(find "$XDG_STATE_HOME/dabwick/recovery" -path '*/copy/a0.spr' | sort | tail -n 1)
[ -n "$image" ] || fail "SIGTERM during a press wrote no copy"
python3 - "$image" <<'PY' || fail "the copy written on SIGTERM lacks the stroke so far"
import sys
data = open(sys.argv[1], "rb").read()
assert (data[7] | data[8] << 8) // 8 == 31, data[7:11]
PY
echo "recovery test: passed"
