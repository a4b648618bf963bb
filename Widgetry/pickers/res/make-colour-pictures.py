#!/usr/bin/env python3
"""Draws the Colors dialog's two pictures as hsb-wheel.png and rgb-cube.png (the build makes
byte arrays of them):
the hue and saturation wheel (202 x 201, white in the centre, full colours at the rim, hue round
the circle with red to the right and angles counted upwards) and the RGB cube seen corner-on
(190 x 190, its three faces from the centre (102, 108) along the red axis up to (102, 9), the
green axis to (23, 147) and the blue axis to (181, 147)); light grey RGB(192, 192, 192) stands for
the dialog's face: python3 make-colour-pictures.py (in this folder)"""
import math
import struct
import zlib

GREY = (192, 192, 192)


def hsb_to_rgb(hue, sat, bri):
    v = bri
    delta = sat * v / 255.0
    m = v - delta
    if hue <= 60:
        r, g, b = v, m + delta * hue / 60.0, m
    elif hue < 120:
        r, g, b = m - delta * (hue / 60.0 - 2), v, m
    elif hue < 180:
        r, g, b = m, v, m + delta * (hue / 60.0 - 2)
    elif hue < 240:
        r, g, b = m, m - delta * (hue / 60.0 - 4), v
    elif hue <= 300:
        r, g, b = m + delta * (hue / 60.0 - 4), m, v
    else:
        r, g, b = v, m, m + delta * (360 - hue) / 60.0
    return tuple(max(0, min(255, int(c))) for c in (r, g, b))


def wheel():
    width, height = 202, 201
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            dx, dy = x - 100, 100 - y
            d = math.hypot(dx, dy)
            if d > 100:
                row.append(GREY)
                continue
            hue = int(math.degrees(math.atan2(dy, dx)))
            if hue < 0:
                hue += 360
            row.append(hsb_to_rgb(hue % 360, min(255, int(d * 255 / 100)), 255))
        rows.append(row)
    return width, height, rows


def cube():
    size = 190
    c, r, g, b = (102, 108), (102, 9), (23, 147), (181, 147)
    axes = {"r": (r[0] - c[0], r[1] - c[1]), "g": (g[0] - c[0], g[1] - c[1]), "b": (b[0] - c[0], b[1] - c[1])}
    faces = [("r", "g"), ("g", "b"), ("r", "b")]
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x - c[0], y - c[1]
            colour = GREY
            for first, second in faces:
                (ax, ay), (bx, by) = axes[first], axes[second]
                det = ax * by - ay * bx
                s = (px * by - py * bx) / det
                t = (ax * py - ay * px) / det
                if 0 <= s <= 1 and 0 <= t <= 1:
                    parts = {"r": 0, "g": 0, "b": 0}
                    parts[first], parts[second] = int(s * 255), int(t * 255)
                    colour = (parts["r"], parts["g"], parts["b"])
                    break
            row.append(colour)
        rows.append(row)
    return size, size, rows


def png(width, height, rows):
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    for name, picture in (("hsb-wheel.png", wheel()), ("rgb-cube.png", cube())):
        with open(name, "wb") as out:
            out.write(png(*picture))
