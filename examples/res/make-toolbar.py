#!/usr/bin/env python3
"""Draws the demo toolbar's image strip (four 16 x 15 images on the transparent grey) as toolbar.png
and its bytes as ToolbarPng.inc: python3 make-toolbar.py"""
import struct
import zlib

W, H = 64, 15
GREY = (192, 192, 192)
pixels = [[GREY] * W for _ in range(H)]


def box(x0, y0, x1, y1, fill, edge):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            pixels[y][x] = edge if x in (x0, x1) or y in (y0, y1) else fill


box(3, 1, 12, 13, (255, 255, 255), (64, 64, 64))         # new
box(17, 4, 30, 12, (240, 200, 80), (120, 90, 20))        # open
box(34, 1, 45, 13, (40, 80, 160), (20, 40, 90))          # save
box(36, 2, 43, 6, (255, 255, 255), (255, 255, 255))
for x0, y0 in ((53, 1), (49, 9), (57, 9)):               # chart
    box(x0, y0, x0 + 5, y0 + 4, (210, 225, 250), (40, 60, 110))

rows = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)
chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)) + \
    chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
open("toolbar.png", "wb").write(png)
lines = ["const BYTE kToolbarPng[] = {"]
for i in range(0, len(png), 12):
    lines.append("  " + ", ".join("0x%02x" % b for b in png[i:i + 12]) + ",")
lines += ["};", "const DWORD kToolbarPng_len = %d;" % len(png)]
open("ToolbarPng.inc", "w").write("\n".join(lines) + "\n")
