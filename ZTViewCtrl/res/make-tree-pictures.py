#!/usr/bin/env python3
"""Draws the image strip of the Tree panel's toolbar as PNG bytes in TreePictures.inc: nine 16 x 16
pictures on a transparent background, in the order of the toolbar's buttons (print, print preview,
send to Excel, add, delete, move up, move down, tree settings, help): python3 make-tree-pictures.py"""
import struct
import zlib

CLEAR, INK, PAPER, GREY, BLUE, GREEN, RED = (0, 0, 0, 0), (0, 0, 0, 255), (255, 255, 255, 255), \
    (128, 128, 128, 255), (0, 70, 200, 255), (0, 130, 60, 255), (200, 30, 30, 255)


def box(pixels, x0, y0, x1, y1, edge, fill=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            on_edge = x in (x0, x1) or y in (y0, y1)
            if on_edge or fill:
                pixels[y][x] = edge if on_edge else fill


def line(pixels, x0, y0, x1, y1, colour):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        pixels[round(y0 + (y1 - y0) * i / steps)][round(x0 + (x1 - x0) * i / steps)] = colour


def rows(pixels, dx):
    for y, indent in ((3, 1), (7, 4), (11, 4)):
        box(pixels, dx + indent, y - 1, dx + indent + 6, y + 1, INK, PAPER)


def arrow(pixels, dx, up):
    tip, tail = (2, 13) if up else (13, 2)
    line(pixels, dx + 12, tail, dx + 12, tip, BLUE)
    side = 1 if up else -1
    line(pixels, dx + 12, tip, dx + 9, tip + 3 * side, BLUE)
    line(pixels, dx + 12, tip, dx + 15, tip + 3 * side, BLUE)


def strip():
    pixels = [[CLEAR] * (16 * 9) for _ in range(16)]
    box(pixels, 4, 1, 11, 6, INK, PAPER)  # a printer
    box(pixels, 1, 6, 14, 11, INK, GREY)
    box(pixels, 4, 10, 11, 14, INK, PAPER)
    box(pixels, 16 + 2, 1, 16 + 10, 14, INK, PAPER)  # a page under a lens
    box(pixels, 16 + 7, 7, 16 + 12, 12, BLUE)
    line(pixels, 16 + 12, 12, 16 + 15, 15, BLUE)
    box(pixels, 32 + 1, 2, 32 + 14, 13, GREEN, PAPER)  # a workbook grid
    for x in (32 + 5, 32 + 10):
        line(pixels, x, 2, x, 13, GREEN)
    for y in (6, 10):
        line(pixels, 32 + 1, y, 32 + 14, y, GREEN)
    rows(pixels, 48)  # add: rows and a plus
    line(pixels, 48 + 12, 9, 48 + 12, 15, GREEN)
    line(pixels, 48 + 9, 12, 48 + 15, 12, GREEN)
    rows(pixels, 64)  # delete: rows and a cross
    line(pixels, 64 + 9, 9, 64 + 15, 15, RED)
    line(pixels, 64 + 15, 9, 64 + 9, 15, RED)
    rows(pixels, 80)
    arrow(pixels, 80, True)
    rows(pixels, 96)
    arrow(pixels, 96, False)
    box(pixels, 112 + 1, 2, 112 + 14, 13, INK, PAPER)  # columns of a header
    box(pixels, 112 + 1, 2, 112 + 14, 5, INK, GREY)
    for x in (112 + 5, 112 + 10):
        line(pixels, x, 2, x, 13, INK)
    box(pixels, 128 + 3, 1, 128 + 12, 14, BLUE, PAPER)  # help: a question mark
    line(pixels, 128 + 5, 4, 128 + 10, 4, BLUE)
    line(pixels, 128 + 10, 4, 128 + 10, 7, BLUE)
    line(pixels, 128 + 10, 7, 128 + 8, 8, BLUE)
    line(pixels, 128 + 8, 8, 128 + 8, 10, BLUE)
    line(pixels, 128 + 8, 12, 128 + 8, 12, BLUE)
    return pixels


def png(pixels):
    height, width = len(pixels), len(pixels[0])
    data = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b"")


lines = ["// Made by make-tree-pictures.py."]
data = png(strip())
lines.append("inline constexpr BYTE kTreeToolbarPng[] = {")
for i in range(0, len(data), 12):
    lines.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 12]) + ",")
lines.append("};")
open("TreePictures.inc", "w").write("\n".join(lines) + "\n")
