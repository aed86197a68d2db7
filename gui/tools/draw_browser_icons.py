#!/usr/bin/env python3
"""Draws the help browser's navigation icons into data/icons/: back.xpm, forward.xpm and
home.xpm (22 x 22 XPM, the names the browser's commands load). The browser's other icons,
filenew.png, fileopen.png and print.png, are those of the framework and the text editor.

Run from the repository root: python3 gui/tools/draw_browser_icons.py. Standard library only;
the drawing primitives are those of draw_icons.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_icons import OUTLINE, PAPER, SIZE, canvas, rect  # noqa: E402

ARROW = (40, 120, 60, 255)
ARROW_LIGHT = (110, 190, 120, 255)
ROOF = (190, 60, 50, 255)
WALL = (235, 225, 200, 255)
DOOR = (120, 80, 40, 255)


def arrow(pointing_left):
    img = canvas()
    # head: a triangle whose tip is at x 3 (left) and base at x 10, rows 3 to 18
    for y in range(3, 19):
        half = 8 - abs(y - 10.5)
        width = int(half)
        for k in range(width + 1):
            img[y][10 - k] = ARROW
        img[y][10 - width] = OUTLINE
    rect(img, 10, 7, 18, 14, ARROW, OUTLINE)  # shaft
    rect(img, 11, 8, 17, 9, ARROW_LIGHT)
    for y in range(3, 19):  # the base of the head closes the shape except where the shaft joins
        if y < 7 or y > 14:
            img[y][10] = OUTLINE
    if not pointing_left:
        img = [list(reversed(row)) for row in img]
    return img


def house():
    img = canvas()
    for y in range(2, 11):  # roof
        half = y - 1
        for x in range(11 - half, 11 + half + 1):
            if 0 <= x < SIZE:
                img[y][x] = ROOF
        img[y][max(11 - half, 0)] = OUTLINE
        img[y][min(11 + half, SIZE - 1)] = OUTLINE
    rect(img, 4, 10, 18, 19, WALL, OUTLINE)  # walls
    rect(img, 9, 13, 13, 19, DOOR, OUTLINE)  # door
    rect(img, 15, 12, 17, 14, PAPER, OUTLINE)  # window
    return img


def write_xpm(path, img, name):
    symbols = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    colours = {}
    for row in img:
        for px in row:
            if px not in colours:
                colours[px] = "." if px[3] == 0 else symbols[len(colours)]
    lines = ["/* XPM */", "static const char *%s[] = {" % name,
             '"%d %d %d 1",' % (SIZE, SIZE, len(colours))]
    for px, sym in colours.items():
        value = "None" if px[3] == 0 else "#%02X%02X%02X" % px[:3]
        lines.append('"%s c %s",' % (sym, value))
    rows = ['"%s"' % "".join(colours[px] for px in row) for row in img]
    lines.append(",\n".join(rows))
    lines.append("};")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    folder = os.path.join("data", "icons")
    os.makedirs(folder, exist_ok=True)
    write_xpm(os.path.join(folder, "back.xpm"), arrow(True), "back")
    write_xpm(os.path.join(folder, "forward.xpm"), arrow(False), "forward")
    write_xpm(os.path.join(folder, "home.xpm"), house(), "home")
