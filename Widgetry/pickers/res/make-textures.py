#!/usr/bin/env python3
"""Draws the texture tiles of the Fill Effects sheet as 64 x 64 PNG files that repeat without a
seam: canvas, denim, oak, granite, bricks and water, into textures/ (in this folder):
python3 make-textures.py"""
import math
import os
import random
import struct
import zlib

SIZE = 64


def png(path, pixels):
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def clamp(v):
    return max(0, min(255, int(v)))


def tile(shade):
    return [[tuple(clamp(c) for c in shade(x, y)) for x in range(SIZE)] for y in range(SIZE)]


def periodic_noise(seed, cells):
    # Smooth noise on a grid that wraps at the tile's edges.
    rnd = random.Random(seed)
    grid = [[rnd.random() for _ in range(cells)] for _ in range(cells)]

    def at(x, y):
        fx, fy = x * cells / SIZE, y * cells / SIZE
        x0, y0 = int(fx) % cells, int(fy) % cells
        x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells
        tx, ty = fx - int(fx), fy - int(fy)
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        top = grid[y0][x0] * (1 - tx) + grid[y0][x1] * tx
        bottom = grid[y1][x0] * (1 - tx) + grid[y1][x1] * tx
        return top * (1 - ty) + bottom * ty

    return at


def canvas(x, y):
    weave = 12 if (x + y) % 2 else -6
    return (222 + weave, 208 + weave, 176 + weave)


def denim(x, y):
    twill = 18 if (x + 2 * y) % 4 < 2 else -10
    return (48 + twill / 2, 76 + twill, 128 + twill)


def oak():
    noise = periodic_noise(7, 8)

    def shade(x, y):
        ring = math.sin((y / SIZE) * 2 * math.pi * 6 + noise(x, y) * 4)
        return (166 + 30 * ring, 118 + 22 * ring, 70 + 14 * ring)

    return shade


def granite():
    rnd = random.Random(11)
    speckles = [[rnd.random() for _ in range(SIZE)] for _ in range(SIZE)]
    noise = periodic_noise(3, 4)

    def shade(x, y):
        grey = 130 + 60 * noise(x, y) + (50 if speckles[y][x] > 0.93 else -40 if speckles[y][x] < 0.07 else 0)
        return (grey, grey - 4, grey - 8)

    return shade


def bricks(x, y):
    row = y // 16
    offset = 16 if row % 2 else 0
    if y % 16 in (0, 15) or (x + offset) % 32 in (0, 31):
        return (200, 196, 188)
    return (168 - (row * 7) % 20, 64, 48)


def water():
    noise = periodic_noise(5, 4)

    def shade(x, y):
        wave = math.sin((x + y) / SIZE * 2 * math.pi * 2 + noise(x, y) * 5)
        return (70 + 20 * wave, 140 + 30 * wave, 200 + 25 * wave)

    return shade


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "textures")
    os.makedirs(folder, exist_ok=True)
    for name, shade in (("Canvas", canvas), ("Denim", denim), ("Oak", oak()), ("Granite", granite()),
                        ("Bricks", bricks), ("Water", water())):
        png(os.path.join(folder, name + ".png"), tile(shade))


if __name__ == "__main__":
    main()
