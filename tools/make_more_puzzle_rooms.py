#!/usr/bin/env python3
"""Builds the sample game's further puzzle rooms off the story's road, each
one picture cut into the pieces its puzzle class moves, the pieces' pick
shapes and the scene file naming them:

  Back_45_MG2   the picture swap: 36 tiles of one picture
  Back_21_MG8   the part insertion twins: nine parts each (loose, carried,
  Back_28_MG14  fitted, place mark and pick shape)
  Back_19_MG7   the clamps and strips: the board, the clamp, strip and pick
                models the puzzle makes its pieces from, the reset button's
                GUI file and the crossing effect

Usage: tools/make_more_puzzle_rooms.py [game folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import (game_folder, GOLD, board_cell, INK, NIGHT_LOW, NIGHT_TOP, PAPER, WALL_PANEL, FLOOR_LOW, Canvas,  # noqa: E402
                      Model, puzzle_room_background, rect_triangles, write_lines)


def write_png(textures, name, canvas, alpha=True):
    with open(os.path.join(textures, name), 'wb') as f:
        f.write(canvas.png(alpha))


def write_scene(game, name, comment, objects, render=None, triangles=None, script='tools/make_more_puzzle_rooms.py'):
    """The scene file: one RenderObject entry per (model, trigger or None),
    its comment naming the script that made it."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- %s (made by %s). -->' % (comment, script),
             '<Level FileRender="%s" FileTriangle="%s">' % (render or name + '.zorm', triangles or name + '_tr.zorm'),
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
    return board_cell(k, SWAP_SIDE, SWAP_CELL, SWAP_CENTRE)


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


# The part insertion twins (Back_21_MG8, Back_28_MG14): nine parts lie
# loose along the bottom, each at its own height (the higher drawn over the
# lower), and fit into a 3 x 3 frame above. The twins differ in the entry
# their puzzle draws through and in the order the parts go in.
TWIN_PART = 80             # a part on the screen
TWIN_TEXELS = 32           # a part in the picture
TWIN_HEIGHTS = (5, 2, 8, 1, 9, 3, 7, 4, 6)
TWIN_COLOURS = ((200, 90, 60, 255), (90, 160, 90, 255), (80, 110, 200, 255), (210, 180, 70, 255),
                (160, 90, 170, 255), (70, 170, 180, 255), (220, 130, 40, 255), (150, 150, 150, 255),
                (120, 80, 50, 255))


def twin_start(i):
    return (-400 + 100 * i, -250)


def twin_place(i):
    row, col = divmod(i, 3)
    return (-110 + 110 * col, 200 - 110 * row)


def twin_parts():
    """Nine parts side by side, each numbered; the last cell is the place
    mark (a gold frame)."""
    c = Canvas(TWIN_TEXELS * 10, TWIN_TEXELS, (0, 0, 0, 0))
    for i, colour in enumerate(TWIN_COLOURS):
        x = i * TWIN_TEXELS
        c.rect(x + 2, 2, x + TWIN_TEXELS - 2, TWIN_TEXELS - 2, colour)
        c.frame(x + 2, 2, x + TWIN_TEXELS - 2, TWIN_TEXELS - 2, INK, 2)
        c.text(str(i + 1), x + 12, 12, 1, PAPER)
    x = 9 * TWIN_TEXELS
    c.frame(x, 0, x + TWIN_TEXELS, TWIN_TEXELS, GOLD, 3)
    return c


def twin_frame():
    """The frame the parts fit into: nine dark wells."""
    c = Canvas(TWIN_TEXELS * 3 + 8, TWIN_TEXELS * 3 + 8, (60, 44, 32, 255))
    c.frame(0, 0, TWIN_TEXELS * 3 + 8, TWIN_TEXELS * 3 + 8, INK, 3)
    for k in range(9):
        row, col = divmod(k, 3)
        x, y = 4 + col * TWIN_TEXELS, 4 + row * TWIN_TEXELS
        c.rect(x + 2, y + 2, x + TWIN_TEXELS - 2, y + TWIN_TEXELS - 2, (24, 18, 14, 255))
    return c


def twin_art(game, textures, models, name, title, tint):
    back = 'twin_' + name[5:].lower() + '_back.png'
    write_png(textures, back, puzzle_room_background(title, tint), False)
    room = Model(name)
    room.material('twin_back_' + name, back, 'MT_TEXTURE')
    room.material('twin_frame', 'twin_frame.png', 'MT_TEXTURE')
    room.material('twin_parts', 'twin_parts.png', 'MT_TEXTURE_ALPHA_SMOOTH')
    room.quad('S_' + name, 0, 0, 0, 1024, 768, 'twin_back_' + name)
    frame = 3 * 110 + 20
    room.quad('S_%s_Frame' % name, 0, 1, 90, frame, frame, 'twin_frame')
    tr = Model(name + '_tr')
    step = 1.0 / 10
    objects = [('S_' + name, None), ('S_%s_Frame' % name, None)]
    mark = (9 * step, 0.0, 1.0, 1.0)
    for i in range(9):
        uv = (i * step, 0.0, (i + 1) * step, 1.0)
        sx, sz = twin_start(i)
        px, pz = twin_place(i)
        y = TWIN_HEIGHTS[i]
        n = i + 1
        room.quad('K_B_%02d' % n, sx, 10 + y, sz, TWIN_PART, TWIN_PART, 'twin_parts', pivot=(sx, 10 + y, sz), uv=uv)
        room.quad('K_C_%02d' % n, px, 30, pz, TWIN_PART, TWIN_PART, 'twin_parts', pivot=(px, 30, pz), uv=uv)
        room.quad('K_F_%02d' % n, px, 20, pz, TWIN_PART, TWIN_PART, 'twin_parts', pivot=(px, 20, pz), uv=uv)
        room.quad('K_Sel_%02d' % n, px, 25, pz, TWIN_PART + 8, TWIN_PART + 8, 'twin_parts', pivot=(px, 25, pz),
                  uv=mark)
        tr.triangles('TK_B_%02d' % n, rect_triangles(sx, sz, TWIN_PART - 4, TWIN_PART - 4, 10 + y))
        objects += [('K_B_%02d' % n, 'TK_B_%02d' % n), ('K_C_%02d' % n, None), ('K_F_%02d' % n, None),
                    ('K_Sel_%02d' % n, None)]
    room.write(models)
    tr.write(models)
    write_scene(game, name, 'Part insertion: the room and its frame, then each part loose with its pick shape, '
                'carried, fitted and its place mark', objects)


