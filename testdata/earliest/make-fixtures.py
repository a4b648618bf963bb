#!/usr/bin/env python3
"""Writes the small project record streams of the earliest layout that the reader tests open.

Each stream is the magic, group 1 and the contents groups, with no trailer. Run from this folder:
    python3 make-fixtures.py
"""
import struct


def rec(tag, body=b""):
    return struct.pack("<HH", tag, len(body)) + body


def fixed(size, **words):
    """A body whose first word is its size; keyword w<offset> sets a word, b<offset> a byte."""
    body = bytearray(size)
    struct.pack_into("<H", body, 0, size)
    for name, value in words.items():
        offset = int(name[1:])
        if name[0] == "w":
            struct.pack_into("<H", body, offset, value & 0xFFFF)
        elif name[0] == "l":
            struct.pack_into("<i", body, offset, value)
        else:
            body[offset] = value
    return bytes(body)


def group(number, *parts):
    return struct.pack("<H", 0x4000 + number) + b"".join(parts) + struct.pack("<H", 0x6000 + number)


def attribute(ident, value, start=0):
    return rec(0x61, struct.pack("<HIH", ident, value, start))


def text(t):
    return rec(0x60, t + b"\0")


def field(ident, type_code, name):
    return rec(0x11, struct.pack("<H", ident)) + rec(0x12, struct.pack("<H", type_code)) + text(name)


def node(key, entries, assistant=False, first_kind6=False, first_kind1=False, layout_code=0, variant=0):
    return rec(0x41, fixed(17, w2=key, w4=key, w6=0xFFFF, w8=key, w10=entries, w12=int(assistant),
                           b14=int(first_kind6), b16=int(first_kind1))) + \
        rec(0x42, fixed(18, l2=72, l6=36, w12=layout_code, w16=variant))


def child(key, kind, *records):
    return rec(0x50, struct.pack("<H", key)) + rec(0x51, fixed(36, w2=kind, w34=0xFF)) + b"".join(records)


def person(*values):
    return group(8, *values)


def value(ident, *records):
    return rec(0x11, struct.pack("<H", ident)) + b"".join(records)


def background(number, blob):
    return group(0x20, rec(0xA4, struct.pack("<I", len(blob) + 4)), rec(0xA3, struct.pack("<I", number) + blob))


def dib8():
    """A 2 x 2 bitmap of 8 bits per pixel whose colour count is 0: 256 colours follow."""
    header = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 8, 0, 0, 0, 0, 0, 0)
    return header + bytes(range(256)) * 4 + bytes([1, 2, 0, 0, 3, 4, 0, 0])


def picture(data, kind=0):
    return rec(0x85, struct.pack("<HHHHHHhh", 0, len(data), 1, kind, 0, 0, 2, 2) + data)


def stream(*groups):
    return b"UOCF" + group(1, *groups)


def ascii85(data):
    """The files' base-85 form: full groups as published, a last partial group of n bytes as the
    n + 1 low digits of its own n-byte value."""
    def digits(value, count):
        out = []
        for _ in range(5):
            out.append(value % 85 + 33)
            value //= 85
        return bytes(reversed(out))[5 - count:]
    text = b""
    full = len(data) - len(data) % 4
    for at in range(0, full, 4):
        value = int.from_bytes(data[at:at + 4], "big")
        text += b"z" if value == 0 else digits(value, 5)
    rest = data[full:]
    if rest:
        text += digits(int.from_bytes(rest, "big"), len(rest) + 1)
    return text


def counted(t):
    return struct.pack("<H", len(t) + 1) + t.encode("utf-16-le")


def header(flags, password):
    """A header record of the earliest version with its texts, product name and password block."""
    body = struct.pack("<IIIiii", flags, 1, 0x100F2, -1, -1, -1) + struct.pack("<iidd", -1, -1, 0.0, 0.0)
    body += b"".join(counted(t) for t in ("One", "", "", "", "", "", "")) + struct.pack("<I", 0)
    body += counted("Zentara 4QX(or previous)")
    return rec(0x04, body + struct.pack("<I", len(password)) + password)


