#!/usr/bin/python3
"""Reads a window's pixels back from the X server and drives the pointer through XTest, for the
window test and the window benchmark. Needs Debian's python3-xlib (run with /usr/bin/python3).

usage: x_window.py pixel WINDOW X Y
           prints the window pixel (X, Y) as RRGGBB
       x_window.py wait WINDOW TIMEOUT X Y RRGGBB [X Y RRGGBB ...]
           waits until every listed pixel has its colour; exit status 1 (and the pixels seen)
           when TIMEOUT seconds pass first
       x_window.py size WINDOW
           prints the window's width and height
       x_window.py close WINDOW
           asks the window to close, as its close button does (WM_DELETE_WINDOW)
       x_window.py move WINDOW SECONDS X1 Y1 X2 Y2 [press]
           moves the pointer back and forth between the two window points, a step of a few
           pixels every 5 ms, for SECONDS (with the left button held when "press" is given)
       x_window.py latency WINDOW COUNT AX AY BX BY RADIUS
           COUNT times: puts the pointer at A, then moves it to B and times how long until the
           window pixels within RADIUS of B change; prints the median and the count measured in
           milliseconds ("none" when no change was ever seen)
"""
import random
import statistics
import sys
import time

from Xlib import X, display
from Xlib.ext import xtest
from Xlib.protocol import event


def window_of(d, wid):
    return d.create_resource_object("window", int(wid, 0))


def raw(win, x, y, w, h):
    """The window's pixels of the rectangle as the server sends them, 4 bytes a pixel."""
    return win.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data


def grab(win, x, y, w, h):
    """The window's pixels of the rectangle as rows of (r, g, b)."""
    data = raw(win, x, y, w, h)
    rows = []
    for j in range(h):
        row = []
        for i in range(w):
            o = (j * w + i) * 4
            b, g, r = data[o], data[o + 1], data[o + 2]
            row.append((r, g, b))
        rows.append(row)
    return rows


def rgb_hex(p):
    return "%02x%02x%02x" % p


def move_to(d, win, x, y):
    pos = d.screen().root.translate_coords(win, x, y)
    xtest.fake_input(d, X.MotionNotify, x=pos.x, y=pos.y)
    d.sync()


def pixel(d, win, x, y):
    print(rgb_hex(grab(win, x, y, 1, 1)[0][0]))


def wait(d, win, timeout, checks):
    end = time.monotonic() + timeout
    while True:
        seen = [rgb_hex(grab(win, x, y, 1, 1)[0][0]) for x, y, _ in checks]
        if all(s == want.lower() for s, (_, _, want) in zip(seen, checks)):
            return 0
        if time.monotonic() > end:
            print(" ".join("(%d,%d)=%s" % (x, y, s) for (x, y, _), s in zip(checks, seen)))
            return 1
        time.sleep(0.02)


def size(win):
    g = win.get_geometry()
    print(g.width, g.height)


def close(d, win):
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    message = event.ClientMessage(window=win, client_type=protocols,
                                  data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    win.send_event(message, event_mask=0)
    d.sync()


def move(d, win, seconds, a, b, press):
    if press:
        move_to(d, win, *a)
        xtest.fake_input(d, X.ButtonPress, 1)
        d.sync()
    end = time.monotonic() + seconds
    steps = 40
    k = 0
    while time.monotonic() < end:
        t = k % (2 * steps)
        f = t / steps if t <= steps else (2 * steps - t) / steps
        move_to(d, win, round(a[0] + (b[0] - a[0]) * f), round(a[1] + (b[1] - a[1]) * f))
        k += 1
        time.sleep(0.005)
    if press:
        xtest.fake_input(d, X.ButtonRelease, 1)
        d.sync()


def latency(d, win, count, a, b, radius):
    x0, y0 = b[0] - radius, b[1] - radius
    side = 2 * radius + 1
    times = []
    for _ in range(count):
        move_to(d, win, *a)
        time.sleep(0.1)  # the pointer has left B and the window shows it so
        before = raw(win, x0, y0, side, side)
        # A random wait, so the moves fall at every point of the editor's frame clock.
        time.sleep(random.uniform(0.0, 0.03))
        start = time.monotonic()
        move_to(d, win, *b)
        while time.monotonic() - start < 0.5:
            if raw(win, x0, y0, side, side) != before:
                times.append((time.monotonic() - start) * 1000)
                break
            time.sleep(0.0002)
    if not times:
        print("none 0")
    else:
        print("%.1f %d" % (statistics.median(times), len(times)))


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    d = display.Display()
    win = window_of(d, argv[2])
    command, rest = argv[1], argv[3:]
    ints = lambda values: [int(v) for v in values]
    if command == "pixel":
        pixel(d, win, *ints(rest[:2]))
    elif command == "wait":
        checks = [(int(rest[i]), int(rest[i + 1]), rest[i + 2]) for i in range(1, len(rest), 3)]
        return wait(d, win, float(rest[0]), checks)
    elif command == "size":
        size(win)
    elif command == "close":
        close(d, win)
    elif command == "move":
        n = ints(rest[1:5])
        move(d, win, float(rest[0]), (n[0], n[1]), (n[2], n[3]), rest[-1] == "press")
    elif command == "latency":
        n = ints(rest[:6])
        latency(d, win, n[0], (n[1], n[2]), (n[3], n[4]), n[5])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
