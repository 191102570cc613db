#!/usr/bin/env python3
"""Builds two puzzle rooms off the story's road, their pictures, models,
pick shapes, point paths and scene files:

  Back_30_MG15  the mirror: a broken mirror on the right whose 18 pieces
                lie on the table at the left (each loose, as dirt and edge
                in the glass, with its glass shade and pick shape), the
                frame, the candles, the sparkles' point paths and effect
  Back_55_MG19  the disc rings: a central ring and three small rings with
                nine discs, two lock dials around them, their pick shapes

Usage: tools/make_mirror_rings_rooms.py [game folder]
"""
import math
import functools
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import (game_folder, GOLD, INK, PAPER, Canvas, Model, puzzle_room_background,  # noqa: E402
                      rect_triangles, write_lines)
from make_more_puzzle_rooms import write_png, write_scene as write_scene_of  # noqa: E402

SCRIPT = 'tools/make_mirror_rings_rooms.py'


# The scene file as the other puzzle rooms write it, naming this script.
write_scene = functools.partial(write_scene_of, script=SCRIPT)

# The mirror (Back_30_MG15): the glass is 6 x 3 cells on the right of the
# drop-back line (x -37); the loose pieces lie on the table at the left.
MIRROR_COLS, MIRROR_ROWS = 6, 3
MIRROR_CELL = (70, 90)          # a cell in the glass on the screen
MIRROR_TEXELS = (28, 36)        # a cell in the reflection picture
MIRROR_GLASS = (230, 40)        # the glass's middle
TABLE_CELL = 74                 # a loose piece's spacing on the table
TABLE_PIECE = 60


def mirror_home(k):
    row, col = divmod(k, MIRROR_COLS)
    w, h = MIRROR_CELL
    return (MIRROR_GLASS[0] + (col - (MIRROR_COLS - 1) / 2.0) * w,
            MIRROR_GLASS[1] + ((MIRROR_ROWS - 1) / 2.0 - row) * h)


def mirror_table(k):
    row, col = divmod(k, 6)
    return (-450 + TABLE_CELL * col, 90 - 95 * row)


