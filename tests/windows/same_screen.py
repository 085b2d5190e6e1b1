#!/usr/bin/env python3
"""Two screenshots (the editor's 320 x 200 PNGs) are the same but where a file dialog shows what
only the system decides: its path line (the drive letter and the folders above the work) and
its list of folders and drives (Windows lists its drive letters there, a POSIX system none).
Exit status 0 when every other pixel is the same, 1 when one differs or a file cannot be read.
usage: same_screen.py A.png B.png"""
import struct
import sys
import zlib

# The dialog's path line (drawn at 45, 44 in 8 x 8 characters, 29 at most) and the frame of its
# folder and drive list (163, 62)-(273, 136), as src/files/file_browser.cpp draws them.
MASKS = [(45, 44, 45 + 29 * 8 - 1, 51), (163, 62, 273, 136)]


def pixels(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(path + ': not a PNG')
    at, chunks, head, palette = 8, [], None, b''
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            head = struct.unpack('>IIBBBBB', body)
        elif kind == b'PLTE':
            palette = body
        elif kind == b'IDAT':
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = head
    if depth != 8 or interlace != 0 or colour not in (0, 2, 3, 4, 6):
        raise ValueError(path + ': a PNG of a kind the editor does not write')
    step = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    raw = zlib.decompress(b''.join(chunks))
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b, c = previous[i], previous[i - step] if i >= step else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    # Colours as seen, so that two palettes in another order still compare alike.
    if colour == 3:
        return width, height, [[palette[3 * v:3 * v + 3] for v in row] for row in rows]
    return width, height, [[bytes(row[x * step:(x + 1) * step]) for x in range(width)] for row in rows]


def masked(x, y):
    return any(x1 <= x <= x2 and y1 <= y <= y2 for x1, y1, x2, y2 in MASKS)


def main():
    try:
        wa, ha, a = pixels(sys.argv[1])
        wb, hb, b = pixels(sys.argv[2])
    except (OSError, ValueError, zlib.error, struct.error, TypeError) as e:
        print(e, file=sys.stderr)
        return 1
    if (wa, ha) != (wb, hb):
        print(f'{wa} x {ha} against {wb} x {hb}', file=sys.stderr)
        return 1
    differ = [(x, y) for y in range(ha) for x in range(wa) if a[y][x] != b[y][x] and not masked(x, y)]
    if differ:
        print(f'{len(differ)} pixels differ outside the dialog\'s path and drives, the first at {differ[0]}',
              file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
