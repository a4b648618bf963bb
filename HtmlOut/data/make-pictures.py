#!/usr/bin/python3
"""Draws the pictures of every published site (toolbar buttons, panel tabs, tree signs, banner strip)
into this folder: python3 make-pictures.py (needs python3-pil)"""
from PIL import Image, ImageDraw

BAR = (58, 84, 128)
LIGHT = (226, 232, 242)
GLYPH = (255, 255, 255)
HOT = (244, 176, 56)


def button(name, draw_glyph):
    for state, back in (("off", BAR), ("on", HOT)):
        image = Image.new("RGB", (28, 28), BAR)
        pen = ImageDraw.Draw(image)
        pen.rounded_rectangle((1, 1, 26, 26), 4, fill=back)
        draw_glyph(pen)
        image.save("%s-%s.jpg" % (name, state), quality=92)


def fit(p):
    p.rectangle((6, 6, 21, 21), outline=GLYPH, width=2)
    p.polygon(((9, 9), (14, 9), (9, 14)), fill=GLYPH)
    p.polygon(((18, 18), (13, 18), (18, 13)), fill=GLYPH)


def lens(p, plus):
    p.ellipse((5, 5, 18, 18), outline=GLYPH, width=2)
    p.line((17, 17, 23, 23), fill=GLYPH, width=3)
    p.line((8, 11, 15, 11), fill=GLYPH, width=2)
    if plus:
        p.line((11, 8, 11, 15), fill=GLYPH, width=2)


def wheel(p):
    p.rounded_rectangle((9, 4, 19, 23), 5, outline=GLYPH, width=2)
    p.line((14, 7, 14, 12), fill=GLYPH, width=2)


def panels(p, shown):
    p.rectangle((5, 6, 22, 21), outline=GLYPH, width=2)
    p.line((16, 6, 16, 21), fill=GLYPH, width=2)
    x = 12 if shown else 19
    p.polygon(((x, 10), (x, 17), (x + (-3 if shown else 3) * 1, 13)), fill=GLYPH)


def printer(p):
    p.rectangle((9, 4, 18, 10), outline=GLYPH, width=2)
    p.rectangle((5, 10, 22, 18), fill=GLYPH)
    p.rectangle((9, 16, 18, 23), fill=BAR, outline=GLYPH, width=2)


def disk(p):
    p.rectangle((5, 5, 22, 22), fill=GLYPH)
    p.rectangle((9, 5, 18, 11), fill=BAR)
    p.rectangle((8, 15, 19, 22), fill=BAR)


def thumbnail(p):
    p.rectangle((4, 6, 23, 21), outline=GLYPH, width=2)
    p.rectangle((13, 13, 21, 19), fill=GLYPH)


button("fit-window", fit)
button("zoom-in", lambda p: lens(p, True))
button("zoom-out", lambda p: lens(p, False))
button("zoom-wheel", wheel)
button("hide-panels", lambda p: panels(p, False))
button("show-panels", lambda p: panels(p, True))
button("print", printer)
button("save", disk)
button("thumbnail", thumbnail)

for name, label in (("sub-charts", "Sub-charts"), ("profile", "Profile"), ("index", "Index")):
    for state, back, ink in (("on", (255, 255, 255), BAR), ("off", (200, 208, 222), (70, 70, 70))):
        image = Image.new("RGB", (84, 23), LIGHT)
        pen = ImageDraw.Draw(image)
        pen.rectangle((0, 2, 83, 22), fill=back, outline=(150, 160, 180))
        pen.text((8, 6), label, fill=ink)
        image.save("%s-%s.jpg" % (name, state), quality=92)

strip = Image.new("RGB", (8, 31))
for y in range(31):
    for x in range(8):
        strip.putpixel((x, y), tuple(int(c * (1 - y / 62.0)) + int(255 * y / 124.0) for c in BAR))
strip.save("background-top.jpg", quality=92)
Image.new("RGB", (2, 28), (150, 170, 200)).save("divider.jpg", quality=92)
Image.new("RGB", (8, 23), LIGHT).save("nav-center2.jpg", quality=92)
logo = Image.new("RGB", (96, 31), BAR)
ImageDraw.Draw(logo).text((6, 9), "Zentara 7", fill=GLYPH)
logo.save("logo-zentara7-4.jpg", quality=92)


def gif(name, size, draw_sign):
    image = Image.new("P", size, 0)
    image.putpalette([255, 255, 255, 58, 84, 128, 150, 150, 150] + [0] * (256 * 3 - 9))
    draw_sign(ImageDraw.Draw(image))
    image.save(name, transparency=0)


def sign(plus):
    def draw(p):
        p.rectangle((3, 3, 12, 12), outline=2)
        p.line((5, 7, 10, 7), fill=1)
        if plus:
            p.line((7, 5, 7, 10), fill=1)
    return draw


gif("c.gif", (16, 16), sign(True))
gif("e.gif", (16, 16), sign(False))
gif("b.gif", (16, 16), lambda p: p.ellipse((6, 6, 9, 9), fill=2))
gif("spacer.gif", (1, 1), lambda p: None)
gif("arrow-grey.gif", (9, 9), lambda p: p.polygon(((2, 1), (7, 4), (2, 8)), fill=2))
