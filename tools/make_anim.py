#!/usr/bin/env python3
"""Writes the sample game's key-frame animations: the exports (.xaf, root
MaxAnimation) of the library's reading desk (its lid and its drawer) and
flag, and of the title scene's lock and chains over the Extras button; and
the binary companion (.anim) of the desk's drawer, baked by `companion`
from its export the way the game reads companions: a 20-byte header, one
64-byte key per sample, then the vertex flag; little-endian throughout.

    tools/make_anim.py            writes Game/Data/Animation/*.xaf and the companion
"""
import math
import os
import struct
import xml.etree.ElementTree as ET

from make_art import LIBRARY_BANNER, LIBRARY_DESK

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ANIMATION = os.path.join(ROOT, 'Game', 'Data', 'Animation')
RATE = 10
TICKS = 160


def sample(x, y, z, turn=0.0):
    """The twelve numbers of a node at scene (x, y, z), turned by `turn`
    radians about the viewing axis: rows right, direction, up, position,
    with the second and third components in the exporter's order."""
    s, c = math.sin(turn), math.cos(turn)
    rows = [(c, -s, 0.0), (s, c, 0.0), (0.0, 0.0, 1.0), (x, z, y)]
    return ' '.join('%g' % round(v, 5) for row in rows for v in row)


def export(node, samples, controllers=''):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- Made by tools/make_anim.py -->',
             '<MaxAnimation>',
             '  <SceneInfo frameRate="%d" ticksPerFrame="%d"/>' % (RATE, TICKS),
             '  <Node name="%s" parentNode="Scene Root">' % node,
             '    <Samples count="%d">' % len(samples)]
    lines += ['      <S v="%s"/>' % s for s in samples]
    lines += ['    </Samples>']
    if controllers:
        lines += [controllers]
    lines += ['  </Node>', '</MaxAnimation>']
    return '\n'.join(lines) + '\n'


def keys(name, element, pairs, attributes=''):
    inner = ''.join('<%s t="%d" v="%s"/>' % (element, frame * TICKS, value) for frame, value in pairs)
    return '    <Controller name="%s" %s><Keys count="%d">%s</Keys></Controller>' % (
        name, attributes, len(pairs), inner)


def desk_lid():
    # The library's reading desk (its art and place: tools/make_art.py).
    # Its lid lifts 28 units in 1.5 s, its far end a little higher, showing
    # the logbook under it; it dims a little in the lifting and its band
    # scrolls half a texture.
    n = 16
    x, z = LIBRARY_DESK[0], LIBRARY_DESK[1] + 36
    samples = [sample(x, 22, z + 28.0 * i / (n - 1), -0.08 * i / (n - 1)) for i in range(n)]
    tracks = '\n'.join([
        keys('DeskLid01 \\ Visibility', 'Key', [(0, '1'), (n - 1, '0.85')],
             'outOfRangeBefore="constant" outOfRangeAfter="constant"'),
        keys('DeskLid01 \\ Material #1 \\ U Offset', 'Key', [(0, '0'), (n - 1, '0.5')]),
    ])
    return export('DeskLid01', samples, tracks)


def desk_drawer():
    # Pulled out 16 units towards the player in 1 s; the scene holds it out
    # at its last key.
    n = 11
    x, z = LIBRARY_DESK[0], LIBRARY_DESK[1] - 28
    return export('DeskDrawer01', [sample(x, 21, z - 16.0 * i / (n - 1)) for i in range(n)])


