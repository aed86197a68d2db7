#!/usr/bin/env python3
"""Draws the application's command icons (22 x 22 RGBA PNG) into data/icons/: the running horse
of Run ("cheval.png") and the plotted curve of Visualize ("visu.png").

Run from the repository root: python3 veltraneGui/tools/draw_icons.py. Standard library only.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "gui", "tools"))
from draw_icons import OUTLINE, PAPER, canvas, rect, write_png  # noqa: E402

HORSE = (120, 72, 36, 255)
MANE = (60, 36, 18, 255)
AXIS = (60, 60, 60, 255)
GRID = (215, 215, 225, 255)
CURVE = (200, 40, 40, 255)
CURVE2 = (40, 110, 200, 255)

# A galloping horse facing right, one character per pixel: '#' body, 'm' mane and tail.
HORSE_ROWS = [
    "                      ",
    "                      ",
    "              ##      ",
    "             m###     ",
    "            mm####    ",
    "           mm### ##   ",
    "           m###   #   ",
    "   mm     ####        ",
    "  mm  #########       ",
    "  m  ##########       ",
    "    ###########       ",
    "    ##########        ",
    "    ###    ###        ",
    "   ##  #    ##        ",
    "  ##    #    ##       ",
    " ##     #     ##      ",
    " #      ##     #      ",
    "        #      ##     ",
    "                      ",
    "                      ",
    "                      ",
    "                      ",
]


def horse():
    img = canvas()
    for y, row in enumerate(HORSE_ROWS):
        for x, c in enumerate(row):
            if c == "#":
                img[y][x] = HORSE
            elif c == "m":
                img[y][x] = MANE
    return img


def plot():
    img = canvas()
    rect(img, 1, 1, 20, 20, PAPER, OUTLINE)
    for k in (6, 11, 16):
        rect(img, k, 2, k, 18, GRID)
        rect(img, 4, k - 2, 19, k - 2, GRID)
    # axes
    rect(img, 3, 2, 3, 18, AXIS)
    rect(img, 3, 18, 19, 18, AXIS)
    # a damped oscillation and its envelope, as a probe recording looks
    for colour, f in [(CURVE2, lambda t: 10 - 7 * math.exp(-2.0 * t)),
                      (CURVE, lambda t: 10 - 7 * math.exp(-2.0 * t) * math.cos(9.0 * t))]:
        last = None
        for x in range(4, 20):
            y = int(round(f((x - 4) / 15.0)))
            # joined to the previous sample so that the curve has no gaps
            low, high = (y, y) if last is None else (min(y, last), max(y, last))
            for k in range(low, high + 1):
                img[k][x] = colour
            last = y
    return img


if __name__ == "__main__":
    folder = os.path.join("data", "icons")
    os.makedirs(folder, exist_ok=True)
    for name, draw in [("cheval.png", horse), ("visu.png", plot)]:
        write_png(os.path.join(folder, name), draw())
