#!/usr/bin/env bash
# Save As of a 42-frame enemy over the 30-frame OLD, by the Windows program under Wine, killed
# at moments spread over the save: after each kill, `dabwick check OLD.kve` (which finishes or
# undoes a save its journal tells of) leaves OLD wholly as it was or wholly the new enemy, never
# a mix, and no temporary file. Two sources take turns, so every save changes OLD.
# Every process started here is ended here.
#
# usage: tests/windows/save_kill.sh WINDOWS_BUILD [KILLS]   (KEEP_WORK=1 keeps the work)
set -euo pipefail
windows=$(cd "${1:?usage: save_kill.sh WINDOWS_BUILD [KILLS]}" && pwd)/dabwick.exe
wanted=${2:-30}
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/dabwick-windows-kill-XXXXXX)
source "$repo/tests/windows/wine.sh"
start_wine "$work"
cd "$work"
cp "$repo"/data/default.pal "$repo"/data/dabwik.prf "$repo"/data/names.txt .

fail() {
  echo "windows save kill: FAILED: $*" >&2
  exit 1
}

# Sheets of FRAMES cells of 100 x 100, each cell's pixels a pattern of the frame and SEED.
python3 - <<'EOF'
import struct, zlib
def sheet(name, frames, seed):
    columns = 7
    rows = (frames + columns - 1) // columns
    w, h = columns * 100, rows * 100
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            f = (y // 100) * columns + x // 100
            v = ((x * 3 + y * 5 + f * seed) % 200) + 30
            clear = f >= frames or (x + y * seed) % 7 == 0  # colour 0 where transparent
            raw += bytes((v, (v * seed) % 256, 255 - v, 0 if clear else 255))
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 6)) + chunk(b'IEND', b'')
    open(name, 'wb').write(png)
sheet('srca.png', 42, 9)
sheet('srcb.png', 42, 11)
sheet('old.png', 30, 7)
EOF
for e in srca:SRCA srcb:SRCB old:OLD; do
  wine "$windows" import "${e%%:*}.png" --to "${e##*:}.kve" >/dev/null || fail "${e##*:} was not made"
done

# The bytes of OLD.kve and every file of OLD/, as one text to compare.
state() {
  { echo "OLD.kve $(sha1sum <OLD.kve | cut -c1-40)"
    for f in OLD/*; do echo "$f $(sha1sum <"$f" | cut -c1-40)"; done
  } 2>/dev/null
}
# What OLD is once SRC is saved over it: SRC's files under OLD's name.
as_old() {
  { echo "OLD.kve $(sha1sum <"$1.kve" | cut -c1-40)"
    for f in "$1"/*; do echo "OLD/${f#*/} $(sha1sum <"$f" | cut -c1-40)"; done
  }
}
target[0]=$(as_old SRCA)
target[1]=$(as_old SRCB)

click() { printf 'mouse %d %d\ndown left\nup left\n' "$1" "$2"; }
{ echo "keydown 57"; echo "keyup 57"; click 120 5; click 120 48
  for c in 111 108 100 13; do echo "char $c"; done
  echo "wait 3"; click 115 112; echo "wait 3"; echo "wait 8"; } >save_as.txt
source_of() { [ "$1" -eq 0 ] && echo SRCA.kve || echo SRCB.kve; }

# How long a save takes here, in two runs: from its lock file's appearing (the journal's name,
# empty until the temporary files are written) to the program's end, and from the journal's
# being written (the renames follow) to the end.
now_us() { echo $(( ${EPOCHREALTIME/./} )); }
save_us=0 renames_us=0
for which in 0 1; do
  wine "$windows" --headless --script save_as.txt "$(source_of $which)" >/dev/null 2>&1 &
  pid=$!
  until [ -e .old.kve.journal ] || ! kill -0 "$pid" 2>/dev/null; do :; done
  start=$(now_us)
  until [ -s .old.kve.journal ] || ! kill -0 "$pid" 2>/dev/null; do :; done
  written=$(now_us)
  wait "$pid" || fail "a Save As left alone failed"
  end=$(now_us)
  (( end - start > save_us )) && save_us=$(( end - start ))
  (( end - written > renames_us )) && renames_us=$(( end - written ))
  [ "$(state)" = "${target[$which]}" ] || fail "a Save As left alone did not give the new enemy"
done
echo "windows save kill: a save takes up to $(( save_us / 1000 )) ms here, its renames $(( renames_us / 1000 )) ms"

kills=0 old_kept=0 new_made=0 runs=0
RANDOM=35
for (( i = 0; kills < wanted && i < 3 * wanted; ++i, ++runs )); do
  which=$(( i % 2 ))
  before=$(state)
  wine "$windows" --headless --script save_as.txt "$(source_of $which)" >/dev/null 2>&1 &
  pid=$!
  # The kill lands at a moment of the save: a third of them spread over the whole save from its
  # lock file, two thirds over the renames from the journal's being written.
  if (( i % 3 == 0 )); then
    until [ -e .old.kve.journal ] || ! kill -0 "$pid" 2>/dev/null; do :; done
    delay=$(( RANDOM * save_us / 32768 ))
  else
    until [ -s .old.kve.journal ] || ! kill -0 "$pid" 2>/dev/null; do :; done
    delay=$(( RANDOM * renames_us / 32768 ))
  fi
  sleep "$(printf '0.%06d' "$delay")"
  if kill -KILL "$pid" 2>/dev/null; then kills=$((kills + 1)); fi
  [ -n "${VERBOSE:-}" ] && echo "kill $i after $delay us: $(ls -a . OLD | tr '\n' ' ' | head -c 300)"
  wait "$pid" 2>/dev/null || true
  stop_wine_programs
  wine "$windows" check OLD.kve >/dev/null 2>&1 || true
  after=$(state)
  if [ "$after" = "$before" ]; then
    old_kept=$((old_kept + 1))
  elif [ "$after" = "${target[$which]}" ]; then
    new_made=$((new_made + 1))
  else
    fail "kill $i ($delay us into the save) left OLD neither old nor new:
$(diff <(echo "$before") <(echo "$after") | head -6)"
  fi
  left=$(find . -name '.*~*' | wc -l)
  [ "$left" -eq 0 ] || fail "kill $i left $left temporary files after the check"
done
[ "$kills" -ge "$wanted" ] || fail "only $kills of $runs runs were killed in the save"
stop_wine "$work"
cd /
if [ -n "${KEEP_WORK:-}" ]; then echo "windows save kill: kept $work"; else rm -rf "$work"; fi
echo "windows save kill: $kills kills in $runs runs: $old_kept left the old enemy, $new_made the new one"
