#!/usr/bin/env python3
"""Draws the TrueType mark of font-name lists (two letters T, grey behind black, on white, which
the lists draw as transparent) as the bytes of a PNG in TrueTypeMark.inc: python3 make-truetype-mark.py"""
import struct
import zlib

ART = [
    "GGGGGGG     ",
    "G  G  G     ",
    "   G        ",
    "   G KKKKKKK",
    "   G K  K  K",
    "   G    K   ",
    "  GGG   K   ",
    "        K   ",
    "        K   ",
    "       KKK  ",
]
COLOURS = {" ": (255, 255, 255), "G": (128, 128, 128), "K": (0, 0, 0)}
W, H = len(ART[0]), len(ART)

rows = b"".join(b"\0" + bytes(c for ch in row for c in COLOURS[ch]) for row in ART)
chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)) + \
    chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
lines = ["// Made by make-truetype-mark.py.", "inline constexpr BYTE kTrueTypeMarkPng[] = {"]
for i in range(0, len(png), 12):
    lines.append("    " + ", ".join("0x%02x" % b for b in png[i:i + 12]) + ",")
lines += ["};"]
open("TrueTypeMark.inc", "w").write("\n".join(lines) + "\n")
