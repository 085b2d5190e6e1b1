#!/usr/bin/env bash
# Chords in a real window at automation speed: `xdotool key ctrl+v` presses and releases Ctrl and
# V within one frame, and the editor must take it as Ctrl+V (Paste Solid), not V (flip). Each of
# Shift+B, Ctrl+PgDn, Ctrl+D, Ctrl+Z and Ctrl+V is sent 10 times, five with the pointer still and
# five while another client moves it without pause, and each is checked to have acted as its
# chord: by the enemy saved with Ctrl+S (read back through `dabwick export`) or by the screen.
# The session is recorded, and its headless replay must give the same files.
#
# The enemy: frames 0 to 11, frame f a dab of colour 40 at (30 + 3 f, 30), which names the frame
# in the saved file's frame lines; frame 0 also has hit box 1 at (5, 5)-(15, 15).
#
# usage: tests/window/chord_test.sh BUILD_DIR   (KEEP_WORK=1 keeps the scratch folder)
set -euo pipefail

build=$(cd "${1:?usage: chord_test.sh BUILD_DIR}" && pwd)
repo=$(cd "$(dirname "$0")/../.." && pwd)
editor="$build/dabwick"
work=$(mktemp -d /tmp/dabwick-chords-XXXXXX)
name="chord test"
source "$repo/tests/window/harness.sh"

live="$work/live"
replay="$work/replay"
mkdir -p "$live" "$replay"
for d in "$live" "$replay"; do
  cp "$repo"/data/default.pal "$repo"/data/dabwik.prf "$repo"/data/names.txt "$d"/
done

# The enemy, painted headless and given its box through the exchange format. A save keeps the
# frames up to the first empty one, so every frame a command moves stays painted.
{
  echo "wait 140"
  echo "mouse 55 144; down left"
  echo "up left"
  for f in $(seq 0 11); do
    echo "mouse $((31 + 3 * f)) 31; down left"
    echo "up left"
    echo "wait 2"
    echo "keydown 81; keyup 81"
    echo "wait 2"
  done
  printf '%s\n' "keydown 71; keyup 71" "wait 2" "mouse 120 5; down left" "up left" \
    "mouse 120 47; down left" "up left" "wait 5" "text chords" "char 13" "wait 5"
} >"$work/make.txt"
(cd "$live" && "$editor" --headless --script "$work/make.txt") || fail "the enemy was not made"
(cd "$live" && "$editor" export CHORDS.kve --sheet "$work/s.png" --data "$work/s.json") ||
  fail "the enemy was not exported"
python3 - "$work/s.json" <<'PY'
import json, sys
j = json.load(open(sys.argv[1]))
# A key holds until the next: the box on frame 0, ended by an empty key on frame 1.
j["meta"]["slices"][2]["keys"] = [{"frame": 0, "bounds": {"x": 5, "y": 5, "w": 11, "h": 11},
                                   "value": 1, "corners": {"x0": 5, "y0": 5, "x1": 15, "y1": 15}},
                                  {"frame": 1, "bounds": {"x": 0, "y": 0, "w": 0, "h": 0}}]
json.dump(j, open(sys.argv[1], "w"))
PY
(cd "$live" && "$editor" import "$work/s.png" --data "$work/s.json" --to CHORDS.kve --force) \
  >/dev/null || fail "the box was not imported"
cp -r "$live/CHORDS.kve" "$live/CHORDS" "$replay"/

# What the saved enemy holds: the frames with their dab's x, and the frames with hit box 1.
saved() {
  (cd "$live" && "$editor" export CHORDS.kve --sheet "$work/now.png" --data "$work/now.json") \
    >/dev/null 2>&1 || { echo "unreadable"; return; }
  python3 - "$work/now.json" <<'PY'
import json, sys
j = json.load(open(sys.argv[1]))
lines = j["kv"]["frame_lines"]
frames = " ".join("%d:%d" % (i, r["x"]) for i, r in enumerate(lines) if r["w"] > 0 and r["h"] > 0)
# Hit box 1 is on a frame when the last key at or before it has a size (keys hold until the next).
keys = sorted(j["meta"]["slices"][2]["keys"], key=lambda k: k["frame"])
def boxed(f):
    held = [k for k in keys if k["frame"] <= f]
    return bool(held) and held[-1]["bounds"]["w"] > 0 and held[-1]["bounds"]["h"] > 0
boxes = " ".join(str(i) for i in range(len(lines)) if boxed(i))
print(frames + " | " + boxes)
PY
}
# Waits (a generous limit: a slow machine passes) until the saved enemy is as given.
expect_saved() {
  local now=""
  for _ in $(seq 100); do
    now=$(saved)
    [ "$now" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$2: the saved enemy is '$now', not '$1'"
}

start_x_server
(cd "$live" && exec "$editor" --record "$work/session.txt") >"$work/editor.log" 2>&1 &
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

scale=3
point() { xdotool mousemove --window "$window" $(($1 * scale + 1)) $(($2 * scale + 1)); sleep 0.1; }
click() { point "$1" "$2"; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.15; }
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
    args+=($(($1 * scale + 1)) $(($2 * scale + 1)) "$(colour_of "$3")")
    shift 3
  done
  $xwin wait "$window" 10 "${args[@]}"
}

