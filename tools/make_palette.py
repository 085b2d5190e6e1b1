#!/usr/bin/env python3
"""Writes data/default.pal: the standard VGA mode 13h default palette in the editor's palette
file format (a 7-byte memory-image header, then 256 x red, green, blue as signed 16-bit
little-endian values, each 0..63).

The palette is built from its well-known construction: the 16 EGA colours, a 16-step grey ramp,
nine 24-hue rings (three intensities times three saturations), and eight blacks."""
import struct
import sys

EGA = [(0, 0, 0), (0, 0, 42), (0, 42, 0), (0, 42, 42), (42, 0, 0), (42, 0, 42), (42, 21, 0),
       (42, 42, 42), (21, 21, 21), (21, 21, 63), (21, 63, 21), (21, 63, 63), (63, 21, 21),
       (63, 21, 63), (63, 63, 21), (63, 63, 63)]
GREYS = [0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63]
# Component levels of each ring, low to high: intensity high, medium, low; saturation high,
# medium, low within each.
RINGS = [(0, 16, 31, 47, 63), (31, 39, 47, 55, 63), (45, 49, 54, 58, 63),
         (0, 7, 14, 21, 28), (14, 17, 21, 24, 28), (20, 22, 24, 26, 28),
         (0, 4, 8, 12, 16), (8, 10, 12, 14, 16), (11, 12, 13, 15, 16)]


def ring(v):
    """24 hues from blue through magenta, red, yellow, green and cyan back towards blue."""
    lo, a, b, c, hi = v
    up, down = (lo, a, b, c), (hi, c, b, a)
    hues = [(x, lo, hi) for x in up]          # blue to magenta: red rises
    hues += [(hi, lo, x) for x in down]       # magenta to red: blue falls
    hues += [(hi, x, lo) for x in up]         # red to yellow: green rises
    hues += [(x, hi, lo) for x in down]       # yellow to green: red falls
    hues += [(lo, hi, x) for x in up]         # green to cyan: blue rises
    hues += [(lo, x, hi) for x in down]       # cyan to blue: green falls
    return hues


def palette():
    colours = list(EGA) + [(g, g, g) for g in GREYS]
    for levels in RINGS:
        colours += ring(levels)
    colours += [(0, 0, 0)] * 8
    assert len(colours) == 256
    return colours


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "data/default.pal"
    table = b"".join(struct.pack("<3h", *c) for c in palette())
    header = struct.pack("<BHHH", 0xFD, 0, 0, len(table))
    with open(out, "wb") as f:
        f.write(header + table)


if __name__ == "__main__":
    main()
