#!/usr/bin/env bash
# The editor in a real window: starts an X server, runs the windowed editor in a scratch copy of
# data/, drives it with real pointer and key events (pick a colour, paint, File > Save As with a
# typed name and Enter, Quit > Yes), and checks the exit status, the saved files and the screen.
# The window's own pixels, read back from the X server, must show the pointer where it was moved
# and the stroke where it was painted (waited for with a generous limit: a slow machine passes).
# The session is recorded; its headless replay must give the same final screen and the same
# files. Also measures the idle editor's CPU use. Every process started here is ended here.
#
# usage: tests/window/window_test.sh BUILD_DIR   (KEEP_WORK=1 keeps the scratch folder)
set -euo pipefail

build=$(cd "${1:?usage: window_test.sh BUILD_DIR}" && pwd)
repo=$(cd "$(dirname "$0")/../.." && pwd)
editor="$build/dabwick"
work=$(mktemp -d /tmp/dabwick-window-XXXXXX)
name="window test"
source "$repo/tests/window/harness.sh"

start_x_server

live="$work/live"
replay="$work/replay"
mkdir -p "$live" "$replay"
cp "$repo"/data/default.pal "$repo"/data/dabwik.prf "$repo"/data/names.txt "$live"/
cp "$repo"/data/default.pal "$repo"/data/dabwik.prf "$repo"/data/names.txt "$replay"/

(cd "$live" && exec "$editor" --record "$work/session.txt" --screenshot "$work/live.png") \
  >"$work/editor.log" 2>&1 &
editor_pid=$!
pids+=("$editor_pid")

window=""
for _ in $(seq 100); do
  window=$(xdotool search --name '^Dabwick 1\.0$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no editor window appeared"
sleep 0.3

# Pointer moves in editor pixels: the window shows the 320 x 200 screen at 3 times its size.
scale=3
point() { xdotool mousemove --window "$window" $(( $1 * scale + 1 )) $(( $2 * scale + 1 )); sleep 0.1; }
click() { point "$1" "$2"; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.15; }

# The window's pixels from the X server: the centre of the 3 x 3 square of screen pixel (x, y).
# `shows X Y COLOUR ...` waits until each listed screen pixel shows that palette entry.
xwin="/usr/bin/python3 $repo/tools/x_window.py"
colour_of() {
  python3 - "$repo/data/default.pal" "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
i = int(sys.argv[2])
rgb = [0, 0, 1] if i == 112 else struct.unpack_from("<hhh", data, 7 + 6 * i)
print("".join("%02x" % (((v & 63) << 2) | ((v & 63) >> 4)) for v in rgb))
PY
}
shows() {
  local args=()
  while [ $# -gt 0 ]; do
    args+=($(( $1 * scale + 1 )) $(( $2 * scale + 1 )) "$(colour_of "$3")")
    shift 3
  done
  $xwin wait "$window" 10 "${args[@]}"
}

# Idle cost while the title screen and then the editor wait: CPU ticks over a few seconds.
ticks() { awk '{print $14 + $15}' "/proc/$editor_pid/stat"; }
xdotool key --window "$window" space   # leave the title screen at once
sleep 1
hz=$(getconf CLK_TCK)
t0=$(ticks)
sleep 4
t1=$(ticks)
# In tenths of a per cent: whole per cents would round a real 0.5 to 1.0 % down to 0.
idle_tenths=$(( (t1 - t0) * 1000 / (hz * 4) ))
echo "window test: idle editor used $((idle_tenths / 10)).$((idle_tenths % 10))% of one core"

# The arrow pointer, its top-left corner at the pointer, is outlined in 112 and filled with 15:
# its pixel (1, 3) is white, (0, 2) the outline. The empty options area lies around it.
point 200 150
shows 201 153 15 200 152 112 199 152 0 || fail "the pointer moved to (200, 150) is not in the window"
point 240 150
shows 241 153 15 201 153 0 || fail "the pointer moved on to (240, 150) is not in the window"

click 55 144            # palette cell of colour 40 (column 8, row 2)
point 30 30             # paint a stroke on the canvas
xdotool mousedown 1
sleep 0.1
point 45 35
point 60 40
xdotool mouseup 1
sleep 0.2
point 200 150           # off the canvas, so the pointer covers none of the stroke
# At zoom 1, frame pixel (x, y) is screen pixel (x + 1, y + 1). The stroke's one-pixel dabs join
# frame (29, 29), (44, 34) and (59, 39): (47, 35) lies on the second line, between two passes.
shows 30 30 40 45 35 40 48 36 40 60 40 40 || fail "the painted stroke is not in the window"
shows 48 35 0 || fail "the window shows paint off the stroke's line"

# The close button twice: one Quit box (its outline's corner at (80, 80)), which No ends.
$xwin close "$window"
sleep 0.1
$xwin close "$window"
shows 80 80 15 || fail "no Quit box after the close button"
click 190 112           # No
sleep 0.5
shows 80 80 0 || fail "a second Quit box came after No"

click 120 5             # open File
click 120 47            # Save As
sleep 0.6               # the browser is open and takes typed characters
xdotool type --delay 60 "wintest"
xdotool key Return
sleep 1

click 120 5             # open File
click 120 57            # Quit
click 115 113           # Yes

for _ in $(seq 50); do
  kill -0 "$editor_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$editor_pid" 2>/dev/null; then fail "the editor did not quit"; fi
wait "$editor_pid" && status=0 || status=$?
[ "$status" -eq 0 ] || fail "exit status $status (log: $(cat "$work/editor.log"))"

[ -f "$live/WINTEST.kve" ] || fail "no WINTEST.kve saved"
[ -f "$live/WINTEST/a0.spr" ] || fail "no frame image WINTEST/a0.spr saved"
[ -f "$work/live.png" ] || fail "no screenshot of the window run"

# The stroke in colour 40 reached frame 0's image and the screen.
python3 - "$live/WINTEST/a0.spr" <<'PY' || fail "the frame image does not hold the stroke"
import sys
data = open(sys.argv[1], "rb").read()
assert data[0] == 0xFD and 40 in data[11:], data[:16]
PY

# Replaying the recording headless gives the same files and the same final screen.
(cd "$replay" && "$editor" --headless --script "$work/session.txt" --screenshot "$work/replay.png") \
  >"$work/replay.log" 2>&1 || fail "the replay failed: $(cat "$work/replay.log")"
cmp "$live/WINTEST.kve" "$replay/WINTEST.kve" || fail "replayed enemy file differs"
cmp "$live/WINTEST/a0.spr" "$replay/WINTEST/a0.spr" || fail "replayed frame image differs"
cmp "$work/live.png" "$work/replay.png" || fail "replayed final screen differs"

[ "$idle_tenths" -le 50 ] || fail "idle editor used $((idle_tenths / 10)).$((idle_tenths % 10))% of one core (at most 5%)"
echo "window test: passed"
