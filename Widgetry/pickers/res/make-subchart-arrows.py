#!/usr/bin/env python3
"""Draws the five sub-chart arrow looks, in the order of their style index 0 to 4: a framed button
with an arrow, a framed button with a plus, a plain triangle, a round and a square symbol. Writes
the radios' 16 x 16 icons (transparent) into Widgetry/pickers/res/SubchartArrowIcons.inc and the
sheet's 96 x 64 previews (on the transparent colour 0xDDDDDD, a box above its mark) into
ZT5Wizard/res/SubchartArrowBitmaps.inc: python3 make-subchart-arrows.py"""
import os
import struct
import zlib

CLEAR = (0, 0, 0, 0)
KEY = (0xDD, 0xDD, 0xDD, 255)
INK = (0, 0, 0, 255)
FILL = (255, 255, 255, 255)
BOX = (200, 220, 245, 255)


def canvas(width, height, colour):
    return [[colour] * width for _ in range(height)]


def rect(pixels, x1, y1, x2, y2, colour):
    for y in range(max(y1, 0), min(y2, len(pixels))):
        for x in range(max(x1, 0), min(x2, len(pixels[0]))):
            pixels[y][x] = colour


def frame(pixels, x1, y1, x2, y2, fill, line):
    rect(pixels, x1, y1, x2, y2, line)
    rect(pixels, x1 + 1, y1 + 1, x2 - 1, y2 - 1, fill)


def triangle(pixels, cx, top, half, high, colour):
    for row in range(high):
        span = half * (high - row) // high
        rect(pixels, cx - span, top + row, cx + span + 1, top + row + 1, colour)


def disc(pixels, cx, cy, radius, colour):
    for y in range(cy - radius, cy + radius + 1):
        for x in range(cx - radius, cx + radius + 1):
            if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                rect(pixels, x, y, x + 1, y + 1, colour)


def mark(pixels, style, cx, top, size):
    """One mark of the style, `size` pixels high, its top centre at (cx, top)."""
    half = size // 2
    if style == 0:
        frame(pixels, cx - half, top, cx + half, top + size, FILL, INK)
        triangle(pixels, cx, top + size // 3, half // 2, size // 3, INK)
    elif style == 1:
        frame(pixels, cx - half, top, cx + half, top + size, FILL, INK)
        rect(pixels, cx - half // 2, top + half - 1, cx + half // 2, top + half + 1, INK)
        rect(pixels, cx - 1, top + half // 2, cx + 1, top + size - half // 2, INK)
    elif style == 2:
        triangle(pixels, cx, top, half, size, INK)
    elif style == 3:
        disc(pixels, cx, top + half, half, INK)
        disc(pixels, cx, top + half, half - 2, FILL)
    else:
        frame(pixels, cx - half, top, cx + half, top + size, INK, INK)
        rect(pixels, cx - half + 2, top + 2, cx + half - 2, top + size - 2, FILL)


def icon(style):
    pixels = canvas(16, 16, CLEAR)
    mark(pixels, style, 8, 2, 12)
    return pixels


def preview(style):
    pixels = canvas(96, 64, KEY)
    frame(pixels, 18, 6, 78, 34, BOX, INK)
    mark(pixels, style, 48, 36, 16)
    return pixels


def png(pixels):
    height, width = len(pixels), len(pixels[0])
    rows = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in pixels)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def write(path, name, pictures):
    lines = ["// Made by Widgetry/pickers/res/make-subchart-arrows.py."]
    for style, pixels in enumerate(pictures):
        data = png(pixels)
        lines.append("inline constexpr BYTE k%s%d[] = {" % (name, style))
        for i in range(0, len(data), 12):
            lines.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 12]) + ",")
        lines.append("};")
    open(path, "w").write("\n".join(lines) + "\n")


here = os.path.dirname(os.path.abspath(__file__))
top = os.path.normpath(os.path.join(here, "..", "..", ".."))
write(os.path.join(here, "SubchartArrowIcons.inc"), "SubchartArrowIconPng", [icon(s) for s in range(5)])
write(os.path.join(top, "ZT5Wizard", "res", "SubchartArrowBitmaps.inc"), "SubchartArrowBitmapPng",
      [preview(s) for s in range(5)])
