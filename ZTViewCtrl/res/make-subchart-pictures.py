#!/usr/bin/env python3
"""Draws the image strip of the Sub-charts palette's toolbar as PNG bytes in SubchartPictures.inc:
nine 16 x 16 pictures on a transparent background, in the order of the toolbar's buttons (check
all, uncheck all, create sub-charts, send to Excel, export data, reconnect, print, tree info,
org-unit chart): python3 make-subchart-pictures.py"""
import struct
import zlib

CLEAR, INK, PAPER, GREY, BLUE, GREEN, RED = (0, 0, 0, 0), (0, 0, 0, 255), (255, 255, 255, 255), \
    (128, 128, 128, 255), (0, 70, 200, 255), (0, 130, 60, 255), (200, 30, 30, 255)


def canvas(width, height):
    return [[CLEAR] * width for _ in range(height)]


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


def tick(pixels, dx, dy):
    line(pixels, dx + 4, dy + 8, dx + 6, dy + 10, GREEN)
    line(pixels, dx + 6, dy + 10, dx + 11, dy + 4, GREEN)
    line(pixels, dx + 4, dy + 7, dx + 6, dy + 9, GREEN)
    line(pixels, dx + 6, dy + 9, dx + 11, dy + 3, GREEN)


def check_box(pixels, dx, checked):
    box(pixels, dx + 2, 2, dx + 13, 13, INK, PAPER)
    if checked:
        tick(pixels, dx, 0)


def small_tree(pixels, dx, colour):
    box(pixels, dx + 5, 1, dx + 10, 4, INK, colour)
    line(pixels, dx + 7, 5, dx + 7, 7, INK)
    line(pixels, dx + 3, 7, dx + 12, 7, INK)
    for x in (dx + 3, dx + 12):
        line(pixels, x, 7, x, 9, INK)
        box(pixels, x - 2, 10, x + 2, 13, INK, colour)


def strip():
    pixels = canvas(16 * 9, 16)
    check_box(pixels, 0, True)
    check_box(pixels, 16, False)
    small_tree(pixels, 32, PAPER)  # create sub-charts: the branches split off in red
    line(pixels, 32 + 1, 15, 32 + 14, 15, RED)
    box(pixels, 48 + 1, 2, 48 + 14, 13, GREEN, PAPER)  # a workbook grid
    for x in (48 + 5, 48 + 10):
        line(pixels, x, 2, x, 13, GREEN)
    for y in (6, 10):
        line(pixels, 48 + 1, y, 48 + 14, y, GREEN)
    box(pixels, 64 + 2, 1, 64 + 10, 14, INK, PAPER)  # a page with an arrow out of it
    for y in (4, 6, 8):
        line(pixels, 64 + 4, y, 64 + 8, y, GREY)
    line(pixels, 64 + 7, 11, 64 + 14, 11, BLUE)
    line(pixels, 64 + 12, 9, 64 + 14, 11, BLUE)
    line(pixels, 64 + 12, 13, 64 + 14, 11, BLUE)
    box(pixels, 80 + 1, 5, 80 + 7, 10, BLUE)  # two links of a chain
    box(pixels, 80 + 8, 5, 80 + 14, 10, BLUE)
    line(pixels, 80 + 5, 7, 80 + 10, 7, BLUE)
    line(pixels, 80 + 5, 8, 80 + 10, 8, BLUE)
    box(pixels, 96 + 4, 1, 96 + 11, 6, INK, PAPER)  # a printer
    box(pixels, 96 + 1, 6, 96 + 14, 11, INK, GREY)
    box(pixels, 96 + 4, 10, 96 + 11, 14, INK, PAPER)
    for y in (2, 6, 10, 14):  # tree info: indented lines
        indent = {2: 1, 6: 4, 10: 4, 14: 7}[y]
        line(pixels, 112 + indent, y, 112 + indent + 6, y, INK)
    line(pixels, 112 + 2, 3, 112 + 2, 10, GREY)
    line(pixels, 112 + 5, 11, 112 + 5, 14, GREY)
    small_tree(pixels, 128, (255, 230, 150, 255))  # org-unit chart
    return pixels


def png(pixels):
    height, width = len(pixels), len(pixels[0])
    rows = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


lines = ["// Made by make-subchart-pictures.py."]
for name, pixels in (("kSubchartsToolbarPng", strip()),):
    data = png(pixels)
    lines.append("inline constexpr BYTE %s[] = {" % name)
    for i in range(0, len(data), 12):
        lines.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 12]) + ",")
    lines.append("};")
open("SubchartPictures.inc", "w").write("\n".join(lines) + "\n")