def flag():
    # The hall's banner in the library's doorway back (its art and place:
    # tools/make_art.py): it hangs from its rod, which stays; its foot's two
    # corners (model units from the rod's middle) stir together in the
    # draught from the hall, a little up as they swing.
    n = 21
    x, z, w, h = LIBRARY_BANNER
    samples = [sample(x, 22, z) for _ in range(n)]
    tracks = []
    for vertex, corner in ((1, -w // 2), (2, w // 2)):
        swing = [(0, 0, 0), (5, 5, 1), (10, 0, -1), (15, -4, 1), (20, 0, 0)]
        track = [(frame, '%d %d 0' % (corner + dx, -h + dz)) for frame, dx, dz in swing]
        tracks.append(keys('Flag01 \\ Vertex %d' % vertex, 'K', track))
    return export('Flag01', samples, '\n'.join(tracks))


# Where the lock and the chains hang in LHT60_MM (their pivots, at their
# tops): the Extras button's place before it rises with the urn.
LOCK_PIVOT = (0, 81, -335)
CHAINS_PIVOT = (0, 80, -331)


def lock_and_chains():
    """One export, two nodes: the padlock swings on the chains and settles
    in 1.5 s; the chains give a little and bounce back."""
    n = 16
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- Made by tools/make_anim.py -->',
             '<MaxAnimation>',
             '  <SceneInfo frameRate="%d" ticksPerFrame="%d"/>' % (RATE, TICKS)]
    for node, (x, y, z), swing, drop in (('A_zamokExtras', LOCK_PIVOT, 0.35, 6.0),
                                         ('A_cepiExtras', CHAINS_PIVOT, 0.04, 4.0)):
        samples = []
        for i in range(n):
            t = i / float(n - 1)
            decay = 1.0 - t
            turn = swing * decay * math.sin(t * 3.0 * 2.0 * math.pi)
            dz = -drop * decay * abs(math.sin(t * 2.0 * math.pi))
            samples.append(sample(x, y, z + dz, turn))
        lines += ['  <Node name="%s" parentNode="Scene Root">' % node,
                  '    <Samples count="%d">' % n]
        lines += ['      <S v="%s"/>' % v for v in samples]
        lines += ['    </Samples>', '  </Node>']
    lines.append('</MaxAnimation>')
    return '\n'.join(lines) + '\n'


def companion(export_text, node):
    """The companion of an export's node that has samples only."""
    root = ET.fromstring(export_text)
    info = root.find('SceneInfo')
    rate = int(info.get('frameRate', '30'))
    ticks = int(info.get('ticksPerFrame', '160'))
    element = next(e for e in root.findall('Node') if e.get('name') == node)
    if element.find('Controller') is not None:
        raise SystemExit('companion: %s has controllers, which this script does not bake' % node)
    rows = [[float(v) for v in s.get('v').split(' ')] for s in element.find('Samples').findall('S')]
    out = struct.pack('<iiiif', len(rows), rate, ticks, 0, (len(rows) - 1) / float(rate))
    for t in rows:
        out += struct.pack('<3f', t[9], t[11], t[10])   # position
        out += struct.pack('<3f', t[3], t[5], t[4])     # direction
        out += struct.pack('<3f', t[6], t[8], t[7])     # up
        out += struct.pack('<3f', 1.0, 1.0, 1.0)        # scale
        out += struct.pack('<f', 1.0)                   # alpha
        out += struct.pack('<I', 0)                     # vertex frame: a placeholder on disk
        out += struct.pack('<2f', 0.0, 0.0)             # texture offsets
    return out + struct.pack('<i', 0)                   # no vertex animation


def main():
    os.makedirs(ANIMATION, exist_ok=True)
    files = {'DeskLid.xaf': desk_lid(), 'DeskDrawer.xaf': desk_drawer(), 'Flag.xaf': flag(),
             'LHT60_MM_zamok.xaf': lock_and_chains()}
    for name, text in files.items():
        with open(os.path.join(ANIMATION, name), 'w', newline='\n') as f:
            f.write(text)
    with open(os.path.join(ANIMATION, 'DeskDrawer.DeskDrawer01.anim'), 'wb') as f:
        f.write(companion(files['DeskDrawer.xaf'], 'DeskDrawer01'))


if __name__ == '__main__':
    main()
