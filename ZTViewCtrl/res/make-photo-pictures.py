#!/usr/bin/env python3
"""Draws the Find by Photo palette's pictures as PNG bytes in PhotoPictures.inc: its icon (a portrait
in a frame, 16 x 16) and the cursor shown over a photo (a magnifying glass, 32 x 32, its hot spot
at the lens's centre, 10, 10): python3 make-photo-pictures.py"""
import struct
import zlib

CLEAR, INK, PAPER, SKIN, BLUE = (0, 0, 0, 0), (0, 0, 0, 255), (255, 255, 255, 255), (230, 180, 140, 255), \
    (60, 110, 200, 255)


def icon():
    size = 16
    pixels = [[CLEAR] * size for _ in range(size)]
    for y in range(1, 15):
        for x in range(1, 15):
            pixels[y][x] = INK if x in (1, 14) or y in (1, 14) else BLUE
    for y in range(3, 14):  # head and shoulders
        for x in range(3, 13):
            head = (x - 7.5) ** 2 + (y - 6) ** 2 <= 6.5
            shoulders = y >= 11 and abs(x - 7.5) <= 4.5
            if head or shoulders:
                pixels[y][x] = SKIN if head else PAPER
    return pixels


def cursor():
    size = 32
    pixels = [[CLEAR] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            distance = ((x - 10) ** 2 + (y - 10) ** 2) ** 0.5
            if 7 <= distance <= 9:
                pixels[y][x] = INK
            elif distance < 7:
                pixels[y][x] = PAPER
    for step in range(16, 28):  # the handle
        for width in (-1, 0, 1):
            pixels[step][step + width] = INK
    return pixels


def png(pixels):
    height, width = len(pixels), len(pixels[0])
    data = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b"")


lines = ["// Made by make-photo-pictures.py."]
for name, pixels in (("kPhotoPaletteIconPng", icon()), ("kPhotoCursorPng", cursor())):
    data = png(pixels)
    lines.append("inline constexpr BYTE %s[] = {" % name)
    for i in range(0, len(data), 12):
        lines.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 12]) + ",")
    lines.append("};")
open("PhotoPictures.inc", "w").write("\n".join(lines) + "\n")
