#!/usr/bin/env python3
"""Draws the Directory panel's pictures as PNG bytes in DirectoryPictures.inc: the toolbar's strip
of fourteen 16 x 16 pictures on a transparent background, in the order of its buttons (print,
print preview, copy, send to Excel, send to the browser, navigate, sort, manage directories, edit
the directory, edit the cell, edit the link, new person, delete persons, delete the unassigned),
the palette's 16 x 16 icon, the grid's assignment pictures, 16 x 16 each on the magenta that
stands for transparent (the label row's list, a person in a box, a person without one), the
20 x 20 picture a dragged person shows, and the 32 x 32 cursor over a person that can be dragged
(an arrow with a person, its hot spot at the arrow's tip): python3 make-directory-pictures.py"""
import struct
import zlib

CLEAR, INK, PAPER, GREY, BLUE, GREEN, RED = (0, 0, 0, 0), (0, 0, 0, 255), (255, 255, 255, 255), \
    (128, 128, 128, 255), (0, 70, 200, 255), (0, 130, 60, 255), (200, 30, 30, 255)
MAGENTA = (255, 0, 255, 255)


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


def person(pixels, dx, dy, edge, fill):
    box(pixels, dx + 5, dy + 1, dx + 10, dy + 6, edge, fill)  # head
    box(pixels, dx + 2, dy + 8, dx + 13, dy + 14, edge, fill)  # shoulders


def listing(pixels, dx, colour=GREY):
    box(pixels, dx + 1, 1, dx + 14, 14, INK, PAPER)
    for y in (4, 7, 10):
        line(pixels, dx + 3, y, dx + 12, y, colour)


def strip():
    pixels = [[CLEAR] * (16 * 14) for _ in range(16)]
    box(pixels, 1, 6, 14, 12, INK, GREY)  # print: a printer with its page
    box(pixels, 4, 1, 11, 6, INK, PAPER)
    box(pixels, 4, 10, 11, 14, INK, PAPER)
    listing(pixels, 16)  # preview: a list and a lens
    box(pixels, 16 + 8, 7, 16 + 13, 12, BLUE)
    line(pixels, 16 + 13, 12, 16 + 15, 15, BLUE)
    listing(pixels, 32)  # copy: two lists
    box(pixels, 32 + 4, 0, 32 + 15, 4, INK, PAPER)
    box(pixels, 48 + 1, 1, 48 + 14, 14, GREEN, PAPER)  # send to Excel: a green sheet
    line(pixels, 48 + 4, 4, 48 + 11, 11, GREEN)
    line(pixels, 48 + 11, 4, 48 + 4, 11, GREEN)
    box(pixels, 64 + 2, 2, 64 + 13, 13, BLUE)  # send to the browser: a globe
    line(pixels, 64 + 2, 8, 64 + 13, 8, BLUE)
    line(pixels, 64 + 8, 2, 64 + 8, 13, BLUE)
    line(pixels, 80 + 2, 8, 80 + 13, 8, INK)  # navigate: an arrow to a box
    line(pixels, 80 + 10, 5, 80 + 13, 8, INK)
    line(pixels, 80 + 10, 11, 80 + 13, 8, INK)
    for y, width in ((3, 5), (7, 9), (11, 13)):  # sort: bars growing
        line(pixels, 96 + 2, y, 96 + width, y, BLUE)
    for y in (3, 7, 11):  # manage: a list of directories
        box(pixels, 112 + 1, y - 1, 112 + 3, y + 1, INK, BLUE)
        line(pixels, 112 + 5, y, 112 + 14, y, INK)
    listing(pixels, 128)  # edit the directory: a list and a pencil
    line(pixels, 128 + 6, 14, 128 + 14, 6, BLUE)
    box(pixels, 144 + 1, 5, 144 + 14, 10, INK, PAPER)  # edit the cell: a cell with a caret
    line(pixels, 144 + 8, 3, 144 + 8, 12, BLUE)
    line(pixels, 160 + 2, 11, 160 + 13, 11, BLUE)  # edit the link: an underlined line
    line(pixels, 160 + 2, 7, 160 + 13, 7, INK)
    person(pixels, 176, 0, INK, BLUE)  # new person: a person and a star
    line(pixels, 176 + 13, 0, 176 + 13, 5, GREEN)
    line(pixels, 176 + 11, 2, 176 + 15, 2, GREEN)
    person(pixels, 192, 0, INK, BLUE)  # delete persons: a person crossed out
    line(pixels, 192 + 2, 2, 192 + 13, 13, RED)
    person(pixels, 208, 0, GREY, PAPER)  # delete the unassigned: a grey person crossed out
    line(pixels, 208 + 2, 2, 208 + 13, 13, RED)
    return pixels


def icon():
    pixels = [[CLEAR] * 16 for _ in range(16)]
    listing(pixels, 0, BLUE)
    return pixels


def assignments():
    pixels = [[MAGENTA] * (16 * 3) for _ in range(16)]
    for y in (4, 8, 12):  # the label row: a list
        line(pixels, 3, y, 12, y, GREY)
    box(pixels, 16, 0, 16 + 15, 15, INK)  # assigned: a person in a box
    person(pixels, 16, 0, INK, BLUE)
    person(pixels, 32, 0, GREY, PAPER)  # unassigned: a person alone
    return pixels


def dragged():
    pixels = [[PAPER] * 20 for _ in range(20)]
    person(pixels, 2, 2, INK, BLUE)
    return pixels


def drag_cursor():
    pixels = [[CLEAR] * 32 for _ in range(32)]
    for y in range(12):  # the arrow, black with a white edge
        for x in range(y + 1):
            pixels[y][x] = PAPER if x in (0, y) or y == 11 else INK
    box(pixels, 12, 14, 29, 29, INK, PAPER)
    person(pixels, 13, 14, INK, BLUE)
    return pixels


def png(pixels):
    height, width = len(pixels), len(pixels[0])
    data = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b"")


lines = ["// Made by make-directory-pictures.py."]
for name, pixels in (("kDirectoryToolbarPng", strip()), ("kDirectoryPaletteIconPng", icon()),
                     ("kDirectoryAssignIconsPng", assignments()), ("kDirectoryDragPng", dragged()),
                     ("kDirectoryDragCursorPng", drag_cursor())):
    data = png(pixels)
    lines.append("inline constexpr BYTE %s[] = {" % name)
    for i in range(0, len(data), 12):
        lines.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 12]) + ",")
    lines.append("};")
open("DirectoryPictures.inc", "w").write("\n".join(lines) + "\n")
