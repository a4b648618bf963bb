#!/usr/bin/env python3
"""Reads a presentation package independently of the publisher and prints one line per text
shape and per link, slide by slide:  <slide>|<text>|<flags>|<link>  where the link is "slide <n>",
the external address, or empty, and flags holds "picture" and "hidden"; each picture's place in
points follows as  picture|<slide>|<left>|<top>|<width>|<height>. Problems with the package (a part that
is no well-formed XML, a part without a content type, a link to a missing slide or part) are
printed as lines starting with "error:"."""
import posixpath
import sys
import xml.etree.ElementTree as E
import zipfile

P = '{http://schemas.openxmlformats.org/presentationml/2006/main}'
A = '{http://schemas.openxmlformats.org/drawingml/2006/main}'
R = '{http://schemas.openxmlformats.org/officeDocument/2006/relationships}'
PR = '{http://schemas.openxmlformats.org/package/2006/relationships}'
CT = '{http://schemas.openxmlformats.org/package/2006/content-types}'

z = zipfile.ZipFile(sys.argv[1])
names = set(z.namelist())
for name in sorted(names):
    if name.endswith('.xml') or name.endswith('.rels'):
        try:
            E.fromstring(z.read(name))
        except E.ParseError as e:
            print('error: %s is not well formed: %s' % (name, e))
types = E.fromstring(z.read('[Content_Types].xml'))
defaults = {d.get('Extension').lower() for d in types.iter(CT + 'Default')}
overrides = {o.get('PartName') for o in types.iter(CT + 'Override')}
for name in sorted(names):
    if name != '[Content_Types].xml' and '/' + name not in overrides and name.rsplit('.', 1)[-1].lower() not in defaults:
        print('error: %s has no content type' % name)


def relationships(part):
    folder, base = posixpath.split(part)
    rels = posixpath.join(folder, '_rels', base + '.rels')
    found = {}
    if rels not in names:
        return found
    for rel in E.fromstring(z.read(rels)).iter(PR + 'Relationship'):
        target = rel.get('Target')
        if rel.get('TargetMode') != 'External':
            target = posixpath.normpath(posixpath.join(folder, target))
            if target not in names:
                print('error: %s names the missing part %s' % (part, target))
        found[rel.get('Id')] = target
    return found


core = E.fromstring(z.read('docProps/core.xml'))
print('title|%s' % core.find('{http://purl.org/dc/elements/1.1/}title').text)
presentation = 'ppt/presentation.xml'
links = relationships(presentation)
root = E.fromstring(z.read(presentation))
slides = [links[s.get(R + 'id')] for s in root.iter(P + 'sldId')]
size = root.find(P + 'sldSz')
print('size|%d|%d' % (int(size.get('cx')) // 12700, int(size.get('cy')) // 12700))
for number, part in enumerate(slides, 1):
    targets = relationships(part)
    layout = [t for t in targets.values() if 'slideLayout' in t]
    print('layout|%d|%s' % (number, layout[0] if layout else ''))
    for shape in E.fromstring(z.read(part)).iter():
        if shape.tag not in (P + 'sp', P + 'pic'):
            continue
        properties = shape.find('.//' + P + 'cNvPr')
        text = '\\n'.join(''.join(t.text or '' for t in p.iter(A + 't')) for p in shape.iter(A + 'p'))
        click = properties.find(A + 'hlinkClick')
        link = ''
        if click is not None:
            target = targets.get(click.get(R + 'id'), '')
            if click.get('action') == 'ppaction://hlinksldjump':
                if target in slides:
                    link = 'slide %d' % (slides.index(target) + 1)
                else:
                    print('error: slide %d links to %s, which is no slide' % (number, target))
            else:
                link = target
        kind = 'picture' if shape.tag == P + 'pic' else ''
        if kind:
            off, ext = shape.find('.//' + A + 'off'), shape.find('.//' + A + 'ext')
            print('picture|%d|%d|%d|%d|%d' % (number, int(off.get('x')) // 12700, int(off.get('y')) // 12700,
                                            int(ext.get('cx')) // 12700, int(ext.get('cy')) // 12700))
        flags = ' '.join(f for f in (kind, 'hidden' if properties.get('hidden') == '1' else '') if f)
        if text or link or kind:
            print('%d|%s|%s|%s' % (number, text, flags, link))
