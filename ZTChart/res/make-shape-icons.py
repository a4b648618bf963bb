#!/usr/bin/env python3
"""Draws the icons of the box shapes (32 x 32, transparent around the shape) as shape-<id>.png and
their bytes as ../elements/chart/ShapeIcons.inc: python3 make-shape-icons.py (in this folder)"""
import math
import struct
import zlib

SIZE, SAMPLES = 32, 4
FILL, INNER, EDGE = (200, 222, 250), (250, 236, 190), (28, 56, 112)
LEFT, TOP, RIGHT, BOTTOM = 2.5, 6.5, 29.5, 25.5  # a box is wider than it is high
EDGE_WIDTH = 1.6


# Each outline is a signed distance: negative inside, positive outside.
def box(x0, y0, x1, y1, radius=0.0):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def distance(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return distance


def ellipse(x0, y0, x1, y1):
    cx, cy, rx, ry = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2

    def distance(x, y):
        return (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * min(rx, ry)
    return distance


def polygon(*points):
    edges = list(zip(points, points[1:] + points[:1]))

    def distance(x, y):
        nearest, inside = float("inf"), False
        for (ax, ay), (bx, by) in edges:
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            nearest = min(nearest, math.hypot(x - ax - t * dx, y - ay - t * dy))
            if (ay > y) != (by > y) and x < ax + (y - ay) * dx / dy:
                inside = not inside
        return -nearest if inside else nearest
    return distance


def octagon(x0, y0, x1, y1):
    c = min(x1 - x0, y1 - y0) * 0.3
    return polygon((x0 + c, y0), (x1 - c, y0), (x1, y0 + c), (x1, y1 - c), (x1 - c, y1), (x0 + c, y1), (x0, y1 - c),
                   (x0, y0 + c))


def triangle(x0, y0, x1, y1, apex_up=True):
    if apex_up:
        return polygon(((x0 + x1) / 2, y0), (x1, y1), (x0, y1))
    return polygon((x0, y0), (x1, y0), ((x0 + x1) / 2, y1))


def inset(x0, y0, x1, y1, by):
    return x0 + by, y0 + by, x1 - by, y1 - by


OUTER = (LEFT, TOP, RIGHT, BOTTOM)
INNER_BOX = inset(*OUTER, 2.5)
# Each icon: its layers from the bottom up, an outline and its fill.
ICONS = {
    3301: [(box(*OUTER, 5), FILL)],
    3302: [(box(*OUTER), FILL)],
    3304: [(octagon(*OUTER), FILL)],
    3306: [(triangle(LEFT, 3.5, RIGHT, 28.5), FILL)],
    3307: [(ellipse(*OUTER), FILL)],
    3308: [(box(*OUTER), FILL), (triangle(*INNER_BOX), INNER)],
    3309: [(box(*OUTER), FILL), (ellipse(*INNER_BOX), INNER)],
    3310: [(triangle(LEFT, 3.5, RIGHT, 28.5), FILL), (ellipse(11.0, 14.0, 21.0, 24.0), INNER)],
    3311: [(box(*OUTER), FILL), (triangle(*INNER_BOX, apex_up=False), INNER)],
}


def colour_at(layers, x, y):
    shown = None
    for distance, fill in layers:
        d = distance(x, y)
        if abs(d) <= EDGE_WIDTH / 2:
            shown = EDGE
        elif d < 0:
            shown = fill
    return shown


def draw(layers):
    rows = []
    for row in range(SIZE):
        line = bytearray()
        for column in range(SIZE):
            total, hits = [0, 0, 0], 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at(layers, column + (sx + 0.5) / SAMPLES, row + (sy + 0.5) / SAMPLES)
                    if c:
                        hits += 1
                        total = [t + v for t, v in zip(total, c)]
            line += bytes([round(t / hits) for t in total] + [round(255 * hits / SAMPLES ** 2)] if hits else [0, 0, 0, 0])
        rows.append(bytes(line))
    return rows


def png(rows):
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + row for row in rows)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


lines = []
for icon, layers in ICONS.items():
    data = png(draw(layers))
    open("shape-%d.png" % icon, "wb").write(data)
    lines.append("const BYTE kShapeIcon%d[] = {" % icon)
    for i in range(0, len(data), 12):
        lines.append("  " + ", ".join("0x%02x" % b for b in data[i:i + 12]) + ",")
    lines.append("};")
open("../elements/chart/ShapeIcons.inc", "w").write("\n".join(lines) + "\n")
