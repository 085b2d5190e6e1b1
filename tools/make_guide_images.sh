#!/usr/bin/env bash
# Regenerates every picture of the user guide: each script in docs/guide-shots/ is run headless
# by the real program in a fresh scratch copy of data/, and every PNG its `shot` lines write is
# enlarged 2x (nearest neighbour, still 8-bit palette indices) into docs/images/. The shot named
# screenshot.png becomes the README's picture, docs/screenshot.png. A file NAME.labels beside
# the scripts draws numbered yellow boxes over the shot NAME.png (lines "x1 y1 x2 y2 number", in
# screen pixels) for the guide's map of the screen.
#
# usage: tools/make_guide_images.sh [BUILD_DIR]   (default: build/ of this repository)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
editor="$build/dabwick"
shots="$repo/docs/guide-shots"
images="$repo/docs/images"
[ -x "$editor" ] || { echo "make_guide_images: no editor at $editor (build it first)" >&2; exit 1; }

work=$(mktemp -d /tmp/dabwick-guide-XXXXXX)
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
    for line in open(path):
        line = line.split("#")[0].split()
        if not line: continue
        x1, y1, x2, y2 = (2 * int(v) for v in line[:4])
        x2, y2 = x2 + 1, y2 + 1
        for x in range(x1, x2 + 1):
            for y in (y1, y2): put(x, y, mark)
        for y in range(y1, y2 + 1):
            for x in (x1, x2): put(x, y, mark)
        text = line[4]
        # The number sits on a yellow tag just inside the box's top-left corner.
        tx, ty = x1 + 1, y1 + 1
        width = 8 * len(text) + 2
        for y in range(ty, ty + 12):
            for x in range(tx, tx + width): put(x, y, mark)
        for n, ch in enumerate(text):
            glyph = DIGITS[int(ch)]
            for gy in range(5):
                for gx in range(3):
                    if glyph[3 * gy + gx] == "1":
                        for dy in range(2):
                            for dx in range(2):
                                put(tx + 2 + 8 * n + 2 * gx + dx, ty + 1 + 2 * gy + dy, ink)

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

mkdir -p "$images"
rm -f "$images"/*.png
count=0
for script in "$shots"/*.txt; do
  name=$(basename "$script" .txt)
  run="$work/$name"
  mkdir -p "$run"
  cp "$repo"/data/default.pal "$repo"/data/dabwik.prf "$repo"/data/names.txt "$run"/
  if ! (cd "$run" && "$editor" --headless --script "$script" >"$work/$name.log" 2>&1); then
    echo "make_guide_images: $name.txt failed: $(cat "$work/$name.log")" >&2
    exit 1
  fi
  for png in "$run"/*.png; do
    [ -e "$png" ] || continue
    shot=$(basename "$png")
    target="$images/$shot"
    [ "$shot" = screenshot.png ] && target="$repo/docs/screenshot.png"
    labels="$shots/${shot%.png}.labels"
    if [ -f "$labels" ]; then enlarge "$png" "$target" "$labels"; else enlarge "$png" "$target"; fi
    count=$((count + 1))
  done
done
echo "make_guide_images: $count pictures written"