plain_blob = struct.pack("<9I", 0, 0, 0, 0x123456, 0, 0xFFFFFF, 0, 0, 0) + b"\0\0" + struct.pack("<4I", 1, 0, 0, 0)
assert len(plain_blob) == 54

fields = group(5, rec(0x10, struct.pack("<H", 3)),
               group(8, field(0, 2, b"Name"), field(1, 4, b"Photo"), field(2, 2, b"Title")),
               rec(0xFFD, fixed(34, w14=0, w16=1, w18=29)))

contents = group(3, rec(0x24, struct.pack("<H", 0)),
                 group(0x0B, rec(0x25, b"\0\0Arial\0"), rec(0x25, b"\1\0Arial\0"), rec(0x9C, struct.pack("<HH", 1, 161))),
                 group(0x16, background(1, plain_blob), background(2, plain_blob[:50])))

# The root's child 1 has an assistant (2) and the assistants group's entry (3), whose node holds
# 1's subordinates 4 and 5; node 4 holds one group node (6) whose node holds box 7.
tree = group(6,
             node(0, 1), group(7, child(1, 0)), group(12),
             node(1, 2, assistant=True),
             group(7, child(2, 2, rec(0xA1, struct.pack("<I", 2)), person(value(0, text(b"Helper")))),
                   child(3, 4)), group(12),
             node(3, 2),
             group(7, child(4, 0, person(value(0, text(b"a\xe1"), attribute(2, 1, 1)))),
                   child(5, 0, person(value(1, picture(dib8()))))), group(12),
             node(4, 1, first_kind6=True), group(7, child(6, 4)), group(12),
             node(6, 1), group(7, child(7, 0)), group(12))

boss = group(6, node(0, 1), group(7, child(1, 0, rec(0xA1, struct.pack("<I", 1)),
                                            person(value(0, text(b"Boss"))))), group(12))


def drawing(code, top, left, right, bottom, flag=0):
    return rec(0x83, fixed(22, l4=top, l8=left, l12=right, l16=bottom, w2=code, w20=flag))


drawings = group(0x0E, drawing(5, 0, 200, 100, 100), drawing(5, 100, 100, 200, 0, flag=1), drawing(3, 10, 300, 100, 10))

# Chart settings, titles, an auxiliary line and drawings of every kind: text, picture, line.
settings = group(3, rec(0x21, fixed(8, w4=144, w6=100)), rec(0x22, fixed(45, w4=1, l12=36, l16=36, l20=36, l24=36, w32=9)),
                 rec(0x24, struct.pack("<H", 0)), rec(0x53, fixed(16, w2=1, w4=1, w8=1, b10=0x20)),
                 rec(0x54, fixed(20, w6=144, w8=72, w10=10, w12=10, w14=20, w16=20)),
                 rec(0x56, fixed(16, w2=3, w4=2, b8=0x40)), rec(0x84, fixed(12, b4=0x10, w8=0)),
                 rec(0x92, fixed(16, w2=1, w4=0xFFFC, w6=4)), rec(0x94, fixed(12, w4=5, w6=6, w8=1, w10=2)),
                 rec(0x9B, fixed(10, w4=500, w6=2, w8=3)),
                 group(0x10, attribute(1, 1), attribute(9, 14), attribute(13, 0xFFFFFFF0 & 0xFFFFFFFF)),
                 group(0x0B, rec(0x25, b"\0\0Arial\0")),
                 group(9, rec(0x26, struct.pack("<H", 0)), text(b"Top title"), group(0x10, attribute(1, 2))))
