#!/usr/bin/env python3
"""Draws the orientation icons of the grid page setup (a page upright and a page on its side, 32 x 32
on a transparent background) as the bytes of two PNGs in OrientationIcons.inc:
python3 make-orientation-icons.py"""
import struct
import zlib

SIZE = 32
CLEAR, EDGE, PAPER, LINE = (0, 0, 0, 0), (0, 0, 0, 255), (255, 255, 255, 255), (128, 128, 128, 255)


def page(width, height):
    pixels = [[CLEAR] * SIZE for _ in range(SIZE)]
    x0, y0 = (SIZE - width) // 2, (SIZE - height) // 2
    x1, y1 = x0 + width - 1, y0 + height - 1
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            pixels[y][x] = EDGE if x in (x0, x1) or y in (y0, y1) else PAPER
    for y in range(y0 + 4, y1 - 2, 3):  # lines of text
        for x in range(x0 + 3, x1 - 2):
            pixels[y][x] = LINE
    return pixels


def png(pixels):
    rows = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


lines = ["// Made by make-orientation-icons.py."]
for name, pixels in (("kPortraitIconPng", page(22, 30)), ("kLandscapeIconPng", page(30, 22))):
    data = png(pixels)
    lines.append("inline constexpr BYTE %s[] = {" % name)
    for i in range(0, len(data), 12):
        lines.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 12]) + ",")
    lines.append("};")
open("OrientationIcons.inc", "w").write("\n".join(lines) + "\n")
