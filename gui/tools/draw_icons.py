#!/usr/bin/env python3
"""Draws the framework's command icons (22 x 22 RGBA PNG) into data/icons/.

Run from the repository root: python3 gui/tools/draw_icons.py. Standard library only.
"""
import os
import struct
import zlib

SIZE = 22
OUTLINE = (60, 60, 60, 255)
PAPER = (250, 250, 250, 255)
FOLDER = (230, 180, 60, 255)
FOLDER_DARK = (190, 140, 30, 255)
DISK = (60, 100, 170, 255)
LABEL = (235, 235, 235, 255)
METAL = (170, 170, 180, 255)
STAR = (240, 200, 0, 255)


def canvas():
    return [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]


def rect(img, x0, y0, x1, y1, fill, outline=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            edge = x in (x0, x1) or y in (y0, y1)
            img[y][x] = outline if (edge and outline) else fill


def new_page():
    img = canvas()
    rect(img, 4, 2, 17, 19, PAPER, OUTLINE)
    # folded corner
    for k in range(5):
        for x in range(17 - 4 + k, 18):
            img[2 + k][x] = (0, 0, 0, 0)
        img[2 + k][17 - 4 + k] = OUTLINE
    rect(img, 13, 2, 13, 6, OUTLINE)
    rect(img, 13, 6, 17, 6, OUTLINE)
    # a small star for "new"
    for dx, dy in [(0, 0), (1, 0), (-1, 0), (0, 1), (0, -1), (2, 0), (-2, 0), (0, 2), (0, -2)]:
        img[13 + dy][10 + dx] = STAR
    return img


def open_folder():
    img = canvas()
    rect(img, 2, 5, 8, 7, FOLDER_DARK, OUTLINE)
    rect(img, 2, 7, 17, 18, FOLDER_DARK, OUTLINE)
    # the open flap, slanted toward the viewer
    for y in range(10, 19):
        shift = (18 - y) // 3
        for x in range(4 + shift, 21 - (18 - y) // 4):
            img[y][x] = FOLDER
        img[y][4 + shift] = OUTLINE
        img[y][20 - (18 - y) // 4] = OUTLINE
    for x in range(4 + 2, 21 - 2):
        img[10][x] = OUTLINE
    for x in range(4, 21):
        img[18][x] = OUTLINE
    return img


def floppy():
    img = canvas()
    rect(img, 3, 3, 18, 18, DISK, OUTLINE)
    rect(img, 6, 3, 15, 9, LABEL, OUTLINE)
    rect(img, 12, 4, 14, 8, DISK)
    rect(img, 6, 12, 15, 18, METAL, OUTLINE)
    return img


def write_png(path, img):
    raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *px) for px in row) for row in img)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    folder = os.path.join("data", "icons")
    os.makedirs(folder, exist_ok=True)
    for name, draw in [("filenew.png", new_page), ("fileopen.png", open_folder),
                       ("filesave.png", floppy)]:
        write_png(os.path.join(folder, name), draw())
