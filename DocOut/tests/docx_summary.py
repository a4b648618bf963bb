#!/usr/bin/env python3
"""Prints what a word processor would read from a .docx: one line per section, heading style,
page background and field setting. Reads the file with python-docx and, for what it does not
offer, with zipfile and ElementTree."""
import sys
import zipfile
import xml.etree.ElementTree as ET

import docx

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def points(length):
    return "none" if length is None else "%g" % round(length.pt, 2)


def main(path):
    document = docx.Document(path)
    for section in document.sections:
        print("section orient=%s width=%s height=%s left=%s right=%s top=%s bottom=%s header=%s footer=%s titlepg=%s" % (
            "landscape" if section.orientation == docx.enum.section.WD_ORIENT.LANDSCAPE else "portrait",
            points(section.page_width), points(section.page_height), points(section.left_margin),
            points(section.right_margin), points(section.top_margin), points(section.bottom_margin),
            points(section.header_distance), points(section.footer_distance), section.different_first_page_header_footer))
    for name in ("Heading 1", "Heading 3", "Heading 4"):
        style = document.styles[name]
        font = style.font
        colour = font.color.rgb if font.color is not None and font.color.type is not None else None
        print("style %s font=%s size=%s bold=%s italic=%s underline=%s colour=%s centred=%s pagebreak=%s" % (
            name, font.name, points(font.size), font.bold, font.italic, font.underline, colour,
            style.paragraph_format.alignment == 1, style.paragraph_format.page_break_before))
    with zipfile.ZipFile(path) as package:
        body = ET.fromstring(package.read("word/document.xml"))
        background = body.find(W + "background")
        print("background %s" % (background.get(W + "color") if background is not None else "none"))
        settings = ET.fromstring(package.read("word/settings.xml"))
        update = settings.find(W + "updateFields")
        print("updateFields %s" % (update.get(W + "val") if update is not None else "none"))


if __name__ == "__main__":
    main(sys.argv[1])
