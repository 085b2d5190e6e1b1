#!/usr/bin/env python3
"""Draws the page's icons (usage: make_icons.py FONT8X8.CPP OUTDIR): the letter D of the
program's own 8 x 8 font, white on black, as icon-192.png and icon-512.png for the web app
manifest. PNGs are written with zlib alone, so the build needs nothing more."""
import re
import struct
import sys
import zlib


def glyph(font_source, code):
    rows = re.findall(r"\{(0x[0-9A-F]{2}(?:, 0x[0-9A-F]{2}){7})\},\s*// (\d+)", font_source)
    for row, number in rows:
        if int(number) == code:
            return [int(b, 16) for b in row.split(", ")]
    raise SystemExit(f"no glyph {code} in the font")


def png(size, pixel):
    raw = b"".join(b"\0" + bytes(pixel(x, y) for x in range(size)) for y in range(size))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    # Grey scale, 8 bits a pixel.
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 0, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    source = open(sys.argv[1], encoding="utf-8").read()
    rows = glyph(source, ord("D"))
    for size in (192, 512):
        # The 8 x 8 cell in the middle 10/12 of the icon (room for the round masks of some
        # systems), each font pixel a square of whole pixels.
        cell = size * 10 // 12 // 8
        margin = (size - 8 * cell) // 2
        def pixel(x, y):
            col, row = (x - margin) // cell, (y - margin) // cell
            inside = 0 <= col < 8 and 0 <= row < 8
            return 255 if inside and rows[row] & (0x80 >> col) else 0
        with open(f"{sys.argv[2]}/icon-{size}.png", "wb") as out:
            out.write(png(size, pixel))


if __name__ == "__main__":
    main()