lines = group(0x12, rec(0x55, fixed(26, w2=1, w6=2, w8=2, w12=4, l14=10)), rec(0x56, fixed(16, w2=1, w4=1)))
pieces = group(0x0E, drawing(2, 0, 0, 288, 144), rec(0x53, fixed(16, w2=1, w4=2, w8=1)), text(b"Note"),
               group(0x10, attribute(3, 0xFF)), drawing(8, 0, 0, 144, 144), picture(dib8()),
               rec(0x80, fixed(40, l2=144, l6=144)), drawing(4, 0, 10, 10, 200), rec(0x94, fixed(12)),
               rec(0x97, struct.pack("<HHHii", 14, 0, 1, 100, 100)))

# A text given in two records with a bare LF, and a money value beyond the currency range.
money_fields = group(5, rec(0x10, struct.pack("<H", 2)),
                     group(8, field(0, 2, b"Name"), field(1, 3, b"Budget"),
                           rec(0x71, fixed(18, w12=2, w16=0x11))))
values = group(6, node(0, 1), group(7, child(1, 0, person(value(0, text(b"Line"), text(b"\nTwo")),
                                                        value(1, rec(0x70, struct.pack("<d", 1e16)))))), group(12))
with open("values.ztx", "wb") as out:
    out.write(stream(money_fields, contents, values))

# A bitmap whose pixels run past the bytes of its run.
short = group(6, node(0, 1), group(7, child(1, 0, person(value(1, picture(dib8()[:-4]))))), group(12))
with open("short-bitmap.ztx", "wb") as out:
    out.write(stream(fields, contents, short))

# Field definitions: a 32-bit identifier in group 23, the title field, a money format, a picture
# format without its own size, and formulas that count, read another field, read themselves or
# read no field.
def formula(text_bytes):
    return rec(0x13, struct.pack("<H", 5) + b"\0\0\0" + text_bytes)


long_list = group(0x17, rec(0x11, struct.pack("<I", 40)), rec(0x12, struct.pack("<H", 2)), text(b"Far"))
definitions = group(5, rec(0x10, struct.pack("<H", 8)),
                    group(8, field(1, 2, b"Title"), field(2, 3, b"Budget"), rec(0x71, fixed(18, w12=2, w16=0x11)),
                          field(3, 4, b"Photo"), rec(0x80, fixed(40, l10=144, l14=144, w34=0)),
                          field(4, 3, b"Count"), formula(b"@cnt(all)"),
                          field(5, 3, b"Total"), formula(b"@sum(sub,\1\2)"),
                          field(6, 3, b"Self"), formula(b"@sum(sub,\1\6)"),
                          field(7, 3, b"Level"), formula(b"@lvl(sub)")),
                    long_list)
with open("fields.ztx", "wb") as out:
    out.write(stream(definitions))

# Report definitions kept for the host in group 34: a block in two pieces; a piece past its block's
# size; a block replaced while it was being filled; a size beyond the stream.
def reports(*records):
    return stream(fields, group(3, rec(0x24, struct.pack("<H", 0)), group(0x22, *records)), boss)


def report_size(size):
    return rec(0xA8, struct.pack("<I", size))


for name, records in (("reports.ztx", (report_size(10), rec(0xA7, b"REPORT"), rec(0xA7, b"\0\1\2\3"))),
                      ("reports-overrun.ztx", (report_size(6), rec(0xA7, b"RE"), rec(0xA7, b"PORTS"))),
                      ("reports-restart.ztx", (report_size(10), rec(0xA7, b"OLD"), report_size(3), rec(0xA7, b"NEW"))),
                      ("reports-huge.ztx", (report_size(0xFFFFFFF0), rec(0xA7, b"HUGE")))):
    with open(name, "wb") as out:
        out.write(reports(*records))

with open("chart.ztx", "wb") as out:
    out.write(stream(fields, settings, boss, lines, pieces))
with open("tree.ztx", "wb") as out:
    out.write(stream(fields, contents, tree, drawings))
with open("boss.ztx", "wb") as out:
    out.write(stream(fields, contents, boss))

