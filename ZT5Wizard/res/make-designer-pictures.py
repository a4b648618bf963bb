#!/usr/bin/env python3
"""Draws the box-layout designer's pictures and writes their bytes to DesignerPictures.inc:
the canvas's cursors (32 x 32, with their hot spots), the tool buttons' bitmaps (16 x 16: up,
down, focus and disabled), the field list's image strip (16 x 16 each, white is the mask) and
the canvas's picture button (three dots): python3 make-designer-pictures.py (in this folder)"""
import struct
import zlib

CLEAR, INK, PAPER = (0, 0, 0, 0), (20, 20, 24, 255), (255, 255, 255, 255)
BLUE, RED, GREY, FACE = (30, 80, 170, 255), (200, 30, 30, 255), (150, 150, 150, 255), (212, 208, 200, 255)
LIGHT, DARK, FOCUS = (255, 255, 255, 255), (128, 128, 128, 255), (60, 110, 210, 255)


class Canvas:
    def __init__(self, width, height, ground=CLEAR):
        self.width, self.height = width, height
        self.px = [[ground] * width for _ in range(height)]

    def dot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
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
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def inside(poly, x, y):
    hit = False
    for (x0, y0), (x1, y1) in zip(poly, poly[1:]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def arrow(c):
    outline = [(0, 0), (0, 15), (4, 11), (7, 17), (9, 16), (6, 10), (11, 10), (0, 0)]
    for y in range(17):
        for x in range(12):
            if inside(outline, x + 0.5, y + 0.5):
                c.dot(x, y, PAPER)
    for (x0, y0), (x1, y1) in zip(outline, outline[1:]):
        c.line(x0, y0, x1, y1, INK)


def drop(zone):
    """The arrow over a cell (white) and where the dragged item goes (blue bar)."""
    c = Canvas(32, 32)
    arrow(c)
    if zone == "none":
        for y in range(32):
            for x in range(32):
                r = ((x - 22) ** 2 + (y - 22) ** 2) ** 0.5
                if 6.5 <= r <= 8.5:
                    c.dot(x, y, RED)
        c.line(17, 27, 27, 17, RED)
        c.line(17, 26, 26, 17, RED)
        return c, (0, 0)
    c.box(14, 15, 29, 28, INK, PAPER)
    bars = {"above": (16, 17, 27, 18), "below": (16, 25, 27, 26), "left": (16, 17, 17, 26), "right": (26, 17, 27, 26),
            "into": (18, 19, 25, 24)}
    x0, y0, x1, y1 = bars[zone]
    c.box(x0, y0, x1, y1, BLUE, BLUE)
    return c, (0, 0)


def resize(across):
    """A two-headed arrow across a line: margins and column borders."""
    c = Canvas(32, 32)
    def put(x, y, colour):
        c.dot(x, y, colour) if across else c.dot(y, x, colour)
    for t in range(7, 26):
        put(t, 15, INK), put(t, 16, INK)
    for k in range(5):
        for t in range(-k, k + 1):
            put(7 + k, 15 + t + (1 if t > 0 else 0), INK), put(24 - k, 15 + t + (1 if t > 0 else 0), INK)
    for t in range(8, 24):
        put(15, t, BLUE), put(16, t, BLUE)
    return c, (16, 16)


def separator(vertical, centred, remove):
    """A pen with the line it draws between two cells; a red cross when the line would go."""
    c = Canvas(32, 32)
    c.line(0, 0, 9, 9, INK)
    c.line(1, 0, 10, 9, INK)
    c.line(0, 1, 9, 10, INK)
    c.box(12, 12, 29, 29, GREY)
    span = (16, 25) if centred else (12, 29)
    colour = RED if remove else BLUE
    for t in range(span[0], span[1] + 1):
        if vertical:
            c.dot(20, t, colour), c.dot(21, t, colour)
        else:
            c.dot(t, 20, colour), c.dot(t, 21, colour)
    if remove:
        c.line(14, 14, 27, 27, RED)
        c.line(27, 14, 14, 27, RED)
    return c, (0, 0)


CURSORS = [
    (4385, drop("into")), (4424, drop("below")), (4426, drop("left")), (4427, drop("none")), (4428, drop("right")),
    (4429, drop("above")), (4430, separator(True, True, False)), (4431, separator(False, False, False)),
    (4432, separator(True, False, False)), (4433, separator(False, True, False)), (4434, separator(False, False, True)),
    (4435, separator(True, False, True)), (5029, resize(False)), (5030, resize(True)),
]


def tool(mark, state):
    """A tool button's face: raised (up), sunk (down), ringed (focus) or grey (disabled)."""
    c = Canvas(16, 16, FACE)
    ink = GREY if state == "disabled" else INK
    shift = 1 if state == "down" else 0
    if mark == "select":
        poly = [(3, 2), (3, 12), (6, 9), (8, 13), (10, 12), (8, 8), (11, 8), (3, 2)]
        for y in range(16):
            for x in range(16):
                if inside(poly, x + 0.5 - shift, y + 0.5 - shift):
                    c.dot(x, y, PAPER if state != "disabled" else FACE)
        for (x0, y0), (x1, y1) in zip(poly, poly[1:]):
            c.line(x0 + shift, y0 + shift, x1 + shift, y1 + shift, ink)
    else:
        c.box(2 + shift, 2 + shift, 13 + shift, 13 + shift, ink)
        top, bottom = (5, 10) if mark == "centred" else (2, 13)
        colour = ink if state == "disabled" else BLUE
        for y in range(top, bottom + 1):
            c.dot(7 + shift, y + shift, colour), c.dot(8 + shift, y + shift, colour)
    if state == "focus":
        c.box(0, 0, 15, 15, FOCUS)
    elif state == "down":
        c.line(0, 0, 15, 0, DARK), c.line(0, 0, 0, 15, DARK)
    else:
        c.line(0, 0, 15, 0, LIGHT), c.line(0, 0, 0, 15, LIGHT)
        c.line(0, 15, 15, 15, DARK), c.line(15, 0, 15, 15, DARK)
    return c


BITMAPS = [
    (4561, tool("select", "up")), (4944, tool("select", "down")), (4943, tool("select", "focus")),
    (4942, tool("select", "disabled")),
    (4432, tool("line", "up")), (4941, tool("line", "down")), (4940, tool("line", "focus")),
    (4945, tool("line", "disabled")),
    (4434, tool("centred", "up")), (4948, tool("centred", "down")), (4947, tool("centred", "focus")),
    (4946, tool("centred", "disabled")),
]


def field_strip():
    """Image 0 a field, 1 a text box, 2 unused, 3 a picture; white is the mask."""
    c = Canvas(64, 16, PAPER)
    c.box(1, 3, 14, 12, INK, (250, 230, 150, 255))
    for x in range(3, 12, 2):
        c.dot(x, 8, INK)
    c.box(17, 3, 30, 12, INK, (235, 235, 235, 255))
    c.line(20, 5, 27, 5, INK), c.line(23, 5, 23, 10, INK)
    c.box(49, 2, 62, 13, INK, (170, 210, 250, 255))
    c.line(50, 12, 54, 7, (40, 130, 40, 255)), c.line(54, 7, 57, 10, (40, 130, 40, 255))
    c.line(57, 10, 59, 8, (40, 130, 40, 255)), c.line(59, 8, 61, 12, (40, 130, 40, 255))
    c.box(57, 4, 59, 5, (240, 200, 40, 255), (240, 200, 40, 255))
    return c


def ellipsis():
    """The canvas's picture button: three dots."""
    c = Canvas(10, 2)
    for x in (0, 4, 8):
        c.box(x, 0, x + 1, 1, INK, INK)
    return c


# The field list's strip and the picture button's face.
OTHER_BITMAPS = [(4438, field_strip()), (4931, ellipsis())]


def array(name, data):
    rows = [", ".join(f"0x{b:02x}" for b in data[i:i + 20]) for i in range(0, len(data), 20)]
    return f"constexpr BYTE {name}[] = {{\n    " + ",\n    ".join(rows) + ",\n};\n"


def main():
    out = ["// Written by make-designer-pictures.py: the box-layout designer's cursors and bitmaps as PNG bytes.\n"]
    for number, (canvas, _) in CURSORS:
        out.append(array(f"kDesignerCursor{number}", canvas.png()))
    out.append("constexpr CURSORRESOURCE kDesignerCursors[] = {\n")
    for number, (_, (x, y)) in CURSORS:
        out.append(f"    {{{x}, {y}, kDesignerCursor{number}, DWORD(sizeof kDesignerCursor{number})}},\n")
    out.append("};\n")
    out.append("constexpr UINT kDesignerCursorIds[] = {" + ", ".join(str(n) for n, _ in CURSORS) + "};\n")
    for number, canvas in BITMAPS + OTHER_BITMAPS:
        out.append(array(f"kDesignerBitmap{number}", canvas.png()))
    out.append("#define ZT_DESIGNER_BITMAPS(X)" + "".join(f" X({n})" for n, _ in BITMAPS + OTHER_BITMAPS) + "\n")
    with open("DesignerPictures.inc", "w") as file:
        file.write("".join(out))


if __name__ == "__main__":
    main()