def twins_art(game, textures, models):
    write_png(textures, 'twin_parts.png', twin_parts(), True)
    write_png(textures, 'twin_frame.png', twin_frame(), False)
    twin_art(game, textures, models, 'Back_21_MG8', 'THE CLOCK WORKS', (60, 80, 60, 255))
    twin_art(game, textures, models, 'Back_28_MG14', 'THE LOCK WORKS', (90, 60, 40, 255))


# The clamps and strips (Back_19_MG7): the puzzle makes its eleven clamps
# and seventeen strips from one clamp, one strip and one pick model, laid on
# a board of 4 x 4 points 166 apart; the scene itself is only the board.
CLAMP_POINTS = [(-250 + 166 * i, -216 + 166 * j) for i in range(4) for j in range(4)]


def clamp_board():
    c = puzzle_room_background('THE CLAMPS', (70, 50, 70, 255))
    # Below the title, above the panel.
    c.rect(48, 19, 208, 164, (84, 62, 44, 255))
    c.frame(48, 19, 208, 164, INK, 3)
    for x, z in CLAMP_POINTS:
        px, py = (x + 512) // 4, (384 - z) // 4
        c.ellipse(px, py, 4, 4, (24, 18, 14, 255))
    return c


def clamp_picture():
    c = Canvas(32, 32, (0, 0, 0, 0))
    c.ellipse(16, 16, 14, 14, INK)
    c.ellipse(16, 16, 12, 12, (200, 60, 50, 255))
    c.rect(14, 4, 18, 28, (120, 30, 24, 255))
    return c


def strip_picture():
    c = Canvas(8, 8, (220, 200, 150, 255))
    c.rect(0, 0, 1, 8, INK)
    c.rect(7, 0, 8, 8, INK)
    return c


def clamps_art(game, textures, models):
    write_png(textures, 'clamp_board.png', clamp_board(), False)
    write_png(textures, 'clamp_clamp.png', clamp_picture(), True)
    write_png(textures, 'clamp_strip.png', strip_picture(), False)
    room = Model('Back_19_MG7')
    room.material('clamp_board', 'clamp_board.png', 'MT_TEXTURE')
    room.material('clamp_clamp', 'clamp_clamp.png', 'MT_TEXTURE_ALPHA_SMOOTH')
    room.material('clamp_strip', 'clamp_strip.png', 'MT_TEXTURE')
    room.quad('S_Back', 0, 0, 0, 1024, 768, 'clamp_board')
    # A clamp round its own middle; a strip from its first end one unit
    # along z (the puzzle stretches it to the other end).
    room.quad('S_RedPoint_02', 0, 0, 0, 36, 36, 'clamp_clamp', pivot=(0, 0, 0))
    room.quad('A_Poloska', 0, 0, 0.5, 10, 1, 'clamp_strip', pivot=(0, 0, 0))
    room.write(models, 'ZORM')
    tr = Model('Back_19_MG7')
    tr.triangles('T_point_01', rect_triangles(0, 0, 40, 40))
    tr.write(models, 'ZORT')
    write_scene(game, 'Back_19_MG7', 'The clamps and strips: the board, where the puzzle draws its clamps, strips '
                'and reset button', [('S_Back', None)], 'Back_19_MG7.ZORM', 'Back_19_MG7.ZORT')
    write_lines(os.path.join(game, 'Data', 'Level', 'Back_19_MG_07_GUI.xml'), [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!-- The clamp board\'s reset button, top left (made by tools/make_more_puzzle_rooms.py). -->',
        '<GUI>',
        '  <Button Name="ButtonReset" X="24" Y="24" Width="64" Height="56" Fill="0xFF507050" FillOver="0xFF709070"',
        '          Text="Reset" FontHeight="16" Color="0xFFF0E0C0"/>',
        '</GUI>'])
    write_lines(os.path.join(game, 'Data', 'Particles', 'D1KD_B19MG7.xml'), [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!-- Sparks where two strips cross (made by tools/make_more_puzzle_rooms.py). -->',
        '<Effect Time="1">',
        '  <Emiter Type="LanternSpark" X="0" Y="0" Z="0" Width="12" Depth="12" Rate="6" Gravity="0 0 20"/>',
        '</Effect>'])


def main():
    game = game_folder()
    textures = os.path.join(game, 'Data', 'Textures')
    models = os.path.join(game, 'Data', 'Models')
    swap_art(game, textures, models)
    twins_art(game, textures, models)
    clamps_art(game, textures, models)
    return 0


if __name__ == '__main__':
    sys.exit(main())
