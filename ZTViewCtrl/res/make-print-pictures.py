#!/usr/bin/env python3
"""Draws the printing pictures as PNG bytes in PrintPictures.inc: the two page-order pictures of the
page setup (four numbered pages and the path the printing takes through them), the image strip
of the print preview's commands (16 x 15 each, on a transparent background) and the two cursors
of the margins control (a line with an arrow to each side, 32 x 32, the hot spot in the middle):
python3 make-print-pictures.py"""
import struct
import zlib

CLEAR, INK, PAPER, GREY, BLUE, RED, GLASS = (0, 0, 0, 0), (0, 0, 0, 255), (255, 255, 255, 255), \
    (128, 128, 128, 255), (0, 70, 200, 255), (200, 30, 30, 255), (210, 230, 255, 255)


def canvas(width, height):
    return [[CLEAR] * width for _ in range(height)]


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


def page(pixels, x0, y0, x1, y1):
    box(pixels, x0, y0, x1, y1, INK, PAPER)
    for y in range(y0 + 3, y1 - 1, 2):  # lines of text
        line(pixels, x0 + 2, y, x1 - 2, y, GREY)


# Digits 1 to 4 in a 3 x 5 grid.
DIGITS = {1: ["010", "110", "010", "010", "111"], 2: ["111", "001", "111", "100", "111"],
          3: ["111", "001", "011", "001", "111"], 4: ["101", "101", "111", "001", "001"]}


def page_order(down_first):
    """Four pages, two across and two down, numbered in printing order, with the path between them."""
    pixels = canvas(48, 40)
    places = [(2, 2), (26, 2), (2, 21), (26, 21)]  # top left, top right, bottom left, bottom right
    order = [0, 2, 1, 3] if down_first else [0, 1, 2, 3]
    centres = []
    for number, place in enumerate(order, start=1):
        x, y = places[place]
        box(pixels, x, y, x + 19, y + 16, INK, PAPER)
        for row, bits in enumerate(DIGITS[number]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    pixels[y + 3 + row][x + 3 + col] = INK
        centres.append((x + 12, y + 10))
    for (ax, ay), (bx, by) in zip(centres, centres[1:]):
        line(pixels, ax, ay, bx, by, BLUE)
    return pixels


def strip():
    """The preview commands' images in toolbar order: print, setup, next, previous, one or two
    pages, zoom in, zoom out, close."""
    images = []

    def image():
        pixels = canvas(16, 15)
        images.append(pixels)
        return pixels

    p = image()  # print: a sheet coming out of a printer
    box(p, 4, 1, 11, 6, INK, PAPER)
    box(p, 1, 6, 14, 11, INK, GREY)
    line(p, 11, 8, 12, 8, BLUE)
    box(p, 4, 10, 11, 13, INK, PAPER)
    p = image()  # setup: a page with its margins dashed
    page(p, 3, 1, 12, 13)
    for x in range(4, 12, 2):
        p[3][x] = BLUE
        p[11][x] = BLUE
    for y in range(3, 12, 2):
        p[y][5] = BLUE
        p[y][10] = BLUE
    for sign in (1, -1):  # next and previous: a page and an arrow
        p = image()
        page(p, 1, 1, 9, 13) if sign == 1 else page(p, 6, 1, 14, 13)
        back = 10 if sign == 1 else 5
        for i in range(4):
            line(p, back + sign * i, 7 - (3 - i), back + sign * i, 7 + (3 - i), BLUE)
    p = image()  # one or two pages
    page(p, 1, 1, 8, 12)
    page(p, 7, 2, 14, 13)
    for sign in (1, -1):  # zoom in and out: a lens with a plus or a minus
        p = image()
        for y in range(15):
            for x in range(16):
                d = (x - 6) ** 2 + (y - 6) ** 2
                if d <= 16:
                    p[y][x] = GLASS
                elif d <= 30:
                    p[y][x] = INK
        for i in range(4):
            line(p, 10 + i, 10 + i, 11 + i, 10 + i, INK)
        line(p, 4, 6, 8, 6, INK)
        if sign == 1:
            line(p, 6, 4, 6, 8, INK)
    p = image()  # close: a page crossed out
    page(p, 2, 1, 11, 13)
    line(p, 7, 7, 14, 14, RED)
    line(p, 7, 14, 14, 7, RED)
    line(p, 8, 7, 15, 14, RED)
    line(p, 8, 14, 15, 7, RED)
    return [[pixel for pixels in images for pixel in pixels[y]] for y in range(15)]


def move_cursor(across):
    """A line that moves across (left and right) or up and down, with an arrow head to each side."""
    pixels = canvas(32, 32)

    def put(x, y, colour):
        if across:
            pixels[y][x] = colour
        else:
            pixels[x][y] = colour

    for along in range(8, 24):  # the line, white inside a black edge
        for offset, colour in ((14, INK), (15, PAPER), (16, PAPER), (17, INK)):
            put(offset, along, colour)
    for side in (-1, 1):  # the arrow heads
        for step in range(6):
            x = 15 + side * (3 + step) if side < 0 else 16 + side * (3 + step)
            for y in range(16 - (5 - step), 16 + (5 - step)):
                put(x, y, INK)
    return pixels


def png(pixels):
    height, width = len(pixels), len(pixels[0])
    rows = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


lines = ["// Made by make-print-pictures.py."]
for name, pixels in (("kDownThenOverPng", page_order(True)), ("kOverThenDownPng", page_order(False)),
                     ("kPreviewCommandsPng", strip()), ("kMoveAcrossCursorPng", move_cursor(True)),
                     ("kMoveUpDownCursorPng", move_cursor(False))):
    data = png(pixels)
    lines.append("inline constexpr BYTE %s[] = {" % name)
    for i in range(0, len(data), 12):
        lines.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 12]) + ",")
    lines.append("};")
open("PrintPictures.inc", "w").write("\n".join(lines) + "\n")
