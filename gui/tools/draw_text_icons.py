#!/usr/bin/env python3
"""Draws the text editor's command icons (22 x 22 RGBA PNG) into data/icons/: print, the edit
commands (undo, redo, copy, cut, paste) and the format commands (bold, italic, underline and
the three alignments). The file commands' new, open and save icons are the framework's.

Run from the repository root: python3 gui/tools/draw_text_icons.py. Standard library only.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_icons import METAL, OUTLINE, PAPER, SIZE, canvas, rect, write_png  # noqa: E402

INK = (30, 30, 30, 255)
ARROW = (40, 120, 60, 255)
BLADE = (150, 150, 160, 255)
HANDLE = (200, 40, 40, 255)
BOARD = (170, 120, 60, 255)
CLIP = METAL
PRINTER = (120, 120, 130, 255)

# 7 x 9 glyphs of the format icons, one string per row.
GLYPHS = {
    "B": ["######.", "##...##", "##...##", "##...##", "######.", "##...##", "##...##",
          "##...##", "######."],
    "I": ["..####.", "...##..", "...##..", "..##...", "..##...", "..##...", ".##....",
          ".##....", "####..."],
    "U": ["##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##",
          "##...##", ".#####."],
}


def glyph(img, letter, x0, y0, colour=INK):
    for dy, row in enumerate(GLYPHS[letter]):
        for dx, cell in enumerate(row):
            if cell == "#":
                img[y0 + dy][x0 + dx] = colour


def letter_icon(letter, underlined=False):
    img = canvas()
    glyph(img, letter, 7, 4)
    if underlined:
        rect(img, 5, 16, 16, 17, INK)
    return img


def bold():
    return letter_icon("B")


def italic():
    return letter_icon("I")


def underline():
    return letter_icon("U", underlined=True)


def lines(align):
    """Five text lines of alternating length, placed as the paragraph alignment places them."""
    img = canvas()
    for k in range(5):
        y = 3 + 4 * k
        width = 16 if k % 2 == 0 else 10
        if align == "left":
            x0 = 3
        elif align == "right":
            x0 = 19 - width
        else:
            x0 = 3 + (16 - width) // 2
        rect(img, x0, y, x0 + width - 1, y + 1, INK)
    return img


def align_left():
    return lines("left")


def align_right():
    return lines("right")


def align_center():
    return lines("center")


def curved_arrow(mirror):
    """A half circle ending in an arrow head: pointing left (undo) or, mirrored, right (redo)."""
    img = canvas()
    cx, cy, r = 11, 12, 6
    for y in range(SIZE):
        for x in range(SIZE):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if (r - 1) ** 2 <= d2 <= (r + 1) ** 2 and y <= cy + 2 and x >= cx - 1:
                img[y][x] = ARROW
    # arrow head at the upper left end of the arc
    tip_x, tip_y = cx - 1, cy - r
    for k in range(5):
        for y in range(tip_y - k, tip_y + k + 1):
            if 0 <= y < SIZE:
                img[y][tip_x - 4 + k] = ARROW
    if mirror:
        img = [list(reversed(row)) for row in img]
    return img


def undo():
    return curved_arrow(False)


def redo():
    return curved_arrow(True)


def sheet(img, x0, y0, x1, y1):
    rect(img, x0, y0, x1, y1, PAPER, OUTLINE)
    for y in range(y0 + 3, y1 - 1, 3):
        rect(img, x0 + 2, y, x1 - 2, y, INK)


def copy():
    img = canvas()
    sheet(img, 2, 2, 12, 15)
    sheet(img, 8, 6, 19, 19)
    return img


def cut():
    img = canvas()
    # two blades crossing above the handles
    for k in range(12):
        img[2 + k][6 + k // 2] = BLADE
        img[2 + k][7 + k // 2] = BLADE
        img[2 + k][15 - k // 2] = BLADE
        img[2 + k][14 - k // 2] = BLADE
    for cx in (7, 14):
        for y in range(14, 21):
            for x in range(cx - 3, cx + 4):
                d2 = (x - cx) ** 2 + (y - 17) ** 2
                if 4 <= d2 <= 10:
                    img[y][x] = HANDLE
    return img


def paste():
    img = canvas()
    rect(img, 3, 3, 16, 19, BOARD, OUTLINE)
    rect(img, 7, 1, 12, 4, CLIP, OUTLINE)
    sheet(img, 9, 8, 19, 20)
    return img


def printer():
    img = canvas()
    rect(img, 6, 2, 15, 9, PAPER, OUTLINE)
    rect(img, 2, 8, 19, 15, PRINTER, OUTLINE)
    rect(img, 6, 13, 15, 20, PAPER, OUTLINE)
    for y in (15, 17):
        rect(img, 8, y, 13, y, INK)
    img[10][17] = (80, 200, 80, 255)
    return img


ICONS = [
    ("print.png", printer),
    ("editundo.png", undo),
    ("editredo.png", redo),
    ("editcopy.png", copy),
    ("editcut.png", cut),
    ("editpaste.png", paste),
    ("textbold.png", bold),
    ("textitalic.png", italic),
    ("textunder.png", underline),
    ("textleft.png", align_left),
    ("textright.png", align_right),
    ("textcenter.png", align_center),
]

if __name__ == "__main__":
    folder = os.path.join("data", "icons")
    os.makedirs(folder, exist_ok=True)
    for name, draw in ICONS:
        write_png(os.path.join(folder, name), draw())
