#!/usr/bin/env python3
"""Draws the strip of seven 16 x 16 type icons of the constants table on a magenta ground (by
index: 1 the figures 21 with a point, 5 the letter A, 6 a clock; the others blank) and writes its
PNG bytes to ConstantIcons.inc: python3 make-constant-icons.py (in this folder)"""
import struct
import zlib

MAGENTA = (255, 0, 255)
INK, BLUE = (0, 0, 0), (30, 80, 170)

ICONS = {
    1: (["................", "................", "..###....#......", ".#...#..##......", ".....#...#......",
         "....#....#......", "...#.....#......", "..#......#......", ".#####..###..#.."], INK),
    5: (["................", "......##........", ".....#..#.......", ".....#..#.......", "....#....#......",
         "....#....#......", "...########.....", "...#......#.....", "..#........#....", "..#........#...."], BLUE),
    6: ([".....#####......", "...##.....##....", "..#....#....#...", ".#.....#.....#..", ".#.....#.....#..",
         "#......#......#.", "#......####...#.", "#.............#.", ".#...........#..", ".#...........#..",
         "..#.........#...", "...##.....##....", ".....#####......"], INK),
}
COUNT = 7


def strip():
    pixels = [[MAGENTA] * (16 * COUNT) for _ in range(16)]
    for index, (rows, colour) in ICONS.items():
        for y, row in enumerate(rows):
            for x, c in enumerate(row):
                if c == "#":
                    pixels[2 + y][16 * index + x] = colour
    return pixels


def png(pixels):
    height, width = len(pixels), len(pixels[0])
    rows = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main():
    data = png(strip())
    lines = ["// Made by make-constant-icons.py.", "inline constexpr BYTE kConstantIconsPng[] = {"]
    for i in range(0, len(data), 24):
        lines.append("    " + ", ".join(str(b) for b in data[i:i + 24]) + ",")
    lines.append("};")
    with open("ConstantIcons.inc", "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
