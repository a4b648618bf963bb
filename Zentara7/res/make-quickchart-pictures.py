#!/usr/bin/env python3
"""Draws the Quick Chart panel's pictures (textures, button pictures on white) and writes their PNG
bytes to QuickChartPictures.inc: python3 make-quickchart-pictures.py (in this folder)"""
import struct
import zlib

WHITE, INK, BLUE, DARK, RED, GREEN = (255, 255, 255), (40, 40, 48), (0, 100, 172), (0, 64, 131), (200, 30, 30), (40, 140, 60)


class Canvas:
    def __init__(self, w, h, paper=WHITE):
        self.w, self.h = w, h
        self.px = [[paper] * w for _ in range(h)]

    def dot(self, x, y, colour):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = colour

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def box(self, x0, y0, x1, y1, colour, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if x in (x0, x1) or y in (y0, y1):
                    self.dot(x, y, colour)
                elif fill:
                    self.dot(x, y, fill)

    def png(self):
        raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in self.px)
        chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def ramp(w, h, top, bottom):
    c = Canvas(w, h)
    for y in range(h):
        t = y / max(h - 1, 1)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
        for x in range(w):
            c.dot(x, y, colour)
    return c


def chart_box():
    c = Canvas(32, 32)
    c.box(4, 8, 27, 23, DARK, (220, 235, 254))
    c.line(8, 13, 23, 13, BLUE)
    c.line(8, 17, 19, 17, BLUE)
    return c


def delete():
    c = Canvas(32, 32)
    for d in (-1, 0, 1):
        c.line(7 + d, 7, 24 + d, 24, RED)
        c.line(24 + d, 7, 7 + d, 24, RED)
    return c


def arrow(direction):
    # A shaft from the middle and a head at the end, toward (dx, dy).
    dx, dy = direction
    c = Canvas(16, 16)
    ex, ey = 8 + dx * 6, 8 + dy * 6
    sx, sy = 8 - dx * 5, 8 - dy * 5
    for o in (0, 1):
        c.line(sx + (o if dy else 0), sy + (o if not dy else 0), ex + (o if dy else 0), ey + (o if not dy else 0), DARK)
    for i in range(5):
        if dx and dy:
            c.line(ex - dx * i, ey, ex - dx * i, ey - dy * (4 - i), DARK)
            c.line(ex, ey - dy * i, ex - dx * (4 - i), ey - dy * i, DARK)
        elif dx:
            c.line(ex - dx * i, ey - i, ex - dx * i, ey + i, DARK)
        else:
            c.line(ex - i, ey - dy * i, ex + i, ey - dy * i, DARK)
    return c


def contents():
    c = Canvas(16, 16)
    c.box(1, 2, 14, 13, INK, (250, 250, 240))
    for y in (5, 8, 11):
        c.line(3, y, 12 if y != 11 else 8, y, BLUE)
    return c


def layout():
    c = Canvas(16, 16)
    c.box(1, 2, 14, 13, INK, (230, 240, 254))
    c.line(1, 7, 14, 7, INK)
    c.line(7, 2, 7, 13, INK)
    return c


def format_box():
    c = Canvas(16, 16)
    c.box(2, 3, 13, 12, RED, (255, 220, 120))
    c.box(3, 4, 12, 11, RED)
    return c


def fields():
    c = Canvas(16, 16)
    c.box(1, 1, 14, 14, INK, (240, 248, 240))
    for y in (4, 8, 12):
        c.box(3, y - 1, 4, y, GREEN, GREEN)
        c.line(6, y, 12, y, INK)
    return c


PICTURES = [
    (766, ramp(1, 24, (236, 244, 254), (150, 185, 230))),
    (767, ramp(1, 716, (255, 255, 255), (214, 228, 250))),
    (14032, chart_box()),
    (14034, delete()),
    (14035, arrow((-1, 0))),
    (14036, arrow((1, 0))),
    (14037, arrow((1, -1))),
    (14038, arrow((1, 1))),
    (14039, arrow((-1, 1))),
    (14040, arrow((-1, -1))),
    (743, contents()),
    (744, layout()),
    (745, format_box()),
    (746, fields()),
]

with open("QuickChartPictures.inc", "w") as out:
    out.write("// Written by make-quickchart-pictures.py: the Quick Chart panel's pictures as PNG bytes.\n")
    for number, canvas in PICTURES:
        data = canvas.png()
        out.write(f"constexpr BYTE kQuickChartPicture{number}[] = {{\n")
        for i in range(0, len(data), 20):
            out.write("    " + " ".join(f"0x{b:02x}," for b in data[i:i + 20]) + "\n")
        out.write("};\n")
    out.write("constexpr UINT kQuickChartPictureIds[] = {" + ", ".join(str(n) for n, _ in PICTURES) + "};\n")
    out.write("constexpr std::span<const BYTE> kQuickChartPictures[] = {" +
              ", ".join(f"kQuickChartPicture{n}" for n, _ in PICTURES) + "};\n")
