#!/usr/bin/env python3
"""Draws the Search panel's pictures as PNG bytes in SearchPictures.inc: the toolbar's strip of five
16 x 16 pictures on a transparent background, in the order of its buttons (print, print preview,
copy, send to Excel, modify the search settings), the placement mark of a person with a box and
the two orphan pictures (with a manager, without one), the drag handle of the "Drag & Drop"
dialog (a person with the four arrows of a move), 16 x 16 each on the magenta that stands
for transparent, and the 32 x 32 cursor of a move (an arrow with a person in an orange coat, its
hot spot at the arrow's tip): python3 make-search-pictures.py"""
import struct
import zlib

CLEAR, INK, PAPER, GREY, BLUE, GREEN, ORANGE = (0, 0, 0, 0), (0, 0, 0, 255), (255, 255, 255, 255), \
    (128, 128, 128, 255), (0, 70, 200, 255), (0, 130, 60, 255), (220, 120, 0, 255)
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
    pixels = [[CLEAR] * (16 * 5) for _ in range(16)]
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
    listing(pixels, 64, BLUE)  # modify the settings: a list and a pencil
    line(pixels, 64 + 6, 14, 64 + 14, 6, ORANGE)
    return pixels


def mark():
    pixels = [[MAGENTA] * 16 for _ in range(16)]
    box(pixels, 1, 3, 14, 12, INK, PAPER)  # a box with a tick
    line(pixels, 4, 8, 7, 10, GREEN)
    line(pixels, 7, 10, 11, 5, GREEN)
    return pixels


def orphan(with_manager):
    pixels = [[MAGENTA] * 16 for _ in range(16)]
    person(pixels, 0, 0, GREY, PAPER)
    if with_manager:  # a small manager above the shoulder
        box(pixels, 11, 0, 15, 4, INK, ORANGE)
    return pixels


def drag_handle():
    pixels = [[MAGENTA] * 16 for _ in range(16)]
    person(pixels, -1, 1, BLUE, PAPER)
    line(pixels, 12, 9, 15, 9, INK)  # the arrows at the right shoulder
    line(pixels, 13, 7, 13, 12, INK)
    pixels[8][14] = pixels[10][14] = INK
    return pixels


def move_cursor():
    pixels = [[CLEAR] * 32 for _ in range(32)]
    for y in range(12):  # the arrow, black with a white edge
        for x in range(y + 1):
            pixels[y][x] = PAPER if x in (0, y) or y == 11 else INK
    box(pixels, 12, 14, 29, 29, INK, PAPER)
    person(pixels, 13, 14, INK, ORANGE)
    return pixels


def png(pixels):
    height, width = len(pixels), len(pixels[0])
    data = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b"")


lines = ["// Made by make-search-pictures.py."]
for name, pixels in (("kSearchToolbarPng", strip()), ("kSearchMarkPng", mark()),
                     ("kSearchOrphanWithManagerPng", orphan(True)), ("kSearchOrphanPng", orphan(False)),
                     ("kSearchDragHandlePng", drag_handle()),
                     ("kSearchMoveCursorPng", move_cursor())):
    data = png(pixels)
    lines.append("inline constexpr BYTE %s[] = {" % name)
    for i in range(0, len(data), 12):
        lines.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 12]) + ",")
    lines.append("};")
open("SearchPictures.inc", "w").write("\n".join(lines) + "\n")
