#!/usr/bin/env python3
"""Builds the sample game's further puzzle rooms off the story's road, each
one picture cut into the pieces its puzzle class moves, the pieces' pick
shapes and the scene file naming them:

  Back_45_MG2   the picture swap: 36 tiles of one picture

Usage: tools/make_more_puzzle_rooms.py [game folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import (GOLD, INK, NIGHT_LOW, NIGHT_TOP, PAPER, WALL_PANEL, FLOOR_LOW, Canvas,  # noqa: E402
                      Model, puzzle_room_background, rect_triangles, write_lines)


def write_png(textures, name, canvas, alpha):
    with open(os.path.join(textures, name), 'wb') as f:
        f.write(canvas.png(alpha))


def write_scene(game, name, comment, objects):
    """The scene file: one RenderObject entry per (model, trigger or None)."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- %s (made by tools/make_more_puzzle_rooms.py). -->' % comment,
             '<Level FileRender="%s.zorm" FileTriangle="%s_tr.zorm">' % (name, name),
             '  <RenderObject>']
    for model, trigger in objects:
        if trigger:
            lines.append('    <Object NameModel="%s" TriangleModel="%s"/>' % (model, trigger))
        else:
            lines.append('    <Object NameModel="%s"/>' % model)
    lines += ['  </RenderObject>', '</Level>']
    write_lines(os.path.join(game, 'Data', 'Level', '%s.xml' % name), lines)


# The picture swap (Back_45_MG2): a 6 x 6 board; every tile at its home,
# the class swaps its 18 pairs when the room is entered.
SWAP_SIDE = 6
SWAP_CELL = 84             # a tile on the screen
SWAP_TEXELS = 40           # a tile in the picture
SWAP_CENTRE = (0, 40)      # the board's middle, clear of the raised panel


def swap_cell(k):
    row, col = divmod(k, SWAP_SIDE)
    half = (SWAP_SIDE - 1) / 2.0
    return (SWAP_CENTRE[0] + (col - half) * SWAP_CELL, SWAP_CENTRE[1] + (half - row) * SWAP_CELL)


def swap_picture():
    """The lamp room's window at night: moon, stars, a tower and the sill;
    each tile carries its number so that a swapped tile is readable."""
    size = SWAP_SIDE * SWAP_TEXELS
    c = Canvas(size, size, NIGHT_TOP)
    c.vgradient(0, 0, size, size * 3 // 4, NIGHT_TOP, NIGHT_LOW)
    c.vgradient(0, size * 3 // 4, size, size, WALL_PANEL, FLOOR_LOW)
    c.ellipse(60, 58, 30, 30, (236, 232, 200, 255))
    c.ellipse(72, 50, 26, 26, NIGHT_TOP)
    for x, y in ((20, 20), (110, 30), (150, 12), (200, 40), (226, 90), (130, 96), (30, 120)):
        c.rect(x, y, x + 3, y + 3, PAPER)
    c.rect(150, 80, 200, 180, (40, 34, 50, 255))       # the tower
    c.rect(140, 70, 210, 82, (60, 50, 70, 255))
    for y in (100, 130):
        c.rect(168, y, 182, y + 14, GOLD)
    c.rect(0, 176, size, 186, GOLD)                    # the sill
    c.text_centered('LAMP ROOM', size // 2, 200, 3, GOLD)
    for k in range(SWAP_SIDE * SWAP_SIDE):
        row, col = divmod(k, SWAP_SIDE)
        x, y = col * SWAP_TEXELS, row * SWAP_TEXELS
        c.frame(x, y, x + SWAP_TEXELS, y + SWAP_TEXELS, INK, 1)
        label = str(k + 1)
        c.rect(x + 2, y + 2, x + 4 + 6 * len(label), y + 11, (20, 14, 12, 200))
        c.text(label, x + 3, y + 3, 1, PAPER)
    return c


def swap_art(game, textures, models):
    write_png(textures, 'swap_back.png', puzzle_room_background('THE WINDOW PICTURE', (40, 50, 90, 255)), False)
    write_png(textures, 'swap_picture.png', swap_picture(), False)
    room = Model('Back_45_MG2')
    room.material('swap_back', 'swap_back.png', 'MT_TEXTURE')
    room.material('swap_picture', 'swap_picture.png', 'MT_TEXTURE_ALPHA_SMOOTH')
    room.quad('S_Back_45_MG2', 0, 0, 0, 1024, 768, 'swap_back')
    tr = Model('Back_45_MG2_tr')
    step = 1.0 / SWAP_SIDE
    objects = [('S_Back_45_MG2', None)]
    for k in range(SWAP_SIDE * SWAP_SIDE):
        row, col = divmod(k, SWAP_SIDE)
        x, z = swap_cell(k)
        uv = (col * step, 1.0 - (row + 1) * step, (col + 1) * step, 1.0 - row * step)
        room.quad('S_Pazl_%02d' % (k + 1), x, 20, z, SWAP_CELL, SWAP_CELL, 'swap_picture', pivot=(x, 20, z), uv=uv)
        tr.triangles('T_Pazl%d' % (k + 1), rect_triangles(x, z, SWAP_CELL - 4, SWAP_CELL - 4, 20))
        objects.append(('S_Pazl_%02d' % (k + 1), 'T_Pazl%d' % (k + 1)))
    room.write(models)
    tr.write(models)
    write_scene(game, 'Back_45_MG2', 'The picture swap: the room, then the 36 tiles with their pick shapes; the '
                'puzzle draws every tile through the last one', objects)


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.dirname(
        os.path.abspath(__file__))), 'Game')
    textures = os.path.join(game, 'Data', 'Textures')
    models = os.path.join(game, 'Data', 'Models')
    swap_art(game, textures, models)
    return 0


if __name__ == '__main__':
    sys.exit(main())