# Text runs, also a seed of the project-stream fuzz target: a title bold from character 4 with a
# colour run past its end, a title whose only runs are an unknown font and flags past its end, and
# a text frame with a size for the whole text, italic from character 6 and a Greek Courier New
# from character 13.
run_fonts = group(0x0B, rec(0x25, b"\0\0Arial\0"), rec(0x25, b"\1\0Courier New\0"), rec(0x9C, struct.pack("<HH", 1, 161)))
run_titles = group(9, rec(0x26, struct.pack("<H", 0)), text(b"Our Board"),
                   group(0x10, attribute(1, 1, 4), attribute(3, 0xFF, 40)),
                   rec(0x26, struct.pack("<H", 1)), text(b"Footer"), group(0x10, attribute(2, 9, 2), attribute(1, 1, 40)))
run_frame = group(0x0E, drawing(2, 0, 0, 288, 144), rec(0x53, fixed(16, w2=1, w4=2, w8=1)), text(b"plain italic \xe1\xe2"),
                  group(0x10, attribute(9, 10), attribute(1, 2, 6), attribute(2, 1, 13)))
runs = stream(fields, group(3, rec(0x24, struct.pack("<H", 0)), run_fonts, run_titles), boss, run_frame)
for name in ("runs.ztx", "../../fuzz/corpus/ProjectStreamFuzz/earliest-runs"):
    with open(name, "wb") as out:
        out.write(runs)

# A box-content layout with a field above the box, a grid row with widths and a line below it, a
# second grid row, an unknown field and a field below the box; the boss's box names it; and a
# picture drawing whose picture is a JPEG run. Kept as a seed of the project-stream fuzz target.
jpeg = bytes([0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0, 2, 0, 3, 1, 1, 0x11, 0, 0xFF, 0xD9])
jpeg_drawing = group(0x0E, drawing(8, 0, 0, 144, 72), rec(0x85, struct.pack("<HHHHHHhh", 0, len(jpeg), 1, 0, 0, 0, 3, 2) + jpeg),
                     rec(0x80, fixed(40, l2=144, l6=72, w34=1)))
layout_code = bytes([1, 0, 1, 2, 6, 4, 8, 2, 5, 50, 1, 0, 1, 2, 3, 0, 6, 1, 2, 1, 7, 2, 1, 6, 5, 1, 0xFF, 1, 2, 6, 0])
layouts = group(3, group(0x0A, rec(0x23, struct.pack("<Hhhhh", 0, 8, 8, -8, 8) + layout_code)))
boss_in_layout = group(6, node(0, 1), group(7, rec(0x50, struct.pack("<H", 1)), rec(0x51, fixed(36, w32=0, w34=0xFF)),
                                            person(value(0, text(b"Boss")))), group(12))
with open("../../fuzz/corpus/ProjectStreamFuzz/earliest-layouts", "wb") as out:
    out.write(stream(fields, contents, layouts, boss_in_layout, jpeg_drawing))

# A header that promises a preview and carries the password "Kiwi" in its prepared (ANSI) form,
# a drawing whose picture spans two records, then one whose bitmap fits in one record: the
# second is the file's preview. Also a seed of the project-stream and file-information fuzz targets.
split_jpeg = [jpeg[:9], jpeg[9:]]
two_records = rec(0x85, struct.pack("<HHHHHHhh", 0, len(split_jpeg[0]), 2, 0, 0, 0, 3, 2) + split_jpeg[0]) + \
    rec(0x85, struct.pack("<HHHHHHhh", 0, len(split_jpeg[1]), 0, 0, 0, 0, 0, 0) + split_jpeg[1])
previewed = group(0x0E, drawing(8, 0, 0, 144, 72), two_records, drawing(8, 0, 0, 144, 144), picture(dib8()))
protected_head = b"UOCF" + header(0x8000, ascii85(b"Kiwi")) + group(1, fields, contents, boss, previewed)
with open("password-preview.ztx", "wb") as out:
    out.write(protected_head)
for target in ("ProjectStreamFuzz", "FileInfoFuzz"):
    with open("../../fuzz/corpus/%s/earliest-password-preview" % target, "wb") as out:
        out.write(protected_head)
