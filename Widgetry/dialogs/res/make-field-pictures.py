#!/usr/bin/env python3
"""Draws the field dialogs' pictures and writes their PNG bytes to FieldPictures.inc:
the browse button's icon (16 x 16, transparent ground) and the strip of eight 16 x 16 type icons
on a magenta ground (a person, a number, a sigma, a form, a drop-down arrow, the letter A, a
clock, f(x)); and the report wizard's pictures to ReportPagePictures.inc, 16 x 16 each on a white
ground: the sort keys' directions (ascending, descending) and the format tree's parts (a summary,
a group, a header or printed page, a column, a folder): python3 make-field-pictures.py (in this
folder)"""
import struct
import zlib

MAGENTA = (255, 0, 255)
INK, BLUE, GREY, WHITE = (0, 0, 0), (30, 80, 170), (128, 128, 128), (255, 255, 255)


def canvas(width, height, ground):
    return [[ground] * width for _ in range(height)]


def pattern(pixels, x0, y0, rows, colour):
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c == "#":
                pixels[y0 + y][x0 + x] = colour


def fill(pixels, x0, y0, x1, y1, colour):
    for y in range(y0, y1):
        for x in range(x0, x1):
            pixels[y][x] = colour


ICONS = [
    # 0 a person
    (["......###.......", ".....#####......", ".....#####......", ".....#####......", "......###.......",
      ".......#........", "...#########....", "..###########...", "..###########...", "..###########...",
      "..###########...", "..###########..."], BLUE),
    # 1 the figures 21 with a point
    (["................", "................", "..###....#......", ".#...#..##......", ".....#...#......",
      "....#....#......", "...#.....#......", "..#......#......", ".#####..###..#.."], INK),
    # 2 a sigma
    (["................", "..##########....", "...#......#.....", "....#...........", ".....#..........",
      "......#.........", ".....#..........", "....#...........", "...#......#.....", "..##########...."], INK),
    # 3 a form
    (["..###########...", "..#.........#...", "..#.#######.#...", "..#.........#...", "..#.#######.#...",
      "..#.........#...", "..#.#######.#...", "..#.........#...", "..#.#####...#...", "..#.........#...",
      "..###########..."], GREY),
    # 4 a drop-down arrow
    (["................", "................", "................", "................", "...#########....",
      "....#######.....", ".....#####......", "......###.......", ".......#........"], INK),
    # 5 the letter A
    (["................", "......##........", ".....#..#.......", ".....#..#.......", "....#....#......",
      "....#....#......", "...########.....", "...#......#.....", "..#........#....", "..#........#...."], BLUE),
    # 6 a clock
    ([".....#####......", "...##.....##....", "..#....#....#...", ".#.....#.....#..", ".#.....#.....#..",
      "#......#......#.", "#......####...#.", "#.............#.", ".#...........#..", ".#...........#..",
      "..#.........#...", "...##.....##....", ".....#####......"], INK),
    # 7 the sign f(x)
    (["................", "....##..........", "...#............", "...#....#....#..", ".####..#......#.",
      "...#...#.#.#..#.", "...#...#..#...#.", "...#...#.#.#..#.", "...#....#....#..", "..#............."], INK),
]


def strip():
    pixels = canvas(16 * len(ICONS), 16, MAGENTA)
    for i, (rows, colour) in enumerate(ICONS):
        pattern(pixels, 16 * i, 2, rows, colour)
    return pixels


def browse():
    pixels = canvas(16, 16, None)
    for x in (3, 7, 11):
        fill(pixels, x, 9, x + 2, 11, INK)
    return pixels


def directions():
    pixels = canvas(32, 16, WHITE)
    for dx, top_wide in ((0, False), (16, True)):
        for y in range(3, 13):  # a triangle, its point up (ascending) or down (descending)
            half = (y - 3) // 2 if not top_wide else (12 - y) // 2
            fill(pixels, dx + 7 - half, y, dx + 9 + half, y + 1, BLUE)
    return pixels


def parts():
    pixels = canvas(80, 16, WHITE)
    pattern(pixels, 3, 2, ["#########", " #       ", "  #      ", "   #     ", "    #    ",
                           "   #     ", "  #      ", " #       ", "#########"], INK)  # a sigma
    fill(pixels, 16 + 2, 3, 16 + 14, 6, BLUE)  # a group: a bar over indented rows
    for y in (8, 11):
        fill(pixels, 16 + 5, y, 16 + 14, y + 2, GREY)
    fill(pixels, 32 + 3, 1, 32 + 13, 15, INK)  # a page with its header line
    fill(pixels, 32 + 4, 2, 32 + 12, 14, (250, 250, 250))
    fill(pixels, 32 + 5, 3, 32 + 11, 5, BLUE)
    fill(pixels, 48 + 6, 1, 48 + 10, 15, BLUE)  # a column
    fill(pixels, 64 + 1, 4, 64 + 7, 6, (200, 160, 40))  # a folder: its tab and its body
    fill(pixels, 64 + 1, 6, 64 + 15, 14, (230, 190, 60))
    return pixels


def png(pixels):
    height, width = len(pixels), len(pixels[0])
    rows = b"".join(b"\0" + bytes(c for p in row for c in (p + (255,) if p else (0, 0, 0, 0))) for row in pixels)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def array(name, data):
    lines = [f"inline constexpr BYTE {name}[] = {{"]
    for i in range(0, len(data), 24):
        lines.append("    " + ", ".join(str(b) for b in data[i:i + 24]) + ",")
    lines.append("};")
    return "\n".join(lines)


def main():
    text = ["// Made by make-field-pictures.py: the field dialogs' pictures as PNG bytes.",
            array("kBrowseIconPng", png(browse())), array("kFieldTypeIconsPng", png(strip()))]
    with open("FieldPictures.inc", "w") as out:
        out.write("\n".join(text) + "\n")
    text = ["// Made by make-field-pictures.py: the report wizard's pictures as PNG bytes.",
            array("kSortDirectionsPng", png(directions())), array("kReportPartsPng", png(parts()))]
    with open("ReportPagePictures.inc", "w") as out:
        out.write("\n".join(text) + "\n")


if __name__ == "__main__":
    main()
