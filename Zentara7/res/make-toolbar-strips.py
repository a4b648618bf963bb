#!/usr/bin/env python3
"""Draws the main window's toolbar pictures (16 x 16, transparent around the mark), one strip per
toolbar, as toolbar-<strip>.png and writes the toolbars' buttons, their toolbar resources and the
strips' bytes to ToolbarStrips.inc: python3 make-toolbar-strips.py (in this folder)"""
import math
import struct
import zlib

SIZE = 16
INK, PAPER, GREY, BLUE, SKY = (40, 40, 48), (255, 255, 255), (128, 128, 136), (30, 80, 170), (150, 190, 235)
RED, GREEN, ORANGE, YELLOW, BROWN = (200, 40, 40), (30, 130, 60), (225, 120, 20), (240, 200, 40), (150, 100, 40)
BOX = (200, 222, 250)

# The toolbars in the order of their definitions: toolbar resource, strip resource, buttons (0 = separator).
TOOLBARS = [
    (128, 536, [33033, 57601, 57603, 57612, 32898, 0, 57607, 57609, 0, 57635, 57634, 57637, 0, 32899, 0, 33092,
                33093, 0, 133, 0, 33095]),
    (243, 538, [32775, 32776, 32800, 33243, 32801, 32777, 32779, 32778, 183, 33009]),
    (244, 543, [138, 33139]),
    (384, 545, [251, 341, 346, 33181, 0, 186, 246, 247, 188, 185, 0, 249, 248, 250, 0, 252, 253, 254, 195, 199]),
    (274, 540, [32802, 32803, 32804, 32805, 32806, 32807, 32808, 32809, 32810, 33235, 33236]),
    (316, 539, [32903, 32902, 32904, 32906, 32905, 0, 32907, 205, 531, 293, 292, 294, 0, 471, 0, 33008]),
    (323, 537, [33090, 33016, 265, 267, 266, 264, 33185, 33177, 33186, 33188]),
    (405, 541, [70, 71, 86, 0, 76, 72, 73, 74, 75, 85, 0, 79, 80, 0, 78, 83, 81, 84, 0, 77, 82]),
    (481, 542, [32871, 319, 33038, 33240]),
    (535, 546, [302, 303, 32874, 304, 305, 306, 310]),
    (534, 544, [1589]),
    # The Templates palette's own bar: Apply To Selection, Browse..., Delete.
    (425, 547, [32858, 33013, 32845]),
]

# A 3 x 5 font for the letter marks: each glyph is five rows of three bits.
FONT = {
    "A": "010101111101101", "B": "110101110101110", "C": "011100100100011", "D": "110101101101110",
    "E": "111100110100111", "F": "111100110100100", "G": "011100101101011", "H": "101101111101101",
    "I": "111010010010111", "L": "100100100100111", "M": "101111111101101", "N": "110101101101101",
    "P": "110101110100100", "R": "110101110101101", "S": "011100010001110", "T": "111010010010010",
    "U": "101101101101111", "W": "101101111111101", "X": "101101010101101", "Z": "111001010100111",
    "?": "110001010000010", "0": "111101101101111", "O": "010101101101010",
    "1": "010110010010111", "2": "110001010100111", "%": "101001010100101", "<": "001010100010001",
    ">": "100010001010100", "/": "001001010100100", "\\": "100100010001001",
}


