#!/usr/bin/env python3
"""Draws the four group-action pictures of the chart rules (58 x 48, bitmaps 731 to 734: group left,
group right, demote left, demote right) and writes their PNG bytes to GroupActionPictures.inc:
python3 make-group-action-pictures.py (in this folder)"""
import struct
import zlib

WHITE, INK, NAVY, YELLOW = (255, 255, 255), (0, 0, 0), (0, 0, 128), (255, 255, 0)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[WHITE] * w for _ in range(h)]

    def dot(self, x, y, colour):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = colour

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def box(self, x0, y0, x1, y1, fill):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, INK if x in (x0, x1) or y in (y0, y1) else fill)

    def png(self):
        raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in self.px)
        chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def action(right, demote):
    """The manager on top, its line down the middle, three boxes on one side; demoted ones step out."""
    c = Canvas(58, 48)
    c.box(20, 2, 37, 11, NAVY)
    c.line(29, 12, 29, 45, INK)
    for row in range(3):
        y = 16 + row * 10
        out = 6 + (6 * row if demote else 0)
        x0 = 29 + out if right else 29 - out - 16
        c.line(29, y + 4, x0 if right else x0 + 16, y + 4, INK)
        c.box(x0, y, x0 + 16, y + 8, YELLOW)
    return c


PICTURES = [(731, action(False, False)), (732, action(True, False)), (733, action(False, True)), (734, action(True, True))]

with open("GroupActionPictures.inc", "w") as out:
    out.write("// Written by make-group-action-pictures.py: the chart rules' group-action pictures as PNG bytes.\n")
    for number, canvas in PICTURES:
        data = canvas.png()
        out.write(f"constexpr BYTE kGroupActionPicture{number}[] = {{\n")
        for i in range(0, len(data), 20):
            out.write("    " + " ".join(f"0x{b:02x}," for b in data[i:i + 20]) + "\n")
        out.write("};\n")
    out.write("constexpr UINT kGroupActionPictureIds[] = {" + ", ".join(str(n) for n, _ in PICTURES) + "};\n")
    out.write("constexpr std::span<const BYTE> kGroupActionPictures[] = {" +
              ", ".join(f"kGroupActionPicture{n}" for n, _ in PICTURES) + "};\n")
