#!/usr/bin/env bash
# Regenerates every picture of the user guide: the scripts in docs/guide-shots/ are run headless
# by the real program, in name order, in one scratch copy of data/ (the first paints and saves
# the slime that the others open), and every PNG their `shot` lines write is enlarged 2x
# (nearest neighbour, still 8-bit palette indices) into docs/images/. The shot named
# screenshot.png becomes the README's picture, docs/screenshot.png. A file NAME.labels beside
# the scripts draws numbered yellow outlines over the shot NAME.png for the guide's map of the
# screen: one per line, "x1 y1 x2 y2 number" for a box of screen pixels (corners inclusive), or
# more corner points for an outline of straight edges; the number is put at the first corner, or
# where "at X Y" after it says.
#
# usage: tools/make_guide_images.sh [BUILD_DIR]   (default: build/ of this repository)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$repo/build}
[ -d "$build_dir" ] || { echo "make_guide_images: no build folder $build_dir" >&2; exit 1; }
build=$(cd "$build_dir" && pwd)
editor="$build/dabwick"
shots="$repo/docs/guide-shots"
images="$repo/docs/images"
[ -x "$editor" ] || { echo "make_guide_images: no editor at $editor (build it first)" >&2; exit 1; }

# The file browser shows the folder it runs in, so the scratch folder has a fixed name that looks
# the same in every run. It holds a mark file, so only a folder made by this tool is ever removed.
work=/tmp/dabwick-guide
if [ -e "$work" ] && [ ! -e "$work/.made-by-make-guide-images" ]; then
  echo "make_guide_images: $work exists and was not made by this tool; move it away" >&2
  exit 1
fi
rm -rf "$work"
mkdir -p "$work/enemies"
touch "$work/.made-by-make-guide-images"
trap 'rm -rf "$work"' EXIT

# Enlarges IN.png 2x into OUT.png, drawing the boxes of LABELS if given. The screenshots are
# 8-bit palette PNGs without interlace, the only kind the editor writes, so a short decoder does.
enlarge() {
  python3 - "$@" <<'PY'
import struct, sys, zlib

def chunks(data):
    pos = 8
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + size]
        pos += 12 + size

def unfilter(raw, width, height):
    rows, prev, pos = [], bytearray(width), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + width])
        pos += 1 + width
        for x in range(width):
            a = line[x - 1] if x else 0
            b, c = prev[x], prev[x - 1] if x else 0
            if kind == 1: line[x] = (line[x] + a) & 255
            elif kind == 2: line[x] = (line[x] + b) & 255
            elif kind == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
                line[x] = (line[x] + pred) & 255
        rows.append(line)
        prev = line
    return rows

# Digits 0..9 in a 3 x 5 font, one string of rows per digit.
DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111",
          "101101111001001", "111100111001111", "111100111101111", "111001001001001",
          "111101111101111", "111101111001111"]

def nearest(palette, rgb):
    return min(range(256), key=lambda i: sum(abs(palette[3 * i + k] - rgb[k]) for k in range(3)))

def draw_labels(rows, palette, path):
    mark, ink = nearest(palette, (255, 255, 85)), nearest(palette, (0, 0, 0))
    def put(x, y, c):
        if 0 <= y < len(rows) and 0 <= x < len(rows[0]): rows[y][x] = c
    def segment(a, b):
        (x1, y1), (x2, y2) = sorted([a, b])
        for x in range(x1, x2 + 1):
            for y in range(min(y1, y2), max(y1, y2) + 1): put(x, y, mark)
    for line in open(path):
        words = line.split("#")[0].split()
        if not words: continue
        tag = None
        if "at" in words:  # the number's tag placed elsewhere, "at X Y" in screen pixels
            i = words.index("at")
            tag, words = (2 * int(words[i + 1]), 2 * int(words[i + 2])), words[:i]
        *coords, text = words
        points = [(2 * int(coords[i]), 2 * int(coords[i + 1])) for i in range(0, len(coords), 2)]
        if len(points) == 2:  # a box of screen pixels, both corners inclusive
            (x1, y1), (x2, y2) = points
            points = [(x1, y1), (x2 + 1, y1), (x2 + 1, y2 + 1), (x1, y2 + 1)]
        for a, b in zip(points, points[1:] + points[:1]):
            segment(a, b)
        # The number sits on a yellow tag, by default just inside the first corner.
        tx, ty = tag or (points[0][0] + 1, points[0][1] + 1)
        size = 3  # pixels per dot of the digit font
        for y in range(ty, ty + 5 * size + 4):
            for x in range(tx, tx + (3 * size + 2) * len(text) + 2): put(x, y, mark)
        for n, ch in enumerate(text):
            glyph = DIGITS[int(ch)]
            for gy in range(5):
                for gx in range(3):
                    if glyph[3 * gy + gx] == "1":
                        for dy in range(size):
                            for dx in range(size):
                                put(tx + 2 + (3 * size + 2) * n + size * gx + dx,
                                    ty + 2 + size * gy + dy, ink)

def main():
    data = open(sys.argv[1], "rb").read()
    parts = list(chunks(data))
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", parts[0][1])
    assert (depth, colour, interlace) == (8, 3, 0), "not an editor screenshot"
    palette = next(body for kind, body in parts if kind == b"PLTE")
    raw = zlib.decompress(b"".join(body for kind, body in parts if kind == b"IDAT"))
    rows = []
    for line in unfilter(raw, width, height):
        wide = bytearray(2 * width)
        wide[0::2] = line
        wide[1::2] = line
        rows += [wide, bytearray(wide)]
    if len(sys.argv) > 3: draw_labels(rows, palette, sys.argv[3])
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    header = struct.pack(">IIBBBBB", 2 * width, 2 * height, 8, 3, 0, 0, 0)
    pixels = zlib.compress(b"".join(b"\0" + bytes(r) for r in rows), 9)
    with open(sys.argv[2], "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", palette)
                  + chunk(b"IDAT", pixels) + chunk(b"IEND", b""))

main()
PY
}

# The scripts run in name order in one copy of data/, so a later script can open the enemy that
# an earlier one saved.
run="$work/enemies"
cp "$repo"/data/default.pal "$repo"/data/dabwik.prf "$repo"/data/names.txt "$run"/
mkdir -p "$images"
rm -f "$images"/*.png
count=0
for script in "$shots"/*.txt; do
  name=$(basename "$script" .txt)
  if ! (cd "$run" && "$editor" --headless --script "$script" >"$work/$name.log" 2>&1); then
    echo "make_guide_images: $name.txt failed: $(cat "$work/$name.log")" >&2
    exit 1
  fi
  for shot in $(sed -n 's/^shot \([^ #]*\).*/\1/p' "$script"); do
    [ -f "$run/$shot" ] || { echo "make_guide_images: $name.txt did not write $shot" >&2; exit 1; }
  done
  if [ "$name" = 01-slime ] && [ ! -f "$run/SLIME.kve" ]; then
    echo "make_guide_images: 01-slime.txt did not save SLIME.kve, which the later scripts open" >&2
    exit 1
  fi
  for png in "$run"/*.png; do
    [ -e "$png" ] || continue
    shot=$(basename "$png")
    target="$images/$shot"
    [ "$shot" = screenshot.png ] && target="$repo/docs/screenshot.png"
    labels="$shots/${shot%.png}.labels"
    if [ -f "$labels" ]; then enlarge "$png" "$target" "$labels"; else enlarge "$png" "$target"; fi
    rm "$png"
    count=$((count + 1))
  done
done
echo "make_guide_images: $count pictures written"
