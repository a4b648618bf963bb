#!/usr/bin/env python3
"""Draws the image strip of the Profile panel's toolbar as PNG bytes in ProfilePictures.inc: nine
16 x 16 pictures on a transparent background, in the order of the toolbar's buttons (print, print
preview, copy, send to Excel, send to the browser, manage profiles, edit the profile, previous box,
next box), and the hand cursor 12099 over a link, its hot spot at the finger's tip (6, 0):
python3 make-profile-pictures.py"""
import struct
import zlib

CLEAR, INK, PAPER, GREY, BLUE, GREEN = (0, 0, 0, 0), (0, 0, 0, 255), (255, 255, 255, 255), \
    (128, 128, 128, 255), (0, 70, 200, 255), (0, 130, 60, 255)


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


def page(pixels, dx, x0=3, y0=1, x1=12, y1=14):
    box(pixels, dx + x0, y0, dx + x1, y1, INK, PAPER)
    for y in range(y0 + 3, y1 - 1, 3):
        line(pixels, dx + x0 + 2, y, dx + x1 - 2, y, GREY)


def arrow(pixels, dx, right):
    for i in range(6):
        x = dx + (4 + i if right else 11 - i)
        line(pixels, x, 8 - (5 - i), x, 8 + (5 - i), BLUE)


def strip():
    pixels = [[CLEAR] * (16 * 9) for _ in range(16)]
    box(pixels, 1, 6, 14, 12, INK, GREY)  # print: a printer with its page
    box(pixels, 4, 1, 11, 6, INK, PAPER)
    box(pixels, 4, 10, 11, 14, INK, PAPER)
    page(pixels, 16, 2, 1, 10, 14)  # preview: a page and a lens
    box(pixels, 16 + 8, 7, 16 + 13, 12, BLUE)
    line(pixels, 16 + 13, 12, 16 + 15, 15, BLUE)
    page(pixels, 32, 1, 1, 9, 11)  # copy: two pages
    page(pixels, 32, 6, 4, 14, 15)
    box(pixels, 48 + 1, 2, 48 + 14, 13, GREEN, PAPER)  # send to Excel: a sheet
    for x in (48 + 5, 48 + 10):
        line(pixels, x, 2, x, 13, GREEN)
    for y in (5, 9):
        line(pixels, 48 + 1, y, 48 + 14, y, GREEN)
    box(pixels, 64 + 2, 2, 64 + 13, 13, BLUE)  # send to the browser: a globe
    line(pixels, 64 + 2, 8, 64 + 13, 8, BLUE)
    line(pixels, 64 + 8, 2, 64 + 8, 13, BLUE)
    for y in (3, 7, 11):  # manage: a list of profiles
        box(pixels, 80 + 1, y - 1, 80 + 3, y + 1, INK, BLUE)
        line(pixels, 80 + 5, y, 80 + 14, y, INK)
    page(pixels, 96)  # edit: a page and a pencil
    line(pixels, 96 + 6, 13, 96 + 14, 5, BLUE)
    line(pixels, 96 + 7, 13, 96 + 15, 5, BLUE)
    arrow(pixels, 112, False)
    arrow(pixels, 128, True)
    return pixels


def hand():
    pixels = [[CLEAR] * 32 for _ in range(32)]
    box(pixels, 5, 0, 8, 12, INK, PAPER)  # the pointing finger
    for x0 in (8, 11, 14):  # the folded fingers
        box(pixels, x0, 7, x0 + 3, 13, INK, PAPER)
    box(pixels, 3, 12, 17, 21, INK, PAPER)  # the palm
    line(pixels, 1, 9, 4, 14, INK)  # the thumb
    line(pixels, 2, 9, 5, 14, INK)
    for x in range(6, 8):
        for y in range(1, 12):
            pixels[y][x] = PAPER
    return pixels


def png(pixels):
    height, width = len(pixels), len(pixels[0])
    data = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b"")


lines = ["// Made by make-profile-pictures.py."]
for name, pixels in (("kProfileToolbarPng", strip()), ("kProfileLinkCursorPng", hand())):
    data = png(pixels)
    lines.append("inline constexpr BYTE %s[] = {" % name)
    for i in range(0, len(data), 12):
        lines.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 12]) + ",")
    lines.append("};")
open("ProfilePictures.inc", "w").write("\n".join(lines) + "\n")
