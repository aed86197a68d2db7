#!/usr/bin/env python3
"""Draws the plot window's command icons (22 x 22) into data/icons/: PNG through the
framework's drawing primitives, GIF through a small writer of its own.

Run from the repository root: python3 gui2d/tools/draw_plot_icons.py. Standard library only.
"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "gui",
                                "tools"))
from draw_icons import OUTLINE, PAPER, SIZE, canvas, rect, write_png  # noqa: E402

ARROW = (40, 120, 200, 255)
GRID = (150, 150, 150, 255)
AXIS = (30, 30, 30, 255)
GLASS = (200, 230, 250, 255)
HANDLE = (120, 80, 40, 255)
SIGN = (200, 40, 40, 255)
BODY = (170, 170, 180, 255)
SELECT = (40, 160, 60, 255)


def put(img, x, y, colour):
    if 0 <= x < SIZE and 0 <= y < SIZE:
        img[y][x] = colour


def line(img, x0, y0, x1, y1, colour):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for k in range(n + 1):
        put(img, round(x0 + (x1 - x0) * k / n), round(y0 + (y1 - y0) * k / n), colour)


def disc(img, cx, cy, r, fill, outline):
    for y in range(SIZE):
        for x in range(SIZE):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if d <= r - 0.5:
                img[y][x] = fill
            elif d <= r + 0.5:
                img[y][x] = outline


def arrow_up():
    img = canvas()
    for k in range(8):
        line(img, 10 - k, 3 + k, 11 + k, 3 + k, ARROW)
    rect(img, 8, 11, 13, 18, ARROW)
    line(img, 10, 3, 2, 11, OUTLINE)
    line(img, 11, 3, 19, 11, OUTLINE)
    return img


def turn(img, times):
    for _ in range(times):
        img = [[img[SIZE - 1 - x][y] for x in range(SIZE)] for y in range(SIZE)]
    return img


def curved_arrow(mirror):
    img = canvas()
    # an arc over the top, ending in a head at the lower left
    for a in range(0, 181, 3):
        t = math.radians(a)
        for r in (6, 7, 8):
            put(img, round(11 + r * math.cos(t)), round(13 - r * math.sin(t)), ARROW)
    for k in range(6):
        line(img, 0 + k, 12, 8 - k, 12 + k, ARROW)
    if mirror:
        img = [list(reversed(row)) for row in img]
    return img


def printer():
    img = canvas()
    rect(img, 6, 2, 15, 8, PAPER, OUTLINE)
    rect(img, 2, 8, 19, 16, BODY, OUTLINE)
    rect(img, 6, 13, 15, 20, PAPER, OUTLINE)
    line(img, 8, 16, 13, 16, GRID)
    line(img, 8, 18, 13, 18, GRID)
    put(img, 17, 10, SELECT)
    return img


def grid():
    img = canvas()
    rect(img, 2, 2, 19, 19, PAPER, OUTLINE)
    for k in (6, 10, 14):
        line(img, k, 3, k, 18, GRID)
        line(img, 3, k, 18, k, GRID)
    return img


def axes():
    img = canvas()
    line(img, 4, 2, 4, 18, AXIS)
    line(img, 4, 18, 20, 18, AXIS)
    line(img, 4, 2, 2, 5, AXIS)
    line(img, 4, 2, 6, 5, AXIS)
    line(img, 20, 18, 17, 16, AXIS)
    line(img, 20, 18, 17, 20, AXIS)
    for x in range(5, 19):
        put(img, x, round(12 - 5 * math.sin((x - 5) / 2.2)), SIGN)
    return img


def magnifier(sign):
    img = canvas()
    disc(img, 9, 9, 6.5, GLASS, OUTLINE)
    for k in range(6):
        line(img, 14 + k, 15 + k, 15 + k, 14 + k, HANDLE)
        line(img, 14 + k, 14 + k, 14 + k, 14 + k, HANDLE)
    if sign in "+-":
        line(img, 6, 9, 12, 9, SIGN)
        line(img, 6, 10, 12, 10, SIGN)
    if sign == "+":
        line(img, 9, 6, 9, 12, SIGN)
        line(img, 10, 6, 10, 12, SIGN)
    if sign == "select":
        for k in range(6, 13, 2):
            put(img, k, 6, SELECT)
            put(img, k, 12, SELECT)
            put(img, 6, k, SELECT)
            put(img, 12, k, SELECT)
    if sign == "fit":
        for cx, cy, dx, dy in ((6, 6, 1, 1), (12, 6, -1, 1), (6, 12, 1, -1), (12, 12, -1, -1)):
            line(img, cx, cy, cx + 2 * dx, cy, SELECT)
            line(img, cx, cy, cx, cy + 2 * dy, SELECT)
    return img


def write_gif(path, img):
    """A 256-colour GIF89a with colour 0 transparent; LZW codes kept at 9 bits by a clear code
    before the table would grow."""
    colours = [(0, 0, 0)]
    index = {}
    pixels = []
    for row in img:
        for r, g, b, a in row:
            if a == 0:
                pixels.append(0)
                continue
            if (r, g, b) not in index:
                index[(r, g, b)] = len(colours)
                colours.append((r, g, b))
            pixels.append(index[(r, g, b)])
    assert len(colours) <= 256
    colours += [(0, 0, 0)] * (256 - len(colours))
    clear, end = 256, 257
    codes = []
    for k, p in enumerate(pixels):
        if k % 250 == 0:
            codes.append(clear)
        codes.append(p)
    codes.append(end)
    bits = 0
    nbits = 0
    data = bytearray()
    for c in codes:
        bits |= c << nbits
        nbits += 9
        while nbits >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        data.append(bits & 0xFF)
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", SIZE, SIZE, 0xF7, 0, 0)
    for c in colours:
        out += bytes(c)
    out += b"\x21\xF9\x04\x01\x00\x00\x00\x00"  # colour 0 is transparent
    out += b"\x2C" + struct.pack("<HHHHB", 0, 0, SIZE, SIZE, 0)
    out.append(8)
    for k in range(0, len(data), 255):
        block = data[k:k + 255]
        out.append(len(block))
        out += block
    out += b"\x00\x3B"
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    folder = os.path.join("data", "icons")
    os.makedirs(folder, exist_ok=True)
    write_png(os.path.join(folder, "editundo.png"), curved_arrow(False))
    write_png(os.path.join(folder, "editredo.png"), curved_arrow(True))
    write_png(os.path.join(folder, "print.png"), printer())
    for name, draw in [("grid.gif", grid), ("axes.gif", axes),
                       ("zoomin.gif", lambda: magnifier("+")),
                       ("zoomout.gif", lambda: magnifier("-")),
                       ("zoomselect.gif", lambda: magnifier("select")),
                       ("zoomfit.gif", lambda: magnifier("fit")),
                       ("north.gif", arrow_up), ("right.gif", lambda: turn(arrow_up(), 1)),
                       ("south.gif", lambda: turn(arrow_up(), 2)),
                       ("left.gif", lambda: turn(arrow_up(), 3))]:
        write_gif(os.path.join(folder, name), draw())
