#!/usr/bin/env python3
"""Prints what a word processor would read from a .docx: one line per section, heading style,
page background and field setting. Reads the file with python-docx and, for what it does not
offer, with zipfile and ElementTree."""
import sys
import zipfile
import xml.etree.ElementTree as ET

import docx

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
V = "{urn:schemas-microsoft-com:vml}"
R = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}"


def points(length):
    return "none" if length is None else "%g" % round(length.pt, 2)


def paragraph_text(paragraph):
    """The paragraph's text, each field as {CODE=shown result}."""
    text, code, result, state = "", "", "", None
    for run in paragraph.iter(W + "r"):
        for item in run:
            if item.tag == W + "fldChar":
                kind = item.get(W + "fldCharType")
                if kind == "begin":
                    code, result, state = "", "", "code"
                elif kind == "separate":
                    state = "result"
                elif kind == "end":
                    text += "{%s=%s}" % (code.strip(), result)
                    state = None
            elif item.tag == W + "instrText":
                code += item.text or ""
            elif item.tag == W + "t":
                if state == "result":
                    result += item.text or ""
                else:
                    text += item.text or ""
    return text


def alignment(paragraph):
    jc = paragraph.find(W + "pPr/" + W + "jc")
    return jc.get(W + "val") if jc is not None else "left"


def print_header_footer(package, name, kind):
    if name not in package.namelist():
        print("%s none" % kind)
        return
    root = ET.fromstring(package.read(name))
    table = root.find(W + "tbl")
    if table is None:
        paragraph = root.find(W + "p")
        print("%s paragraph align=%s text=%s" % (kind, alignment(paragraph), paragraph_text(paragraph)))
        return
    borders = table.find(W + "tblPr/" + W + "tblBorders")
    bordered = [b.tag for b in borders if b.get(W + "val") not in ("nil", "none")] if borders is not None else ["all"]
    print("%s table cells=%d borders=%s" % (kind, len(table.findall(W + "tr/" + W + "tc")), "none" if not bordered else "some"))
    for cell in table.findall(W + "tr/" + W + "tc"):
        width = cell.find(W + "tcPr/" + W + "tcW")
        share = "%d%%" % (int(width.get(W + "w")) // 50) if width is not None and width.get(W + "type") == "pct" else "auto"
        valign = cell.find(W + "tcPr/" + W + "vAlign")
        paragraph = cell.find(W + "p")
        print("%s cell align=%s valign=%s width=%s text=%s" % (
            kind, alignment(paragraph), valign.get(W + "val") if valign is not None else "top", share,
            paragraph_text(paragraph)))


def print_fill(document, background):
    """The page's background shape fill: its attributes, a picture as its part and size."""
    fill = background.find(V + "background/" + V + "fill") if background is not None else None
    if fill is None:
        print("fill none")
        return
    words = []
    for name, value in sorted(fill.attrib.items()):
        if name == R + "id":
            part = document.part.rels[value].target_part
            words.append("picture=%s:%d" % (part.partname, len(part.blob)))
        elif not name.startswith("{"):
            words.append("%s=%s" % (name, value))
    print("fill " + " ".join(sorted(words)))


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
        print_fill(document, background)
        settings = ET.fromstring(package.read("word/settings.xml"))
        update = settings.find(W + "updateFields")
        print("updateFields %s" % (update.get(W + "val") if update is not None else "none"))
        print_header_footer(package, "word/header1.xml", "header")
        print_header_footer(package, "word/footer1.xml", "footer")


if __name__ == "__main__":
    main(sys.argv[1])