def mirror_room():
    c = puzzle_room_background('THE BROKEN MIRROR', (60, 70, 90, 255))
    c.rect(0, 60, 120, 150, (84, 62, 44, 255))            # the table
    c.frame(0, 60, 120, 150, INK, 2)
    x0 = (MIRROR_GLASS[0] - MIRROR_COLS * MIRROR_CELL[0] // 2 + 512) // 4
    y0 = (384 - MIRROR_GLASS[1] - MIRROR_ROWS * MIRROR_CELL[1] // 2) // 4
    c.rect(x0, y0, x0 + MIRROR_COLS * MIRROR_CELL[0] // 4, y0 + MIRROR_ROWS * MIRROR_CELL[1] // 4, (24, 26, 34, 255))
    return c


def mirror_picture():
    """The lamp room as the mirror shows it, each cell numbered."""
    w, h = MIRROR_COLS * MIRROR_TEXELS[0], MIRROR_ROWS * MIRROR_TEXELS[1]
    c = Canvas(w, h, (150, 170, 200, 255))
    c.vgradient(0, 0, w, h, (170, 190, 220, 255), (90, 110, 140, 255))
    c.ellipse(40, 30, 16, 22, (250, 220, 140, 255))       # the lamp's glow
    c.rect(36, 50, 44, 90, GOLD)
    c.rect(110, 60, 160, 100, (70, 50, 40, 255))          # the keeper's desk
    for k in range(MIRROR_COLS * MIRROR_ROWS):
        row, col = divmod(k, MIRROR_COLS)
        x, y = col * MIRROR_TEXELS[0], row * MIRROR_TEXELS[1]
        c.frame(x, y, x + MIRROR_TEXELS[0], y + MIRROR_TEXELS[1], (230, 240, 255, 255), 1)
        c.text(str(k + 1), x + 3, y + 3, 1, INK)
    return c


def mirror_frame():
    w, h = MIRROR_COLS * MIRROR_CELL[0] // 4 + 16, MIRROR_ROWS * MIRROR_CELL[1] // 4 + 16
    c = Canvas(w, h, (0, 0, 0, 0))
    c.frame(0, 0, w, h, GOLD, 8)
    c.frame(0, 0, w, h, INK, 1)
    return c


def mirror_edge():
    c = Canvas(16, 16, (0, 0, 0, 0))
    c.frame(0, 0, 16, 16, (230, 240, 255, 220), 1)
    return c


def candles():
    c = Canvas(24, 32, (0, 0, 0, 0))
    for x in (4, 14):
        c.rect(x, 12, x + 6, 32, PAPER)
        c.ellipse(x + 3, 8, 3, 5, (255, 200, 90, 255))
    return c


def mirror_art(game, textures, models):
    write_png(textures, 'mirror_room.png', mirror_room(), False)
    write_png(textures, 'mirror_picture.png', mirror_picture(), False)
    write_png(textures, 'mirror_frame.png', mirror_frame(), True)
    write_png(textures, 'mirror_edge.png', mirror_edge(), True)
    write_png(textures, 'mirror_glass.png', Canvas(8, 8, (200, 220, 255, 60)), True)
    write_png(textures, 'mirror_candles.png', candles(), True)
    room = Model('Back_30_MG15')
    room.material('mirror_room', 'mirror_room.png', 'MT_TEXTURE')
    for name in ('mirror_picture', 'mirror_frame', 'mirror_edge', 'mirror_glass', 'mirror_candles'):
        room.material(name, name + '.png', 'MT_TEXTURE_ALPHA_SMOOTH')
    room.quad('S_Back_Otrajenie', 0, 0, 0, 1024, 768, 'mirror_room')
    room.quad('S_Back_30_MG15', MIRROR_GLASS[0], 5, MIRROR_GLASS[1], MIRROR_COLS * MIRROR_CELL[0] + 64,
              MIRROR_ROWS * MIRROR_CELL[1] + 64, 'mirror_frame')
    room.quad('A_Effect_svechi_01', MIRROR_GLASS[0] + 280, 10, MIRROR_GLASS[1] - 60, 48, 64, 'mirror_candles')
    tr = Model('Back_30_MG15_tr')
    path = Model('Back_30_MG15')
    objects = [('S_Back_Otrajenie', None), ('S_Back_30_MG15', None), ('A_Effect_svechi_01', None)]
    w, h = MIRROR_CELL
    for k in range(MIRROR_COLS * MIRROR_ROWS):
        n = k + 1
        row, col = divmod(k, MIRROR_COLS)
        hx, hz = mirror_home(k)
        tx, tz = mirror_table(k)
        uv = (col / float(MIRROR_COLS), 1.0 - (row + 1) / float(MIRROR_ROWS),
              (col + 1) / float(MIRROR_COLS), 1.0 - row / float(MIRROR_ROWS))
        scale = TABLE_PIECE / float(w)
        room.quad('S_PartMirror_%02d' % n, tx, 20, tz, TABLE_PIECE, h * scale, 'mirror_picture', uv=uv)
        room.quad('S_AlfaMirror_%02d' % n, hx, 40, hz, w, h, 'mirror_glass')
        room.quad('S_KMirror_%02d' % n, hx, 60, hz, w, h, 'mirror_edge')
        room.quad('S_Gryaz_%02d' % n, hx, 50, hz, w, h, 'mirror_picture', uv=uv)
        # The pick shape lies round the loose piece; the puzzle moves it with the piece.
        tr.triangles('TS_PartMirror_%02d' % n, rect_triangles(tx, tz, TABLE_PIECE, h * scale))
        path.points('P_SplineMirror_%02d' % n, [(hx - w / 3.0, 0, hz - h / 3.0), (hx, 0, hz + h / 3.0),
                                                (hx + w / 3.0, 0, hz - h / 3.0)])
        objects += [('S_PartMirror_%02d' % n, 'TS_PartMirror_%02d' % n), ('S_AlfaMirror_%02d' % n, None),
                    ('S_KMirror_%02d' % n, None), ('S_Gryaz_%02d' % n, None)]
    room.write(models)
    tr.write(models)
    path.write(models, 'ZORP')
    write_scene(game, 'Back_30_MG15', 'The broken mirror: the room and its reflection, the frame, the candles and '
                'the 18 pieces (loose with their pick shapes, glass shade, edge and picture); the puzzle draws it '
                'all through the reflection', objects)
    write_lines(os.path.join(game, 'Data', 'Particles', 'Back_30_MG15_spline.xml'), [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!-- The sparkle running along a mirror piece (made by %s). -->' % SCRIPT,
        '<Effect Time="1">',
        '  <Emiter Type="LanternSpark" X="0" Y="0" Z="0" Width="6" Depth="6" Rate="8" Gravity="0 0 10"/>',
        '</Effect>'])


# The disc rings (Back_55_MG19): the central ring round RING_CENTRE carries
# the first disc of each small ring; a small ring's first disc sits on its
# right, the central ring's discs at 90, 210 and 330 degrees, so each small
# ring's centre lies left of its shared disc. The dials ring everything.
RING_CENTRE = (0, 0)
RING_RADIUS = 100
SMALL_RADIUS = 50
DIAL_BANDS = ((266, 300), (228, 262))   # dial 0 outside, dial 1 inside
DISC_NAMES = ('S_SKryg1_04', 'S_SKryg1_03', 'S_SKryg1_02', 'S_SKryg2_04', 'S_SKryg2_02', 'S_SKryg2_03',
              'S_SKryg3_02', 'S_SKryg3_03', 'S_SKryg3_04')
DISC_COLOURS = ((200, 70, 60, 255), (70, 150, 80, 255), (70, 100, 200, 255))


def small_centre(r):
    a = math.radians(90 + 120 * (r - 1))
    return (RING_CENTRE[0] + RING_RADIUS * math.cos(a) - SMALL_RADIUS, RING_CENTRE[1] + RING_RADIUS * math.sin(a))


def disc_place(k):
    r, j = k // 3 + 1, k % 3
    cx, cz = small_centre(r)
    a = 2 * math.pi * j / 3
    return (cx + SMALL_RADIUS * math.cos(a), cz + SMALL_RADIUS * math.sin(a))


def annulus(size, inner, outer, colour, notch=None):
    """A ring picture of size x size texels, radii as fractions of half."""
    c = Canvas(size, size, (0, 0, 0, 0))
    half = size / 2.0
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - half, y + 0.5 - half) / half
            if inner <= d <= outer:
                c.put(x, y, colour)
    if notch:
        c.rect(int(half + inner * half), int(half) - 2, int(half + outer * half), int(half) + 2, notch)
    return c


def disc_picture(k):
    c = Canvas(32, 32, (0, 0, 0, 0))
    c.ellipse(16, 16, 15, 15, INK)
    c.ellipse(16, 16, 13, 13, DISC_COLOURS[k // 3])
    c.rect(15, 3, 17, 12, PAPER)                           # shows how it is turned
    c.text(str(k % 3 + 1), 13, 14, 1, PAPER)
    return c


def annulus_triangles(cx, cz, inner, outer, steps=24):
    out = []
    for i in range(steps):
        a0, a1 = 2 * math.pi * i / steps, 2 * math.pi * (i + 1) / steps
        p = [(cx + r * math.cos(a), 0.0, cz + r * math.sin(a)) for r, a in
             ((inner, a0), (outer, a0), (outer, a1), (inner, a1))]
        out += [p[0], p[1], p[2], p[0], p[2], p[3]]
    return out


def rings_art(game, textures, models):
    write_png(textures, 'rings_room.png', puzzle_room_background('THE DISC RINGS', (60, 50, 80, 255)), False)
    for k in range(9):
        write_png(textures, 'rings_disc_%d.png' % (k + 1), disc_picture(k), True)
    write_png(textures, 'rings_dial_0.png', annulus(128, 0.88, 1.0, (150, 120, 70, 255), GOLD), True)
    write_png(textures, 'rings_dial_1.png', annulus(128, 0.87, 1.0, (120, 96, 60, 255), GOLD), True)
    write_png(textures, 'rings_ring.png', annulus(64, 0.72, 0.95, (170, 160, 150, 255), INK), True)
    room = Model('Back_55_MG19')
    room.material('rings_room', 'rings_room.png', 'MT_TEXTURE')
    for name in ['rings_dial_0', 'rings_dial_1', 'rings_ring'] + ['rings_disc_%d' % (k + 1) for k in range(9)]:
        room.material(name, name + '.png', 'MT_TEXTURE_ALPHA_SMOOTH')
    cx, cz = RING_CENTRE
    room.quad('S_Back', 0, 0, 0, 1024, 768, 'rings_room')
    room.quad('S_Kryg_01', cx, 2, cz, 2 * DIAL_BANDS[0][1], 2 * DIAL_BANDS[0][1], 'rings_dial_0')
    room.quad('S_Kryg_02', cx, 3, cz, 2 * DIAL_BANDS[1][1], 2 * DIAL_BANDS[1][1], 'rings_dial_1')
    room.quad('S_Kryg_03', cx, 4, cz, 2 * RING_RADIUS + 50, 2 * RING_RADIUS + 50, 'rings_ring')
    tr = Model('Back_55_MG19_tr')
    tr.triangles('T_Kryg_01', annulus_triangles(cx, cz, *DIAL_BANDS[0]))
    tr.triangles('T_Kryg_02', annulus_triangles(cx, cz, *DIAL_BANDS[1]))
    tr.triangles('T_Kryg_03', annulus_triangles(cx, cz, RING_RADIUS - 22, RING_RADIUS + 22))
    objects = [('S_Back', None), ('S_Kryg_01', 'T_Kryg_01'), ('S_Kryg_02', 'T_Kryg_02'), ('S_Kryg_03', 'T_Kryg_03')]
    for r in (1, 2, 3):
        sx, sz = small_centre(r)
        room.quad('S_SKryg%d_01' % r, sx, 5, sz, 2 * SMALL_RADIUS + 50, 2 * SMALL_RADIUS + 50, 'rings_ring')
        tr.triangles('T_Small_%02d' % r, annulus_triangles(sx, sz, SMALL_RADIUS - 22, SMALL_RADIUS + 22))
        objects.append(('S_SKryg%d_01' % r, 'T_Small_%02d' % r))
    for k, name in enumerate(DISC_NAMES):
        x, z = disc_place(k)
        room.quad(name, x, 20, z, 40, 40, 'rings_disc_%d' % (k + 1))
        objects.append((name, None))
    room.write(models)
    tr.write(models)
    write_scene(game, 'Back_55_MG19', 'The disc rings: the room, two lock dials, the central ring and three '
                'small rings with their pick shapes, nine discs; the puzzle draws the discs through '
                'S_SKryg3_03', objects)


def main():
    game = game_folder()
    textures = os.path.join(game, 'Data', 'Textures')
    models = os.path.join(game, 'Data', 'Models')
    mirror_art(game, textures, models)
    rings_art(game, textures, models)
    return 0


if __name__ == '__main__':
    sys.exit(main())
