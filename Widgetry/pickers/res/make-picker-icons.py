#!/usr/bin/env python3
"""Draws the icons of the line, border and shadow choosers as icons/icon-<id>-<w>x<h>.png, black
on a transparent background (the shadow directions in their own colours), each at the sizes its
chooser asks for: border styles 5110-5122 at 16 x 16 and 32 x 32; arrows 5170-5173, line styles
5175-5178 and line widths 5180-5188 at 16 x 16 and 96 x 24; shadow directions 5190-5193 at
16 x 16 and 64 x 64. The build puts each id's pictures one after the other into one icon
resource: python3 make-picker-icons.py (in this folder)"""
import os
import struct
import zlib

CLEAR, INK, GREY, MAGENTA = (0, 0, 0, 0), (0, 0, 0, 255), (128, 128, 128, 255), (255, 0, 255, 255)


def canvas(w, h):
    return [[CLEAR] * w for _ in range(h)]


def fill(p, x, y, w, h, colour):
    for yy in range(max(y, 0), min(y + h, len(p))):
        for xx in range(max(x, 0), min(x + w, len(p[0]))):
            p[yy][xx] = colour


def dashes(p, left, right, y, thick, dash, gap):
    x = left
    while x < right:
        fill(p, x, y, min(dash, right - x), thick, INK)
        x += dash + gap


# Border styles: nested frames from the outside in, 0 a dotted hair line.
BORDER_LINES = {0: [], 1: [0], 2: [1], 3: [1, 1], 4: [1, 1, 1], 5: [1, 1, 1, 1], 6: [1, 3], 7: [1, 1, 3],
                8: [1, 1, 1, 3], 9: [1, 1, 1, 1, 3], 10: [3, 1, 1], 11: [3, 1, 1, 1], 12: [3, 1, 1, 1, 1]}


def border(style, side):
    p = canvas(side, side)
    small = side == 16
    left, top, right, bottom = 1, 1, side - 1, side - 1
    for width in BORDER_LINES[style]:
        if right - left < 4 or bottom - top < 4:
            break
        if width == 0:
            for x in range(left, right, 2):
                fill(p, x, top, 1, 1, INK)
                fill(p, x, bottom - 1, 1, 1, INK)
            for y in range(top, bottom, 2):
                fill(p, left, y, 1, 1, INK)
                fill(p, right - 1, y, 1, 1, INK)
            left, top, right, bottom = left + 2, top + 2, right - 2, bottom - 2
            continue
        w = min(width, 2) if small else width
        fill(p, left, top, right - left, w, INK)
        fill(p, left, bottom - w, right - left, w, INK)
        fill(p, left, top, w, bottom - top, INK)
        fill(p, right - w, top, w, bottom - top, INK)
        step = w + (1 if small else 1)
        left, top, right, bottom = left + step, top + step, right - step, bottom - step
    return p


def triangle(p, tip_x, y, back_x, half):
    # A filled head from the tip back to back_x, half rows high at its back.
    length = abs(back_x - tip_x)
    for i in range(length + 1):
        x = tip_x + (i if back_x > tip_x else -i)
        h = round(half * i / max(length, 1))
        fill(p, x, y - h, 1, 2 * h + 1, INK)


def arrow(code, w, h):
    p = canvas(w, h)
    if code == 0:
        return p
    small = w == 16
    y, head, half = h // 2 - 1, (5 if small else 8), (3 if small else 4)
    left, right = (1 if small else 4), w - (1 if small else 4)
    fill(p, left, y, right - left, 1 if small else 2, INK)
    if code & 1:
        triangle(p, left, y, left + head, half)
    if code & 2:
        triangle(p, right - 1, y, right - 1 - head, half)
    return p


def line_style(style, w, h):
    p = canvas(w, h)
    small = w == 16
    y, left, right = h // 2 - 1, (1 if small else 4), w - (1 if small else 4)
    if style == 0:
        fill(p, left, y, right - left, 2, INK)
    elif style == 1:
        dashes(p, left, right, y, 2, 5 if small else 12, 2 if small else 5)
    elif style == 2:
        dashes(p, left, right, y, 2, 2 if small else 3, 1 if small else 3)
    return p


def line_width(kind, w, h):
    p = canvas(w, h)
    small = w == 16
    left, right = (1 if small else 4), w - (1 if small else 4)
    if kind == 0:
        dashes(p, left, right, h // 2, 1, 1, 1)
    elif 1 <= kind <= 7:
        thick = max(1, kind // 2) if small else max(1, kind - 1)
        fill(p, left, (h - thick) // 2, right - left, thick, INK)
    else:
        # Custom: three dots.
        for i in range(3):
            fill(p, w // 2 - 4 + 4 * i, h // 2, 2, 2, INK)
    return p


def direction(code, side):
    p = canvas(side, side)
    small = side == 16
    shadow = 3 if small else 10
    square = side - shadow - (1 if small else 4)
    down, right = code in (0, 1), code in (0, 3)
    sx, sy = (shadow if right else (0 if small else 2)), (shadow if down else (0 if small else 2))
    qx, qy = ((0 if small else 2) if right else shadow), ((0 if small else 2) if down else shadow)
    cell = 1 if small else 2
    for y in range(sy, sy + square, cell):
        for x in range(sx, sx + square, cell):
            if ((x - sx) // cell + (y - sy) // cell) % 2 == 0:
                fill(p, x, y, cell, cell, GREY)
    fill(p, qx, qy, square, square, MAGENTA)
    fill(p, qx, qy, square, 1, INK)
    fill(p, qx, qy + square - 1, square, 1, INK)
    fill(p, qx, qy, 1, square, INK)
    fill(p, qx + square - 1, qy, 1, square, INK)
    return p


def png(pixels):
    height, width = len(pixels), len(pixels[0])
    data = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b"")


def write(icon, pixels):
    name = "icons/icon-%d-%dx%d.png" % (icon, len(pixels[0]), len(pixels))
    open(name, "wb").write(png(pixels))


os.makedirs("icons", exist_ok=True)
for style in range(13):
    for side in (16, 32):
        write(5110 + style, border(style, side))
for code in range(4):
    for w, h in ((16, 16), (96, 24)):
        write(5170 + code, arrow(code, w, h))
# Line styles in the chooser's order: no line, solid, dotted, dashed.
for index, style in enumerate((None, 0, 2, 1)):
    for w, h in ((16, 16), (96, 24)):
        write(5175 + index, canvas(w, h) if style is None else line_style(style, w, h))
for kind in range(9):
    for w, h in ((16, 16), (96, 24)):
        write(5180 + kind, line_width(kind, w, h))
# Shadow directions in the chooser's cell order: up-left, up-right, down-left, down-right.
for index, code in enumerate((2, 3, 1, 0)):
    for side in (16, 64):
        write(5190 + index, direction(code, side))
