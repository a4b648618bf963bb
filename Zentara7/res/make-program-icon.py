#!/usr/bin/env python3
"""Draws the program's icon (48 x 48: a small organisation chart on a transparent ground) as
program-icon.png and writes its bytes to ProgramIcon.inc: python3 make-program-icon.py (in this folder)"""
import struct
import zlib

SIZE = 48
LINE, TOP, BOX = (52, 73, 94), (44, 111, 187), (59, 143, 214)


def chart():
    pixels = [[None] * SIZE for _ in range(SIZE)]

    def fill(x0, y0, x1, y1, colour, corner=0):
        for y in range(y0, y1):
            for x in range(x0, x1):
                cut = min(x - x0, x1 - 1 - x) + min(y - y0, y1 - 1 - y) < corner
                if not cut:
                    pixels[y][x] = colour

    # The connectors first, the boxes over them.
    fill(23, 15, 25, 23, LINE)
    fill(9, 21, 39, 23, LINE)
    for x in (9, 23, 37):
        fill(x, 21, x + 2, 30, LINE)
    fill(15, 4, 33, 16, TOP, 2)
    for x0, x1 in ((2, 18), (17, 31), (30, 46)):
        fill(x0, 29, x1, 40, BOX, 2)
    return pixels


def png(pixels):
    rows = b"".join(b"\0" + bytes(c for p in row for c in (p + (255,) if p else (0, 0, 0, 0))) for row in pixels)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main():
    data = png(chart())
    with open("program-icon.png", "wb") as out:
        out.write(data)
    body = ",\n".join("    " + ", ".join(str(b) for b in data[i:i + 24]) for i in range(0, len(data), 24))
    with open("ProgramIcon.inc", "w") as out:
        out.write("// Made by make-program-icon.py: the program's icon as PNG bytes.\n")
        out.write("inline constexpr BYTE kProgramIconPng[] = {\n" + body + "\n};\n")


main()
