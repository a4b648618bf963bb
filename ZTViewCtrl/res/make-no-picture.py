#!/usr/bin/env python3
"""Draws the picture an HTML profile shows for a box without a picture as GIF bytes in
NoPicture.inc: a 32 x 32 pale page with a grey frame and a grey cross.
python3 make-no-picture.py"""

SIZE = 32
PALETTE = [(255, 255, 255), (160, 160, 160), (240, 240, 240), (0, 0, 0)]


def pixels():
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            edge = x in (0, SIZE - 1) or y in (0, SIZE - 1)
            cross = 4 <= x < SIZE - 4 and (x == y or x == SIZE - 1 - y)
            row.append(1 if edge or cross else 2)
        rows.append(row)
    return [p for row in rows for p in row]


def lzw(indices, min_code_size=2):
    # A clear code before every pair of pixels keeps every code 3 bits wide.
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    codes = []
    for i in range(0, len(indices), 2):
        codes.append(clear)
        codes.extend(indices[i:i + 2])
    codes.append(end)
    out, bits, count = bytearray(), 0, 0
    for code in codes:
        bits |= code << count
        count += min_code_size + 1
        while count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        out.append(bits & 0xFF)
    return bytes(out)


def gif():
    data = bytearray(b"GIF89a")
    data += SIZE.to_bytes(2, "little") * 2 + bytes([0x81, 0, 0])
    for colour in PALETTE:
        data += bytes(colour)
    data += b"," + bytes(4) + SIZE.to_bytes(2, "little") * 2 + b"\x00"
    body = lzw(pixels())
    data += b"\x02"
    for i in range(0, len(body), 255):
        chunk = body[i:i + 255]
        data += bytes([len(chunk)]) + chunk
    data += b"\x00;"
    return bytes(data)


def main():
    data = gif()
    lines = ["// Made by make-no-picture.py.", "inline constexpr BYTE kNoPictureGif[] = {"]
    for i in range(0, len(data), 12):
        lines.append("    " + " ".join(f"0x{b:02x}," for b in data[i:i + 12]))
    lines.append("};")
    with open("NoPicture.inc", "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
