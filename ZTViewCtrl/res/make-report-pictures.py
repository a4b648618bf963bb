#!/usr/bin/env python3
"""Draws the Reports panel's pictures as PNG bytes in ReportPictures.inc: the toolbar's strip of
nine 16 x 16 pictures on a transparent background, in the order of its buttons (new report, manage
reports, edit the report, delete the report, print, print preview, page setup, copy, send to
Excel), the palette's 16 x 16 icon, a small table, and the report grid's assignment pictures, 16 x 16
each on the magenta that stands for transparent (a filled person, an empty position, two people):
python3 make-report-pictures.py"""
import struct
import zlib

CLEAR, INK, PAPER, GREY, BLUE, GREEN, RED = (0, 0, 0, 0), (0, 0, 0, 255), (255, 255, 255, 255), \
    (128, 128, 128, 255), (0, 70, 200, 255), (0, 130, 60, 255), (200, 30, 30, 255)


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


def table(pixels, dx, colour=GREY):
    box(pixels, dx + 1, 2, dx + 14, 13, INK, PAPER)
    line(pixels, dx + 1, 5, dx + 14, 5, INK)
    for y in (8, 11):
        line(pixels, dx + 2, y, dx + 13, y, colour)
    line(pixels, dx + 6, 3, dx + 6, 12, colour)


def strip():
    pixels = [[CLEAR] * (16 * 9) for _ in range(16)]
    table(pixels, 0)  # new: a table and a star
    line(pixels, 11, 0, 11, 6, BLUE)
    line(pixels, 8, 3, 14, 3, BLUE)
    for y in (3, 7, 11):  # manage: a list of reports
        box(pixels, 16 + 1, y - 1, 16 + 3, y + 1, INK, BLUE)
        line(pixels, 16 + 5, y, 16 + 14, y, INK)
    table(pixels, 32)  # edit: a table and a pencil
    line(pixels, 32 + 6, 14, 32 + 14, 6, BLUE)
    line(pixels, 32 + 7, 14, 32 + 15, 6, BLUE)
    table(pixels, 48)  # delete: a table crossed out
    line(pixels, 48 + 2, 2, 48 + 13, 13, RED)
    line(pixels, 48 + 13, 2, 48 + 2, 13, RED)
    box(pixels, 64 + 1, 6, 64 + 14, 12, INK, GREY)  # print: a printer with its page
    box(pixels, 64 + 4, 1, 64 + 11, 6, INK, PAPER)
    box(pixels, 64 + 4, 10, 64 + 11, 14, INK, PAPER)
    table(pixels, 80)  # preview: a table and a lens
    box(pixels, 80 + 8, 7, 80 + 13, 12, BLUE)
    line(pixels, 80 + 13, 12, 80 + 15, 15, BLUE)
    box(pixels, 96 + 3, 1, 96 + 12, 14, INK, PAPER)  # page setup: a page with its margins
    box(pixels, 96 + 5, 3, 96 + 10, 12, BLUE)
    table(pixels, 112)  # copy: two tables
    box(pixels, 112 + 4, 0, 112 + 15, 4, INK, PAPER)
    box(pixels, 128 + 1, 2, 128 + 14, 13, GREEN, PAPER)  # send to Excel: a sheet
    for x in (128 + 5, 128 + 10):
        line(pixels, x, 2, x, 13, GREEN)
    for y in (5, 9):
        line(pixels, 128 + 1, y, 128 + 14, y, GREEN)
    return pixels


def icon():
    pixels = [[CLEAR] * 16 for _ in range(16)]
    table(pixels, 0, BLUE)
    return pixels


MAGENTA = (255, 0, 255, 255)


def person(pixels, dx, edge, fill):
    box(pixels, dx + 5, 1, dx + 10, 6, edge, fill)  # head
    box(pixels, dx + 2, 8, dx + 13, 14, edge, fill)  # shoulders


def assignments():
    pixels = [[MAGENTA] * (16 * 3) for _ in range(16)]
    person(pixels, 0, INK, BLUE)
    person(pixels, 16, GREY, PAPER)
    box(pixels, 32 + 1, 2, 32 + 6, 6, INK, GREEN)
    box(pixels, 32 + 0, 8, 32 + 7, 14, INK, GREEN)
    box(pixels, 32 + 9, 2, 32 + 14, 6, INK, BLUE)
    box(pixels, 32 + 8, 8, 32 + 15, 14, INK, BLUE)
    return pixels


def png(pixels):
    height, width = len(pixels), len(pixels[0])
    data = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b"")


lines = ["// Made by make-report-pictures.py."]
for name, pixels in (("kReportToolbarPng", strip()), ("kReportPaletteIconPng", icon()),
                     ("kAssignIconsPng", assignments())):
    data = png(pixels)
    lines.append("inline constexpr BYTE %s[] = {" % name)
    for i in range(0, len(data), 12):
        lines.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 12]) + ",")
    lines.append("};")
open("ReportPictures.inc", "w").write("\n".join(lines) + "\n")
