#!/usr/bin/env python3
"""Draws the chart view's cursors (32 x 32: the arrow with a sign of what a click does beside it) as
cursor-<id>.png and their bytes and hot spots as ../view/ViewCursors.inc:
python3 make-view-cursors.py (in this folder)"""
import struct
import zlib

SIZE = 32
BLACK, WHITE, BLUE = (0, 0, 0, 255), (255, 255, 255, 255), (28, 56, 150, 255)
HOT_SPOT = (1, 1)

# The arrow: its outline rows as (first, last) columns, white inside a black edge.
ARROW = [(1, 1 + min(r, 11)) for r in range(12)] + [(1, 5), (1, 2), (1, 1)] + \
    [(6 + r // 2, 7 + r // 2) for r in range(4)]


def arrow(pixels):
    for r, (first, last) in enumerate(ARROW):
        y = 1 + r
        for x in range(first, last + 1):
            edge = x in (first, last) or r in (0, len(ARROW) - 1) or r >= 12
            pixels[y][x] = BLACK if edge else WHITE


def rect(pixels, x0, y0, x1, y1, colour, filled=False):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if filled or x in (x0, x1) or y in (y0, y1):
                pixels[y][x] = colour


def plus(pixels, minus=False):
    rect(pixels, 16, 16, 28, 28, WHITE, True)
    rect(pixels, 16, 16, 28, 28, BLACK)
    rect(pixels, 19, 22, 25, 22, BLACK, True)
    if not minus:
        rect(pixels, 22, 19, 22, 25, BLACK, True)


def triangle(pixels, down):
    for i in range(7):
        y = 17 + i if down else 27 - i
        rect(pixels, 16 + i, y, 28 - i, y, BLUE, True)


def dotted(pixels):
    for x in range(15, 30, 3):
        rect(pixels, x, 22, x + 1, 23, BLUE, True)


def link(pixels):
    for x0 in (15, 21):
        rect(pixels, x0, 19, x0 + 8, 25, BLUE)
        rect(pixels, x0 + 1, 20, x0 + 7, 24, BLUE)


SIGNS = {
    3036: lambda p: triangle(p, True),
    3058: lambda p: triangle(p, False),
    3276: link,
    3277: plus,
    3278: lambda p: plus(p, True),
    3305: dotted,
}


def png(pixels):
    raw = b"".join(b"\x00" + b"".join(bytes(c) for c in row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


lines = ["// Made by ../res/make-view-cursors.py: the view's cursor pictures as PNG bytes."]
for cursor, sign in SIGNS.items():
    pixels = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]
    arrow(pixels)
    sign(pixels)
    data = png(pixels)
    open("cursor-%d.png" % cursor, "wb").write(data)
    lines.append("const BYTE kViewCursor%d[] = {" % cursor)
    for i in range(0, len(data), 12):
        lines.append("  " + ", ".join("0x%02x" % b for b in data[i:i + 12]) + ",")
    lines.append("};")
lines.append("constexpr WORD kViewCursorHotSpot[2] = {%d, %d};" % HOT_SPOT)
open("../view/ViewCursors.inc", "w").write("\n".join(lines) + "\n")