# Another client moves the pointer back and forth over the empty options area without pause.
mover=""
start_moving() {
  point 200 150
  (while :; do
    xdotool mousemove_relative 3 2
    xdotool mousemove_relative -- -3 -2
  done) >/dev/null 2>&1 &
  mover=$!
  pids+=("$mover")
}
stop_moving() { kill "$mover" 2>/dev/null || true; wait "$mover" 2>/dev/null || true; point 200 150; }
# Rep r of 1..10: the pointer still for the first five, moving for the last five.
chord() {
  [ "$2" -eq 6 ] && start_moving
  xdotool key "$1"
  sleep 0.25
  [ "$2" -eq 10 ] && stop_moving
  return 0
}

xdotool key space # past the title
sleep 0.5
click 120 5 # File > Open, the name typed
click 120 27
sleep 0.6
xdotool type --delay 60 "chords"
xdotool key Return
point 200 150
shows 31 31 40 || fail "CHORDS did not open"
made="0:30 1:33 2:36 3:39 4:42 5:45 6:48 7:51 8:54 9:57 10:60 11:63"
expect_saved "$made | 0" "the enemy as made"

# Shift+B copies frame 0's box to every painted frame (B: to frame 1 only); Ctrl+Z takes it back.
for r in $(seq 10); do
  chord shift+b "$r"
  xdotool key ctrl+s
  expect_saved "$made | $(seq -s " " 0 11)" "Shift+B, time $r"
  xdotool key ctrl+z
  xdotool key ctrl+s
  expect_saved "$made | 0" "Ctrl+Z after Shift+B, time $r"
done

# Ctrl+PgDn moves the frame shown (frame 0's dab at x 30, with its box) on a place (PgDn would
# only show the next frame): ten of them carry it to frame 10, the frames between one back.
moved="0:33 1:36 2:39 3:42 4:45 5:48 6:51 7:54 8:57 9:60 10:30 11:63"
for r in $(seq 10); do chord ctrl+Next "$r"; done
xdotool key ctrl+s
expect_saved "$moved | 10" "Ctrl+PgDn ten times"

# Ctrl+D duplicates frame 10 ten times, and Ctrl+Z takes the ten back (D and Z alone do nothing).
for r in $(seq 10); do chord ctrl+d "$r"; done
xdotool key ctrl+s
expect_saved "0:33 1:36 2:39 3:42 4:45 5:48 6:51 7:54 8:57 9:60 10:30 11:30 12:30 13:30 14:30 15:30 16:30 17:30 18:30 19:30 20:30 21:63 | $(seq -s " " 10 20)" "Ctrl+D ten times"
for r in $(seq 10); do chord ctrl+z "$r"; done
xdotool key ctrl+s
expect_saved "$moved | 10" "Ctrl+Z ten times"

# Ctrl+V pastes the clipboard (Edit > Copy of frame 0, its dab at (33, 30)) solid over the last
# frame (its dab at (63, 30)) as a floating selection: the screen shows the pasted dab and not
# the frame's. V would flip the frame up-down instead (its dab to (63, 69)). Ctrl+Z cancels
# each paste.
xdotool key Home
click 170 5 # Edit > Copy
click 170 28
xdotool key End
point 200 150
shows 64 31 40 34 31 0 || fail "frame 11 is not shown"
for r in $(seq 10); do
  chord ctrl+v "$r"
  shows 34 31 40 64 31 0 64 70 0 || fail "Ctrl+V, time $r, pasted nothing"
  xdotool key ctrl+z
  shows 34 31 0 64 31 40 || fail "Ctrl+Z after Ctrl+V, time $r, left the paste"
done
xdotool key ctrl+s
expect_saved "$moved | 10" "Ctrl+V ten times, each cancelled"

xdotool key ctrl+q
sleep 0.3
click 115 113 # Yes
for _ in $(seq 50); do
  kill -0 "$editor_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$editor_pid" 2>/dev/null; then fail "the editor did not quit"; fi
wait "$editor_pid" && status=0 || status=$?
[ "$status" -eq 0 ] || fail "exit status $status (log: $(cat "$work/editor.log"))"

# The recording replays the chords as they were taken.
(cd "$replay" && "$editor" --headless --script "$work/session.txt") >"$work/replay.log" 2>&1 ||
  fail "the replay failed: $(cat "$work/replay.log")"
cmp "$live/CHORDS.kve" "$replay/CHORDS.kve" || fail "the replayed enemy file differs"
for f in "$live"/CHORDS/*; do
  cmp "$f" "$replay/CHORDS/$(basename "$f")" || fail "the replayed $(basename "$f") differs"
done
echo "chord test: passed"
