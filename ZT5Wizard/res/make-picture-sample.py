#!/usr/bin/env python3
"""Draws the sample picture of the Picture page's preview, a portrait of 40 x 50 pixels (head and
shoulders before a light background, in a thin frame), as the bytes of a PNG in PictureSample.inc:
python3 make-picture-sample.py"""
import struct
import zlib

WIDTH, HEIGHT = 40, 50
BACKGROUND, FIGURE, FRAME = (214, 230, 245), (70, 100, 140), (120, 120, 120)


def colour(x, y):
    if x in (0, WIDTH - 1) or y in (0, HEIGHT - 1):
        return FRAME
    head = (x - 19.5) ** 2 + (y - 18.5) ** 2 <= 8.5 ** 2
    shoulders = y >= 31 and ((x - 19.5) / 16.0) ** 2 + ((y - 49.0) / 17.0) ** 2 <= 1.0
    return FIGURE if head or shoulders else BACKGROUND


def png():
    rows = b"".join(b"\0" + bytes(c for x in range(WIDTH) for c in colour(x, y)) for y in range(HEIGHT))
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


data = png()
lines = ["// Made by make-picture-sample.py.", "inline constexpr BYTE kPictureSamplePng[] = {"]
for i in range(0, len(data), 12):
    lines.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 12]) + ",")
lines.append("};")
open("PictureSample.inc", "w").write("\n".join(lines) + "\n")
