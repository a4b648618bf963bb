#!/usr/bin/env python3
"""Draws the chart tools' cursors (32 x 32, transparent around the mark) and writes their bytes and
hot spots to ToolCursors.inc: python3 make-tool-cursors.py (in this folder)"""
import struct
import zlib

SIZE = 32
INK, PAPER, BLUE, RED = (20, 20, 24, 255), (255, 255, 255, 255), (30, 80, 170, 255), (200, 30, 30, 255)


class Canvas:
    def __init__(self):
        self.px = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]

    def dot(self, x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = colour

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def box(self, x0, y0, x1, y1, colour, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge:
                    self.dot(x, y, colour)
                elif fill:
                    self.dot(x, y, fill)

    def ring(self, cx, cy, r, colour, width=1.0):
        for y in range(SIZE):
            for x in range(SIZE):
                if abs(((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 - r) <= width / 2:
                    self.dot(x, y, colour)

    def png(self):
        raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in self.px)
        chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def arrow(c):
    outline = [(0, 0), (0, 15), (4, 11), (7, 17), (9, 16), (6, 10), (11, 10), (0, 0)]
    for y in range(17):
        for x in range(12):
            if inside(outline, x + 0.5, y + 0.5):
                c.dot(x, y, PAPER)
    for (x0, y0), (x1, y1) in zip(outline, outline[1:]):
        c.line(x0, y0, x1, y1, INK)


def inside(poly, x, y):
    hit = False
    for (x0, y0), (x1, y1) in zip(poly, poly[1:]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def plus(c, x, y):
    c.line(x - 3, y, x + 3, y, INK)
    c.line(x, y - 3, x, y + 3, INK)


def boxes(c, layout, several):
    """The new box (blue) beside the box it is made for, at the arrow's lower right."""
    c.box(18, 18, 25, 23, INK, PAPER)
    x, y = {"manager": (18, 10), "assistant": (26, 20), "subordinate": (18, 26), "left": (10, 18),
            "right": (26, 18)}[layout]
    x0, y0 = max(x, 9), min(y, 26)
    c.box(x0, y0, min(x0 + 5, 31), min(y0 + 4, 31), INK, BLUE)
    if several:
        c.box(x0 + 2, max(y0 - 2, 0), min(x0 + 7, 31), max(y0 + 2, 2), INK, BLUE)


def cursor_plus():
    c = Canvas()
    arrow(c)
    plus(c, 20, 20)
    return c, (0, 0)


def cursor_position(layout, several):
    c = Canvas()
    arrow(c)
    boxes(c, layout, several)
    return c, (0, 0)


def cursor_drop(place, copy):
    """Dragged boxes over a box: where they land beside it (blue), with a plus for a copy."""
    c = Canvas()
    arrow(c)
    if place == "inner":
        c.box(14, 14, 29, 29, INK, PAPER)
        c.box(17, 20, 26, 25, INK, BLUE)
    else:
        c.box(18, 17, 25, 22, INK, PAPER)
        x, y = {"subordinate": (18, 25), "left": (10, 17), "right": (26, 17), "above": (18, 10),
                "below": (18, 25)}[place]
        c.box(x, y, min(x + 7, 31), min(y + 5, 31), INK, BLUE)
        if place == "subordinate":
            c.line(21, 23, 21, 24, INK)
    if copy:
        plus(c, 4, 24)
    return c, (0, 0)


def person(c, x, y, colour):
    """A head and shoulders whose top left is at the point."""
    c.ring(x + 3.5, y + 2.5, 2.5, colour, 1.5)
    c.box(x, y + 6, x + 7, y + 9, colour, colour)


def cursor_person():
    """A box with a person in it: the box's person can be picked up."""
    c = Canvas()
    arrow(c)
    c.box(15, 15, 29, 29, INK, PAPER)
    person(c, 18, 17, BLUE)
    return c, (0, 0)


def cursor_person_drag(effect):
    """A person carried away: moved, copied (a plus) or landing nowhere (a red ring)."""
    c = Canvas()
    arrow(c)
    person(c, 18, 18, BLUE)
    if effect == "copy":
        plus(c, 4, 24)
    elif effect == "none":
        c.ring(24.5, 24.5, 6, RED, 2.0)
        c.line(20, 29, 29, 20, RED)
    return c, (0, 0)


def cursor_refused():
    c = Canvas()
    c.ring(15.5, 15.5, 9, RED, 2.5)
    c.line(9, 9, 22, 22, RED)
    c.line(10, 9, 22, 21, RED)
    return c, (15, 15)


def cursor_edge():
    c = Canvas()
    c.box(9, 11, 22, 20, INK)
    for x0, y0, x1, y1 in [(15, 5, 15, 10), (15, 21, 15, 26), (3, 15, 8, 15), (23, 15, 28, 15)]:
        c.line(x0, y0, x1, y1, INK)
    return c, (15, 15)


def cursor_move(with_box):
    c = Canvas()
    c.line(15, 3, 15, 28, INK)
    c.line(3, 15, 28, 15, INK)
    for tip, wings in [((15, 3), [(12, 6), (18, 6)]), ((15, 28), [(12, 25), (18, 25)]), ((3, 15), [(6, 12), (6, 18)]),
                       ((28, 15), [(25, 12), (25, 18)])]:
        for wing in wings:
            c.line(*tip, *wing, INK)
    if with_box:
        c.box(18, 18, 26, 24, INK, BLUE)
    return c, (15, 15)


def cursor_zoom():
    c = Canvas()
    c.ring(12, 12, 8, INK, 1.6)
    c.line(18, 18, 27, 27, INK)
    c.line(19, 18, 28, 27, INK)
    plus(c, 12, 12)
    return c, (12, 12)


def cursor_hand(closed):
    c = Canvas()
    c.box(9, 14, 22, 25, INK, PAPER)
    for i, x in enumerate((9, 13, 17, 21)):
        top = 12 if closed else 5 + (i % 2) * 2
        c.box(x, top, x + 3, 14, INK, PAPER)
    return c, (15, 15)


def cursor_link():
    """A hand pointing up with its index finger: the finger tip is the hot spot."""
    c = Canvas()
    c.box(8, 13, 23, 27, INK, PAPER)
    for x in (15, 18, 21):
        c.box(x - 1, 10, x + 2, 14, INK, PAPER)
    c.box(4, 16, 8, 21, INK, PAPER)
    c.box(10, 2, 14, 14, INK, PAPER)
    for y in (14, 15):
        c.line(11, y, 13, y, PAPER)
    return c, (12, 2)


def cursor_line():
    c = Canvas()
    arrow(c)
    c.box(16, 22, 19, 25, INK, PAPER)
    c.box(27, 22, 30, 25, INK, PAPER)
    c.line(20, 23, 26, 23, INK)
    c.line(20, 24, 26, 24, INK)
    return c, (0, 0)


def cursor_text_frame():
    """An I-beam with the four arrows of a move: the frame of a text is taken."""
    c = Canvas()
    c.line(15, 8, 15, 23, INK)
    for y in (7, 24):
        c.line(12, y, 14, y, INK)
        c.line(16, y, 18, y, INK)
    for tip, wings in [((15, 2), [(13, 4), (17, 4)]), ((15, 29), [(13, 27), (17, 27)]), ((4, 15), [(6, 13), (6, 17)]),
                       ((26, 15), [(24, 13), (24, 17)])]:
        c.line(*tip, *wings[0], INK)
        c.line(*tip, *wings[1], INK)
    c.line(4, 15, 9, 15, INK)
    c.line(21, 15, 26, 15, INK)
    c.line(15, 2, 15, 5, INK)
    c.line(15, 26, 15, 29, INK)
    return c, (15, 15)


def cursor_select_arrow(down):
    """A thick black arrow that picks a table's column (pointing down) or row (pointing right)."""
    c = Canvas()
    if down:
        c.box(14, 4, 16, 19, INK, INK)
    else:
        c.box(4, 14, 19, 16, INK, INK)
    for i in range(7):
        for j in range(i - 6, 7 - i):
            c.dot(15 + j, 20 + i, INK) if down else c.dot(20 + i, 15 + j, INK)
    return c, (15, 26) if down else (26, 15)


def cursor_box_mark(sign):
    """A box's collapse mark beside the arrow: a plus opens the branch below, a minus closes it."""
    c = Canvas()
    arrow(c)
    c.box(17, 17, 27, 27, INK, PAPER)
    c.line(19, 22, 25, 22, INK)
    if sign == "+":
        c.line(22, 19, 22, 25, INK)
    return c, (0, 0)


def cursor_sub_chart(down):
    """A box with an arrow to the sub-chart below it or back up to the one above."""
    c = Canvas()
    arrow(c)
    c.box(16, 18, 27, 23, INK, BLUE if down else PAPER)
    tip, tail = ((21, 31), (21, 24)) if down else ((21, 10), (21, 17))
    c.line(*tail, *tip, INK)
    step = -1 if down else 1
    c.line(tip[0] - 3, tip[1] + 3 * step, tip[0], tip[1], INK)
    c.line(tip[0] + 3, tip[1] + 3 * step, tip[0], tip[1], INK)
    return c, (0, 0)


def cursor_dotted_report():
    """A dotted line from a box: the boxes that report to it that way."""
    c = Canvas()
    arrow(c)
    c.box(14, 14, 21, 19, INK, PAPER)
    for x in range(22, 31, 2):
        c.dot(x, 17, INK)
    for y in range(19, 27, 2):
        c.dot(29, y, INK)
    c.box(25, 26, 31, 31, INK, BLUE)
    return c, (0, 0)


def letter_t(c, x, y):
    c.box(x, y, x + 8, y + 1, INK, INK)
    c.box(x + 3, y, x + 5, y + 10, INK, INK)


def small_picture(c, x, y):
    """A framed landscape: a photo or any other picture."""
    c.box(x, y, x + 11, y + 9, INK, PAPER)
    c.line(x + 1, y + 8, x + 4, y + 4, BLUE)
    c.line(x + 4, y + 4, x + 7, y + 7, BLUE)
    c.line(x + 7, y + 7, x + 10, y + 3, BLUE)
    c.dot(x + 8, y + 2, RED)


def cursor_fields():
    """The fields tool: the arrow over a box's row of fields, one of them marked."""
    c = Canvas()
    arrow(c)
    c.box(14, 16, 29, 29, INK, PAPER)
    c.box(16, 19, 27, 21, INK, BLUE)
    c.line(16, 25, 27, 25, INK)
    return c, (0, 0)


def cursor_field_drag(kind, effect):
    """A dragged field value, a text or a picture: refused, moved, or copied with a plus."""
    c = Canvas()
    draw = letter_t if kind == "text" else small_picture
    if effect == "refused":
        draw(c, 10, 10)
        c.ring(21.5, 21.5, 6, RED, 2)
        c.line(17, 17, 26, 26, RED)
        return c, (15, 15)
    arrow(c)
    draw(c, 16, 16)
    if effect == "copy":
        plus(c, 6, 25)
    return c, (0, 0)


CURSORS = {
    276: cursor_link(),
    289: cursor_person(),
    1031: cursor_person_drag("move"),
    1032: cursor_person_drag("copy"),
    1035: cursor_person_drag("none"),
    277: cursor_box_mark("+"),
    278: cursor_box_mark("-"),
    1036: cursor_sub_chart(True),
    1058: cursor_sub_chart(False),
    3305: cursor_dotted_report(),
    707: cursor_edge(),
    757: cursor_move(True),
    783: cursor_select_arrow(True),
    784: cursor_select_arrow(False),
    1000: cursor_plus(),
    1003: cursor_text_frame(),
    1019: cursor_zoom(),
    1020: cursor_hand(False),
    1021: cursor_hand(True),
    1022: cursor_position("manager", False),
    1023: cursor_position("assistant", False),
    1024: cursor_position("subordinate", False),
    1025: cursor_position("right", False),
    1026: cursor_position("left", False),
    1027: cursor_position("left", True),
    1028: cursor_position("right", True),
    1029: cursor_position("subordinate", True),
    1030: cursor_position("assistant", True),
    1041: cursor_line(),
    1195: cursor_refused(),
    774: cursor_drop("inner", True),
    775: cursor_drop("inner", False),
    1048: cursor_drop("below", False),
    1049: cursor_drop("below", True),
    1050: cursor_drop("above", False),
    1051: cursor_drop("above", True),
    1052: cursor_drop("right", True),
    1053: cursor_drop("right", False),
    1054: cursor_drop("left", True),
    1055: cursor_drop("left", False),
    1056: cursor_drop("subordinate", True),
    1057: cursor_drop("subordinate", False),
    758: cursor_fields(),
    1042: cursor_field_drag("picture", "refused"),
    1043: cursor_field_drag("picture", "move"),
    1044: cursor_field_drag("picture", "copy"),
    1045: cursor_field_drag("text", "refused"),
    1046: cursor_field_drag("text", "move"),
    1047: cursor_field_drag("text", "copy"),
}

with open("ToolCursors.inc", "w") as out:
    out.write("// Written by make-tool-cursors.py: the tools' cursors as PNG bytes with their hot spots.\n")
    for number, (canvas, (x, y)) in CURSORS.items():
        data = canvas.png()
        out.write(f"constexpr BYTE kToolCursor{number}[] = {{\n")
        for i in range(0, len(data), 20):
            out.write("    " + ", ".join(f"0x{b:02x}" for b in data[i:i + 20]) + ",\n")
        out.write("};\n")
    out.write("constexpr CURSORRESOURCE kToolCursors[] = {\n")
    for number, (canvas, (x, y)) in CURSORS.items():
        out.write(f"    {{{x}, {y}, kToolCursor{number}, sizeof kToolCursor{number}}},\n")
    out.write("};\n")
    out.write("constexpr UINT kToolCursorIds[] = {" + ", ".join(str(n) for n in CURSORS) + "};\n")