class Icon:
    def __init__(self):
        self.pixels = [[None] * SIZE for _ in range(SIZE)]

    def dot(self, x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.pixels[y][x] = colour

    def line(self, x0, y0, x1, y1, colour, dash=0):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            if not dash or (i // dash) % 2 == 0:
                self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def rect(self, x0, y0, x1, y1, edge, fill=None, dash=0):
        for y in range(y0 + 1, y1):
            for x in range(x0 + 1, x1):
                if fill:
                    self.dot(x, y, fill)
        for a, b, c, d in ((x0, y0, x1, y0), (x1, y0, x1, y1), (x1, y1, x0, y1), (x0, y1, x0, y0)):
            self.line(a, b, c, d, edge, dash)

    def ellipse(self, cx, cy, rx, ry, edge, fill=None):
        for y in range(SIZE):
            for x in range(SIZE):
                d = math.hypot((x - cx) / rx, (y - cy) / ry)
                if abs(d - 1) * min(rx, ry) <= 0.5:
                    self.dot(x, y, edge)
                elif d < 1 and fill:
                    self.dot(x, y, fill)

    def text(self, marks, x, y, colour, scale=1):
        for glyph in marks:
            bits = FONT[glyph]
            for row in range(5):
                for column in range(3):
                    if bits[row * 3 + column] == "1":
                        for sy in range(scale):
                            for sx in range(scale):
                                self.dot(x + column * scale + sx, y + row * scale + sy, colour)
            x += 4 * scale


# Shared pieces of the pictures.
def page(icon, x0=3, y0=1, x1=12, y1=14):
    icon.rect(x0, y0, x1, y1, INK, PAPER)
    for x, y in ((x1, y0), (x1 - 1, y0), (x1, y0 + 1)):
        icon.dot(x, y, None)
    icon.line(x1 - 2, y0, x1, y0 + 2, INK)


def lines_of_text(icon, x0, x1, ys, colour=GREY):
    for y in ys:
        icon.line(x0, y, x1, y, colour)


def chart_box(icon, x0, y0, x1, y1, fill=BOX):
    icon.rect(x0, y0, x1, y1, BLUE, fill)


def magnifier(icon, cx=6, cy=6, mark=""):
    icon.ellipse(cx, cy, 4.5, 4.5, INK, PAPER)
    icon.line(cx + 3, cy + 3, cx + 7, cy + 7, BROWN)
    icon.line(cx + 4, cy + 3, cx + 8, cy + 7, BROWN)
    if mark:
        icon.line(cx - 2, cy, cx + 2, cy, INK)
    if mark == "+":
        icon.line(cx, cy - 2, cx, cy + 2, INK)


def arrow(icon, x0, y0, x1, y1, colour=INK):
    icon.line(x0, y0, x1, y1, colour)
    angle = math.atan2(y1 - y0, x1 - x0)
    for turn in (2.5, -2.5):
        icon.line(x1, y1, round(x1 + 3 * math.cos(angle + turn)), round(y1 + 3 * math.sin(angle + turn)), colour)


def tree(icon, colour=BLUE, top=2):
    chart_box(icon, 5, top, 10, top + 3)
    icon.line(7, top + 4, 7, top + 6, colour)
    icon.line(2, top + 6, 13, top + 6, colour)
    for x in (2, 13):
        icon.line(x, top + 6, x, top + 8, colour)
        chart_box(icon, x - 2, top + 9, x + 2, top + 12)


def letters(marks, colour=INK, tile=None):
    def draw(icon):
        if tile:
            icon.rect(0, 1, 15, 14, tile, tile)
        scale = 2 if len(marks) == 1 else 1
        width = (4 * len(marks) - 1) * scale
        icon.text(marks, (SIZE - width) // 2, (SIZE - 5 * scale) // 2, PAPER if tile else colour, scale)
    return draw


def letters_on_page(marks, colour=BLUE):
    def draw(icon):
        page(icon, 1, 0, 14, 15)
        icon.text(marks, (SIZE - 4 * len(marks) + 1) // 2, 6, colour)
    return draw


def person(icon, x=8, colour=BLUE):
    icon.ellipse(x, 4, 2.5, 2.5, colour, SKY)
    icon.ellipse(x, 13, 5, 4, colour, SKY)
    for y in range(14, SIZE):
        for dx in range(-6, 7):
            icon.dot(x + dx, y, None)


def envelope(icon):
    icon.rect(1, 3, 14, 12, INK, PAPER)
    icon.line(1, 3, 7, 8, INK)
    icon.line(14, 3, 8, 8, INK)


def printer(icon):
    icon.rect(4, 1, 11, 6, INK, PAPER)
    icon.rect(1, 6, 14, 11, INK, GREY)
    icon.rect(4, 10, 11, 14, INK, PAPER)
    icon.dot(12, 8, GREEN)


def clock(icon):
    icon.ellipse(7.5, 7.5, 6.5, 6.5, INK, PAPER)
    icon.line(8, 8, 8, 3, INK)
    icon.line(8, 8, 11, 10, INK)


def calendar(icon, mark=None):
    icon.rect(1, 2, 14, 14, INK, PAPER)
    icon.rect(1, 2, 14, 5, RED, RED)
    if mark:
        icon.text(mark, (SIZE - 4 * len(mark) + 1) // 2, 7, INK)
    else:
        for y in (8, 11):
            for x in (3, 6, 9, 12):
                icon.dot(x, y, INK)


def refresh(icon):
    icon.ellipse(7.5, 7.5, 5.5, 5.5, GREEN)
    for x in range(9, 16):
        for y in range(0, 7):
            icon.dot(x, y, None)
    arrow(icon, 8, 2, 11, 2, GREEN)
    arrow(icon, 13, 11, 13, 8, GREEN)


def align(icon, where):
    for y, width in ((2, 12), (5, 8), (8, 12), (11, 6), (14, 10)):
        x0 = {"left": 1, "center": (16 - width) // 2, "right": 15 - width}[where]
        icon.line(x0, y, x0 + width - 1, y, INK)


def shape_pick(shape):
    def draw(icon):
        shape(icon)
        icon.line(10, 12, 15, 12, INK)
        icon.line(11, 13, 14, 13, INK)
        icon.dot(12, 14, INK)
        icon.dot(13, 14, INK)
    return draw


def line_weights(icon):
    for y, thick in ((2, 1), (6, 2), (11, 3)):
        for t in range(thick):
            icon.line(1, y + t, 14, y + t, INK)


def line_dashes(icon):
    icon.line(1, 3, 14, 3, INK)
    icon.line(1, 7, 14, 7, INK, dash=3)
    icon.line(1, 11, 14, 11, INK, dash=1)


def coloured_bar(base, colour):
    def draw(icon):
        base(icon)
        icon.rect(1, 13, 14, 15, colour, colour)
    return draw


def octagon(icon, fill=BOX):
    points = [(5, 2), (10, 2), (13, 5), (13, 10), (10, 13), (5, 13), (2, 10), (2, 5)]
    for y in range(3, 13):
        for x in range(3, 13):
            if abs(x - 7.5) + abs(y - 7.5) < 7.5:
                icon.dot(x, y, fill)
    for (a, b), (c, d) in zip(points, points[1:] + points[:1]):
        icon.line(a, b, c, d, BLUE)


def picture(icon):
    icon.rect(1, 2, 14, 13, INK, SKY)
    for x in range(2, 14):
        top = max(12 - abs(x - 6) * 2, 12 - abs(x - 11), 8)
        icon.line(x, top, x, 12, GREEN)
    icon.ellipse(11, 5, 1.5, 1.5, YELLOW, YELLOW)


def pointer(icon, x=3, y=1):
    for row in range(10):
        icon.line(x, y + row, x + row // 2 + (row < 8) * row // 2, y + row, PAPER if row else INK)
        icon.dot(x, y + row, INK)
        icon.dot(x + row // 2 + (row < 8) * row // 2, y + row, INK)
    icon.line(x + 3, y + 8, x + 5, y + 12, INK)
    icon.line(x + 4, y + 8, x + 6, y + 12, INK)


def four_arrows(icon):
    arrow(icon, 8, 8, 8, 1)
    arrow(icon, 8, 8, 8, 14)
    arrow(icon, 8, 8, 1, 8)
    arrow(icon, 8, 8, 14, 8)


def relative(where):
    # The box the new one is placed beside, and the new box.
    def draw(icon):
        chart_box(icon, 5, 5, 10, 9, PAPER)
        x0, y0 = {"below": (5, 12), "above": (5, 0), "left": (0, 5), "right": (11, 5), "side": (11, 11)}[where]
        chart_box(icon, x0, y0, x0 + 4, y0 + 3)
        if where == "side":
            icon.line(7, 10, 7, 13, BLUE)
            icon.line(8, 13, 10, 13, BLUE)
    return draw


def speech(icon):
    icon.rect(1, 2, 14, 10, INK, YELLOW)
    icon.line(4, 11, 4, 13, INK)
    icon.line(4, 13, 7, 10, INK)
    lines_of_text(icon, 3, 12, (5, 7), INK)


ICONS = {
    33033: lambda i: (page(i), chart_box(i, 6, 4, 9, 6), i.line(7, 7, 7, 8, BLUE),
                      i.line(5, 8, 10, 8, BLUE), chart_box(i, 4, 9, 6, 11), chart_box(i, 9, 9, 11, 11)),
    57601: lambda i: (i.rect(1, 4, 14, 13, BROWN, YELLOW), i.rect(1, 3, 6, 4, BROWN, YELLOW), i.line(3, 7, 15, 7, BROWN)),
    32858: lambda i: (chart_box(i, 1, 7, 10, 14), arrow(i, 14, 1, 9, 6, BLUE)),
    33013: lambda i: (i.rect(1, 4, 14, 13, BROWN, YELLOW), i.rect(1, 3, 6, 4, BROWN, YELLOW), chart_box(i, 5, 7, 11, 11)),
    32845: lambda i: [i.line(3 + d, 3, 12 + d, 12, RED) for d in (0, 1)] + [i.line(12 + d, 3, 3 + d, 12, RED) for d in (0, 1)],
    57603: lambda i: (i.rect(1, 1, 14, 14, INK, BLUE), i.rect(4, 1, 11, 6, INK, PAPER), i.rect(4, 9, 11, 14, INK, GREY)),
    57612: envelope,
    32898: letters("X", tile=GREEN),
    57607: printer,
    57609: lambda i: (page(i, 1, 0, 11, 13), lines_of_text(i, 3, 8, (3, 5, 7)), magnifier(i, 9, 9)),
    57635: lambda i: (i.line(4, 1, 10, 10, INK), i.line(11, 1, 5, 10, INK), i.ellipse(4, 12, 2.5, 2.5, RED),
                      i.ellipse(11, 12, 2.5, 2.5, RED)),
    57634: lambda i: (page(i, 1, 1, 9, 11), page(i, 6, 4, 14, 15), lines_of_text(i, 8, 12, (8, 10, 12))),
    57637: lambda i: (i.rect(2, 2, 13, 15, BROWN, YELLOW), i.rect(5, 1, 10, 3, INK, GREY), page(i, 7, 6, 14, 15)),
    32899: lambda i: (i.rect(3, 1, 13, 5, INK, RED), i.line(8, 6, 8, 8, INK), i.rect(7, 8, 9, 15, BROWN, BROWN)),
    33092: lambda i: (i.ellipse(8, 9, 5, 4, BLUE), [i.dot(x, y, None) for x in range(0, 16) for y in range(10, 16)],
                      i.line(1, 7, 3, 9, BLUE), i.line(3, 9, 5, 7, BLUE)),
    33093: lambda i: (i.ellipse(8, 9, 5, 4, BLUE), [i.dot(x, y, None) for x in range(0, 16) for y in range(10, 16)],
                      i.line(11, 7, 13, 9, BLUE), i.line(13, 9, 15, 7, BLUE)),
    133: refresh,
    33095: letters("?", BLUE),
    32775: lambda i: magnifier(i, mark="+"),
    32776: lambda i: magnifier(i, mark="-"),
    32800: lambda i: (i.rect(0, 0, 11, 9, INK, None, dash=2), magnifier(i, 8, 8, "+")),
    33243: lambda i: (i.ellipse(7.5, 8, 5, 6.5, INK, PAPER), i.line(3, 6, 12, 6, INK), i.rect(7, 3, 8, 5, RED, RED)),
    32801: four_arrows,
    32777: lambda i: (i.rect(3, 3, 12, 12, BLUE, BOX), arrow(i, 3, 3, 0, 0), arrow(i, 12, 12, 15, 15),
                      arrow(i, 12, 3, 15, 0), arrow(i, 3, 12, 0, 15)),
    32779: lambda i: (magnifier(i), i.text("%", 5, 4, INK)),
    32778: lambda i: (i.rect(0, 1, 15, 14, INK, PAPER), i.rect(8, 8, 14, 13, BLUE, BOX), i.line(1, 2, 14, 2, BLUE)),
    183: lambda i: [i.rect(1 + 3 * k, 1 + 3 * k, 14, 3 + 3 * k, BLUE, BOX) for k in range(4)],
    33009: lambda i: (chart_box(i, 5, 1, 10, 4), i.line(7, 5, 7, 14, BLUE), i.line(7, 9, 11, 9, BLUE),
                      chart_box(i, 10, 7, 15, 11), i.line(7, 14, 11, 14, BLUE), chart_box(i, 10, 12, 15, 15)),
    138: lambda i: (i.rect(0, 1, 15, 14, INK, PAPER), i.line(1, 5, 14, 5, INK), i.line(5, 2, 5, 13, INK),
                    i.text("F", 8, 7, BLUE)),
    33139: lambda i: (chart_box(i, 1, 2, 14, 13, PAPER), lines_of_text(i, 3, 12, (5, 8), BLUE), i.line(3, 11, 8, 11, GREY)),
    251: pointer,
    341: lambda i: (chart_box(i, 6, 6, 15, 14), i.line(8, 10, 13, 10, INK), pointer(i, 1, 0)),
    346: lambda i: (chart_box(i, 4, 4, 11, 11, PAPER), four_arrows(i)),
    33181: lambda i: (chart_box(i, 1, 1, 9, 7), i.rect(6, 8, 14, 14, BLUE, None, dash=1), arrow(i, 7, 6, 11, 10)),
    186: relative("below"),
    246: relative("left"),
    247: relative("right"),
    188: relative("above"),
    185: relative("side"),
    249: lambda i: i.line(1, 14, 14, 1, INK),
    248: lambda i: (i.line(1, 3, 14, 3, INK), i.line(8, 3, 8, 14, INK)),
    250: lambda i: (i.line(1, 8, 14, 8, BLUE, dash=2), i.line(8, 1, 8, 14, BLUE, dash=2)),
    252: lambda i: chart_box(i, 1, 3, 14, 12),
    253: lambda i: (chart_box(i, 1, 3, 14, 12), [i.dot(x, y, None) for x, y in ((1, 3), (14, 3), (1, 12), (14, 12))],
                    [i.dot(x, y, BLUE) for x, y in ((2, 4), (13, 4), (2, 11), (13, 11))]),
    254: octagon,
    195: lambda i: (i.rect(1, 2, 14, 13, INK, PAPER), i.text("AB", 4, 5, BLUE)),
    199: picture,
    32802: letters("F", BLUE),
    32803: letters("12"),
    32804: letters("B"),
    32805: lambda i: [i.line(9 - y // 3, 2 + y, 11 - y // 3, 2 + y, INK) for y in range(11)],
    32806: lambda i: (letters("U")(i), i.line(3, 14, 12, 14, INK)),
    32807: lambda i: align(i, "left"),
    32808: lambda i: align(i, "center"),
    32809: lambda i: align(i, "right"),
    32810: coloured_bar(lambda i: i.text("A", 5, 1, INK, 2), RED),
    33235: lambda i: (i.rect(1, 1, 14, 14, INK, PAPER), i.line(1, 7, 14, 7, INK, dash=1), i.line(7, 1, 7, 14, INK, dash=1)),
    33236: coloured_bar(lambda i: (i.rect(3, 2, 11, 10, INK, PAPER), i.line(11, 5, 14, 9, INK)), YELLOW),
    32903: shape_pick(line_dashes),
    32902: shape_pick(line_weights),
    32904: coloured_bar(lambda i: i.line(2, 10, 12, 1, INK), BLUE),
    32906: lambda i: (arrow(i, 1, 12, 14, 12),
                      arrow(i, 14, 3, 1, 3)),
    32905: lambda i: (i.line(3, 11, 14, 11, GREY), i.line(3, 12, 14, 12, GREY), i.line(1, 9, 12, 9, INK), i.line(1, 8, 12, 8, INK)),
    32907: shape_pick(lambda i: (i.ellipse(5, 5, 4, 3, BLUE, BOX), chart_box(i, 1, 8, 8, 12))),
    205: coloured_bar(lambda i: (i.rect(3, 2, 11, 10, INK, PAPER), i.line(11, 5, 14, 9, INK)), SKY),
    531: lambda i: (chart_box(i, 2, 3, 13, 12, PAPER), i.rect(1, 2, 14, 13, BLUE)),
    293: lambda i: i.rect(1, 3, 14, 12, BLUE, PAPER, dash=2),
    292: coloured_bar(lambda i: i.rect(2, 1, 13, 10, RED, PAPER), RED),
    294: lambda i: (i.rect(4, 5, 15, 14, GREY, GREY), chart_box(i, 1, 2, 12, 11)),
    471: lambda i: tree(i, top=1),
    33008: lambda i: (tree(i, top=1), i.rect(10, 9, 15, 15, INK, YELLOW)),
    33090: lambda i: (i.line(1, 8, 8, 1, RED), i.line(8, 1, 15, 8, RED), i.rect(3, 7, 12, 14, INK, PAPER), i.rect(6, 10, 9, 14, INK, BROWN)),
    33016: lambda i: (page(i), i.rect(5, 4, 10, 7, BLUE, BOX), i.line(7, 8, 7, 10, BLUE), chart_box(i, 5, 10, 10, 12)),
    265: lambda i: (i.rect(2, 1, 13, 14, BROWN, BROWN), i.rect(4, 3, 11, 6, PAPER, PAPER), i.line(3, 1, 3, 14, INK)),
    267: lambda i: (i.rect(1, 2, 14, 13, INK, PAPER), person(i, 5), lines_of_text(i, 9, 12, (5, 8, 11), INK)),
    266: lambda i: (page(i), lines_of_text(i, 5, 10, (4, 6, 8, 10)), i.line(5, 12, 7, 12, BLUE)),
    264: lambda i: tree(i, top=1),
    33185: lambda i: magnifier(i),
    33177: lambda i: [i.line(x0, y0, x1, y1, ORANGE) for x0, y0, x1, y1 in
                      ((10, 0, 4, 8), (11, 0, 5, 8), (4, 8, 11, 8), (11, 8, 5, 15), (10, 8, 4, 15))],
    33186: speech,
    33188: lambda i: (chart_box(i, 1, 1, 6, 4), i.line(3, 5, 3, 13, BLUE), i.line(3, 9, 7, 9, BLUE),
                      i.line(3, 13, 7, 13, BLUE), chart_box(i, 8, 7, 14, 10), chart_box(i, 8, 11, 14, 14)),
    70: letters_on_page("1"),
    71: letters_on_page("1/2"),
    86: letters_on_page("S1"),
    76: clock,
    72: calendar,
    73: lambda i: calendar(i, "C"),
    74: lambda i: calendar(i, "M"),
    75: lambda i: calendar(i, "P"),
    85: lambda i: calendar(i, "R"),
    79: person,
    80: envelope,
    78: letters_on_page("FN"),
    83: letters_on_page("CN"),
    81: letters_on_page("SN"),
    84: letters_on_page("G"),
    77: letters_on_page("\\\\"),
    82: letters_on_page("S\\"),
    32871: lambda i: (chart_box(i, 1, 1, 9, 7), chart_box(i, 4, 4, 12, 10, SKY), chart_box(i, 7, 8, 15, 14, PAPER)),
    319: lambda i: (chart_box(i, 1, 1, 9, 7), chart_box(i, 6, 8, 14, 14, SKY), i.text("G", 2, 8, INK)),
    33038: lambda i: (chart_box(i, 1, 4, 10, 12), i.line(8, 10, 14, 2, BROWN), i.line(9, 10, 15, 2, BROWN), i.dot(8, 11, INK)),
    33240: lambda i: (envelope(i), chart_box(i, 9, 9, 15, 15, SKY)),
    302: letters("PPT", tile=ORANGE),
    303: letters("DOC", tile=BLUE),
    32874: letters("Z", tile=GREEN),
    304: letters("</>", BLUE),
    305: letters("PDF", tile=RED),
    306: printer,
    310: lambda i: (i.rect(5, 5, 14, 14, INK, PAPER), arrow(i, 1, 1, 9, 9, GREEN)),
    1589: lambda i: (i.rect(1, 2, 14, 13, INK, SKY), [i.line(a, b, c, d, INK) for a, b, c, d in
                     ((3, 4, 5, 4), (3, 4, 3, 6), (12, 4, 10, 4), (12, 4, 12, 6), (3, 11, 5, 11), (3, 11, 3, 9),
                      (12, 11, 10, 11), (12, 11, 12, 9))]),
}


def png(width, pixels):
    rows = b"".join(b"\0" + bytes(c for p in row for c in (p + (255,) if p else (0, 0, 0, 0))) for row in pixels)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, SIZE, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def strip(buttons):
    images = []
    for command in buttons:
        if command:
            icon = Icon()
            ICONS[command](icon)
            images.append(icon.pixels)
    return len(images) * SIZE, [sum((image[y] for image in images), []) for y in range(SIZE)]


lines = ["// Made by make-toolbar-strips.py: each toolbar's buttons (0 = separator), its toolbar resource and its",
         "// picture strip."]
for toolbar, bitmap, buttons in TOOLBARS:
    width, pixels = strip(buttons)
    data = png(width, pixels)
    open("toolbar-%d.png" % bitmap, "wb").write(data)
    lines.append("inline constexpr WORD kToolbarButtons%d[] = {%s};" % (toolbar, ", ".join(map(str, buttons))))
    lines.append("inline constexpr auto kToolbarResource%d = MakeToolBarResource(%d, %d, kToolbarButtons%d);" %
                 (toolbar, SIZE, SIZE, toolbar))
    lines.append("inline constexpr BYTE kToolbarStrip%d[] = {" % bitmap)
    for i in range(0, len(data), 12):
        lines.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 12]) + ",")
    lines.append("};")
open("ToolbarStrips.inc", "w").write("\n".join(lines) + "\n")
