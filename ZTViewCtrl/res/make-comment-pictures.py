#!/usr/bin/env python3
"""Draws the Comments panel's pictures as PNG bytes in CommentPictures.inc: the toolbar's strip of
nine 16 x 16 pictures on a transparent background, in the order of its buttons (print, print
preview, page setup, copy, send to Excel, insert comment, delete comment, previous comment, next
comment), and the row header's 15 x 15 comment mark on magenta, which the list leaves out:
python3 make-comment-pictures.py"""
import struct
import zlib

CLEAR, INK, PAPER, GREY, BLUE, GREEN, RED, YELLOW, MAGENTA = (0, 0, 0, 0), (0, 0, 0, 255), \
    (255, 255, 255, 255), (128, 128, 128, 255), (0, 70, 200, 255), (0, 130, 60, 255), (200, 30, 30, 255), \
    (255, 240, 140, 255), (255, 0, 255, 255)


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


def note(pixels, dx, dy=0):
    """A yellow note with its corner turned and two lines of writing."""
    box(pixels, dx + 1, dy + 2, dx + 13, dy + 12, INK, YELLOW)
    for y in (dy + 5, dy + 8):
        line(pixels, dx + 3, y, dx + 11, y, GREY)


def arrow(pixels, dx, up):
    tip, base = (1, 8) if up else (14, 7)
    for i in range(6):
        y = tip + i if up else tip - i
        line(pixels, dx + 8 - i, y, dx + 8 + i, y, BLUE)
    line(pixels, dx + 8, base, dx + 8, 14 if up else 1, BLUE)


def strip():
    pixels = [[CLEAR] * (16 * 9) for _ in range(16)]
    box(pixels, 1, 6, 14, 12, INK, GREY)  # print: a printer with its page
    box(pixels, 4, 1, 11, 6, INK, PAPER)
    box(pixels, 4, 10, 11, 14, INK, PAPER)
    note(pixels, 16)  # preview: a note and a lens
    box(pixels, 16 + 8, 7, 16 + 13, 12, BLUE)
    line(pixels, 16 + 13, 12, 16 + 15, 15, BLUE)
    box(pixels, 32 + 3, 1, 32 + 12, 14, INK, PAPER)  # page setup: a page with its margins
    box(pixels, 32 + 5, 3, 32 + 10, 12, BLUE)
    note(pixels, 48, 2)  # copy: two notes
    box(pixels, 48 + 4, 0, 48 + 15, 4, INK, YELLOW)
    box(pixels, 64 + 1, 2, 64 + 14, 13, GREEN, PAPER)  # send to Excel: a sheet
    for x in (64 + 5, 64 + 10):
        line(pixels, x, 2, x, 13, GREEN)
    for y in (5, 9):
        line(pixels, 64 + 1, y, 64 + 14, y, GREEN)
    note(pixels, 80)  # insert: a note and a plus
    line(pixels, 80 + 12, 9, 80 + 12, 15, GREEN)
    line(pixels, 80 + 9, 12, 80 + 15, 12, GREEN)
    note(pixels, 96)  # delete: a note crossed out
    line(pixels, 96 + 2, 2, 96 + 13, 13, RED)
    line(pixels, 96 + 13, 2, 96 + 2, 13, RED)
    arrow(pixels, 112, True)  # previous
    arrow(pixels, 128, False)  # next
    return pixels


def header():
    pixels = [[MAGENTA] * 15 for _ in range(15)]
    box(pixels, 1, 2, 12, 11, INK, YELLOW)
    line(pixels, 3, 12, 3, 14, INK)
    for y in (5, 8):
        line(pixels, 3, y, 10, y, GREY)
    return pixels


def png(pixels):
    height, width = len(pixels), len(pixels[0])
    data = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b"")


lines = ["// Made by make-comment-pictures.py."]
for name, pixels in (("kCommentToolbarPng", strip()), ("kCommentHeaderPng", header())):
    data = png(pixels)
    lines.append("inline constexpr BYTE %s[] = {" % name)
    for i in range(0, len(data), 12):
        lines.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 12]) + ",")
    lines.append("};")
open("CommentPictures.inc", "w").write("\n".join(lines) + "\n")
