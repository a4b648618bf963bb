#!/usr/bin/env python3
"""Draws the task list's status pictures (a strip of seven 16 x 16 pictures on white, the mask
colour: did not start yet, running or unknown, could not start, failed, success, ascending and
descending) and the new-task dialog's view buttons (large icons, list, details, on the toolbar's
transparent grey), and writes their PNG bytes to StatusPictures.inc: python3
make-status-pictures.py (in this folder)"""
import struct
import zlib

SIDE, COUNT = 16, 7
WHITE = (255, 255, 255)
GREY, BLUE, ORANGE, RED, GREEN, DARK = (128, 128, 128), (44, 111, 187), (230, 140, 20), (200, 30, 30), \
    (30, 150, 50), (64, 64, 64)


def disc(x, y, colour):
    return colour if (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 42 else None


def picture(index, x, y):
    """The colour of pixel (x, y) of picture `index`, None for the ground."""
    if index == 0:
        ring = 30 <= (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 42
        return GREY if ring else None
    if index == 1:
        hands = (x in (7, 8) and 3 <= y <= 8) or (y in (7, 8) and 7 <= x <= 11)
        return WHITE if hands and disc(x, y, BLUE) else disc(x, y, BLUE)
    if index == 2:
        mark = x in (7, 8) and (3 <= y <= 9 or 11 <= y <= 12)
        return (250, 250, 250) if mark and disc(x, y, ORANGE) else disc(x, y, ORANGE)
    if index == 3:
        cross = 4 <= x <= 11 and 4 <= y <= 11 and (abs(x - y) <= 0 or abs(x + y - 15) <= 0)
        return (250, 250, 250) if cross else disc(x, y, RED)
    if index == 4:
        tick = (4 <= x <= 6 and y == x + 3) or (6 <= x <= 11 and y == 15 - x)
        return (250, 250, 250) if tick else disc(x, y, GREEN)
    if index == 5:
        return DARK if 4 <= y <= 10 and abs(x - 7.5) <= (y - 4) * 0.6 + 0.5 else None
    return DARK if 4 <= y <= 10 and abs(x - 7.5) <= (10 - y) * 0.6 + 0.5 else None


SILVER = (192, 192, 192)


def view_button(index, x, y):
    """Large icons: four squares; list: small squares with lines; details: lines only."""
    if index == 0:
        return DARK if (1 <= x <= 6 or 9 <= x <= 14) and (1 <= y <= 6 or 9 <= y <= 14) else None
    if y % 4 != 2 and y % 4 != 3 or y < 2 or y > 13:
        return None
    if index == 1:
        return DARK if 1 <= x <= 2 or 5 <= x <= 14 and y % 4 == 2 else None
    return DARK if 1 <= x <= 14 and y % 4 == 2 else None


def png(draw, count, ground):
    width = SIDE * count
    rows = b""
    for y in range(SIDE):
        row = b"\0"
        for x in range(width):
            colour = draw(x // SIDE, x % SIDE, y) or ground
            row += bytes(colour)
        rows += row
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, SIDE, 8, 2, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def byte_array(name, data):
    lines = [f"inline constexpr BYTE {name}[] = {{"]
    for start in range(0, len(data), 12):
        lines.append("    " + " ".join(f"0x{b:02x}," for b in data[start:start + 12]))
    return lines + ["};"]


def main():
    lines = ["// Made by make-status-pictures.py: the task list's status pictures and sort marks, and the",
             "// new-task dialog's view buttons."]
    lines += byte_array("kStatusPicturesPng", png(picture, COUNT, WHITE))
    lines += byte_array("kViewButtonsPng", png(view_button, 3, SILVER))
    with open("StatusPictures.inc", "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
