#!/usr/bin/env python3
"""Draws the picture of the Directory bar's display-mode button as PNG bytes in DirBarPicture.inc:
16 x 16 on a transparent background, rows of a list with a small down arrow beside them:
python3 make-dir-bar-picture.py"""
import struct
import zlib

CLEAR, INK, PAPER, BLUE = (0, 0, 0, 0), (0, 0, 0, 255), (255, 255, 255, 255), (0, 70, 200, 255)


def picture():
    pixels = [[CLEAR] * 16 for _ in range(16)]
    for x in range(1, 11):
        for y in range(2, 14):
            pixels[y][x] = INK if x in (1, 10) or y in (2, 13) else PAPER
    for y in (5, 8, 11):
        for x in range(3, 9):
            pixels[y][x] = BLUE
    for row, half in ((7, 2), (8, 1), (9, 0)):
        for x in range(13 - half, 14 + half):
            pixels[row][x] = INK
    return pixels


def png(pixels):
    height, width = len(pixels), len(pixels[0])
    data = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b"")


lines = ["// Made by make-dir-bar-picture.py."]
data = png(picture())
lines.append("inline constexpr BYTE kDisplayModePng[] = {")
for i in range(0, len(data), 12):
    lines.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 12]) + ",")
lines.append("};")
open("DirBarPicture.inc", "w").write("\n".join(lines) + "\n")
