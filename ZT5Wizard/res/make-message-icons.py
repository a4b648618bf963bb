#!/usr/bin/env python3
"""Draws the 16 x 16 icons of a run's message kinds (notice, warning, error, fatal error) and the
chart icon at the root of the verify page's tree as the bytes of PNGs with transparency in
MessageIcons.inc: python3 make-message-icons.py"""
import struct
import zlib

NOTICE = [
    "     BBBBBB     ", "   BBBBBBBBBB   ", "  BBBBBWWBBBBB  ", " BBBBBBWWBBBBBB ",
    " BBBBBBBBBBBBBB ", "BBBBBBWWWBBBBBBB", "BBBBBBBWWBBBBBBB", "BBBBBBBWWBBBBBBB",
    "BBBBBBBWWBBBBBBB", "BBBBBBBWWBBBBBBB", " BBBBBBWWBBBBBB ", " BBBBBWWWWBBBBB ",
    "  BBBBBBBBBBBB  ", "   BBBBBBBBBB   ", "     BBBBBB     ", "                ",
]
WARNING = [
    "       KK       ", "      KYYK      ", "      KYYK      ", "     KYYYYK     ",
    "     KYKKYK     ", "    KYYKKYYK    ", "    KYYKKYYK    ", "   KYYYKKYYYK   ",
    "   KYYYKKYYYK   ", "  KYYYYKKYYYYK  ", "  KYYYYYYYYYYK  ", " KYYYYYKKYYYYYK ",
    " KYYYYYKKYYYYYK ", "KYYYYYYYYYYYYYYK", "KKKKKKKKKKKKKKKK", "                ",
]
ERROR = [
    "     RRRRRR     ", "   RRRRRRRRRR   ", "  RRRRRRRRRRRR  ", " RRRWWRRRRWWRRR ",
    " RRRWWWRRWWWRRR ", "RRRRRWWWWWWRRRRR", "RRRRRRWWWWRRRRRR", "RRRRRRWWWWRRRRRR",
    "RRRRRWWWWWWRRRRR", "RRRRWWWRRWWWRRRR", " RRRWWRRRRWWRRR ", " RRRRRRRRRRRRRR ",
    "  RRRRRRRRRRRR  ", "   RRRRRRRRRR   ", "     RRRRRR     ", "                ",
]
FATAL = [
    "    KKKKKKKK    ", "   KDDDDDDDDK   ", "  KDDDDDDDDDDK  ", " KDDWWDDDDWWDDK ",
    "KDDDWWWDDWWWDDDK", "KDDDDWWWWWWDDDDK", "KDDDDDWWWWDDDDDK", "KDDDDDWWWWDDDDDK",
    "KDDDDWWWWWWDDDDK", "KDDDWWWDDWWWDDDK", " KDDWWDDDDWWDDK ", "  KDDDDDDDDDDK  ",
    "   KDDDDDDDDK   ", "    KKKKKKKK    ", "                ", "                ",
]
CHART = [
    "                ", "     KKKKKK     ", "     KBBBBK     ", "     KKKKKK     ",
    "        K       ", "        K       ", "  KKKKKKKKKKKK  ", "  K          K  ",
    "  K          K  ", "KKKKKK    KKKKKK", "KWWWWK    KWWWWK", "KKKKKK    KKKKKK",
    "                ", "                ", "                ", "                ",
]
COLOURS = {" ": (0, 0, 0, 0), "B": (30, 90, 200, 255), "W": (255, 255, 255, 255), "K": (0, 0, 0, 255),
           "Y": (250, 210, 40, 255), "R": (215, 40, 40, 255), "D": (140, 0, 0, 255)}


def png(art):
    rows = b"".join(b"\0" + bytes(c for ch in row for c in COLOURS[ch]) for row in art)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 16, 16, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


lines = ["// Made by make-message-icons.py."]
for name, art in (("Notice", NOTICE), ("Warning", WARNING), ("Error", ERROR), ("Fatal", FATAL), ("Chart", CHART)):
    data = png(art)
    lines.append("inline constexpr BYTE k%sIconPng[] = {" % name)
    for i in range(0, len(data), 12):
        lines.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 12]) + ",")
    lines.append("};")
open("MessageIcons.inc", "w").write("\n".join(lines) + "\n")
