#!/usr/bin/env python3
"""Builds two of the sample game's puzzle rooms off the story's road:

  Back_23_MG10  the angel sliders: five angels on their tracks, their
                shadows and eyes, the progress marks and bars, the stone on
                top and the dust an angel raises at a stop
  Back_25_MG12  spot the differences: two pictures 507 apart that differ in
                fifteen places, the rings that mark a find, the progress
                lamps, the arrow, the pick shapes, and the tick and cross
                frames "Gal_krest.ZORM" (32 of each)

Usage: tools/make_angels_differences_rooms.py [game folder]
"""
import functools
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import (game_folder, GOLD, INK, PAPER, Canvas, Model, puzzle_room_background,  # noqa: E402
                      rect_triangles, write_lines)
from make_more_puzzle_rooms import write_png, write_scene as write_scene_of  # noqa: E402

SCRIPT = 'tools/make_angels_differences_rooms.py'


# The scene file as the other puzzle rooms write it, naming this script.
write_scene = functools.partial(write_scene_of, script=SCRIPT)


def screen(x, z):
    """A scene point on a 256 x 192 room picture (a quarter of the screen)."""
    return int((x + 512) / 4), int((384 - z) / 4)


# ---------------------------------------------------------------------------
# The angel sliders (Back_23_MG10). The puzzle keeps each angel's track
# (its stops) and where it starts; the room places the tracks across.
ANGEL_X = (-320, -160, 0, 160, 320)
ANGEL_STOPS = ((309, -87), (207, 31), (236, -155), (277, -156), (61, -85))   # upper, lower
ANGEL_W, ANGEL_H = 70, 100
FIXED_Z = 60
MARK_Z = -250   # above the panel, which covers the screen's last 96 rows
MARK_X = (-320, -160, 0, 160, 320, 440)   # one per angel and the whole puzzle's
BAR_W = 100
STONE_X, STONE_Z = 400, 250


def angels_background():
    c = puzzle_room_background('THE ANGELS', (70, 80, 110, 255))
    # The tracks, from where an angel's foot stops to where its head does.
    for x, (upper, lower) in zip(ANGEL_X, ANGEL_STOPS):
        x0, top = screen(x - 4, upper + ANGEL_H / 2)
        x1, bottom = screen(x + 4, lower - ANGEL_H / 2)
        c.rect(x0, top, x1, bottom, (40, 30, 28, 255))
        c.frame(x0 - 1, top - 1, x1 + 1, bottom + 1, INK, 1)
    # The height they must all stand at.
    _, y = screen(0, FIXED_Z)
    c.rect(8, y, 248, y + 1, GOLD)
    c.text('60', 2, y - 3, 1, GOLD)
    return c


def angel_picture(shadow=None):
    """Five angels side by side, each numbered by its track; with `shadow`,
    their outlines in that one colour."""
    c = Canvas(5 * 28, 40, (0, 0, 0, 0))
    for k in range(5):
        x = k * 28
        c.polygon([(x + 2, 12), (x + 9, 6), (x + 9, 24)], shadow or (220, 220, 235, 255))      # wings
        c.polygon([(x + 26, 12), (x + 19, 6), (x + 19, 24)], shadow or (220, 220, 235, 255))
        c.rect(x + 10, 12, x + 18, 38, shadow or (240, 236, 220, 255))                         # robe
        c.ellipse(x + 14, 8, 4, 4, shadow or (250, 230, 200, 255))                              # head
        if not shadow:
            c.ellipse(x + 14, 2, 5, 1, GOLD)                                                     # halo
            c.text(str(k + 1), x + 12, 26, 1, INK)
    return c


def angels_art(game, textures, models):
    write_png(textures, 'angels_back.png', angels_background(), False)
    write_png(textures, 'angels_angel.png', angel_picture())
    write_png(textures, 'angels_shadow.png', angel_picture(shadow=(0, 0, 0, 110)))
    eye = Canvas(8, 8, (0, 0, 0, 0))
    eye.ellipse(4, 4, 3, 3, (255, 240, 140, 255))
    write_png(textures, 'angels_eye.png', eye)
    mark = Canvas(16, 16, (0, 0, 0, 0))
    mark.polygon([(8, 0), (10, 6), (16, 6), (11, 10), (13, 16), (8, 12), (3, 16), (5, 10), (0, 6), (6, 6)], GOLD)
    write_png(textures, 'angels_mark.png', mark)
    bar = Canvas(32, 8, (50, 36, 30, 255))
    bar.frame(0, 0, 32, 8, INK, 1)
    write_png(textures, 'angels_bar.png', bar, False)
    stone = Canvas(48, 16, (120, 116, 110, 255))
    stone.frame(0, 0, 48, 16, INK, 2)
    stone.text('REST', 12, 5, 1, PAPER)
    write_png(textures, 'angels_stone.png', stone, False)

    room = Model('Back_23_MG10')
    room.material('angels_back', 'angels_back.png', 'MT_TEXTURE')
    for name in ('angels_angel', 'angels_shadow', 'angels_eye', 'angels_mark'):
        room.material(name, name + '.png', 'MT_TEXTURE_ALPHA_SMOOTH')
    room.material('angels_bar', 'angels_bar.png', 'MT_TEXTURE')
    room.material('angels_stone', 'angels_stone.png', 'MT_TEXTURE')
    room.quad('S_Back_23_MG10', 0, 0, 0, 1024, 768, 'angels_back')
    tr = Model('Back_23_MG10_tr')
    objects = [('S_Back_23_MG10', None)]
    step = 1.0 / 5
    for k, x in enumerate(ANGEL_X):
        n = k + 1
        # Each angel, its shadow and pick shape round the angel's middle;
        # the puzzle sets their heights.
        room.quad('S_TenAngela_%02d' % n, x + 8, 5, -8, ANGEL_W, ANGEL_H, 'angels_shadow', pivot=(x, 5, 0),
                  uv=(k * step, 0.0, (k + 1) * step, 1.0))
        room.quad('S_Angel_%02d' % n, x, 10, 0, ANGEL_W, ANGEL_H, 'angels_angel', pivot=(x, 10, 0),
                  uv=(k * step, 0.0, (k + 1) * step, 1.0))
        tr.triangles('TS_Angel_%02d' % n, rect_triangles(x, 0, ANGEL_W, ANGEL_H, 10))
        objects += [('S_Angel_%02d' % n, 'TS_Angel_%02d' % n), ('S_TenAngela_%02d' % n, None)]
    for k, x in enumerate(ANGEL_X):
        # The eyes shine on an angel standing at the height.
        for e, dx in enumerate((-6, 6)):
            name = 'A_Glaz_%02d' % (2 * k + 2 + e)
            room.quad(name, x + dx, 12, FIXED_Z + 34, 8, 8, 'angels_eye', pivot=(x + dx, 12, FIXED_Z + 34))
            objects.append((name, None))
    for i, x in enumerate(MARK_X):
        n = i + 1
        # A star under a cover that shrinks to its left end while the
        # angel (or, last, the whole row) stands at the height.
        room.quad('S_Progress_%02d' % n, x, 0, MARK_Z, 28, 28, 'angels_mark', pivot=(x, 0, MARK_Z))
        left = x - BAR_W / 2
        room.quad('S_AlfaProgressa_%02d' % n, x, 0, MARK_Z, BAR_W, 30, 'angels_bar', pivot=(left, 0, MARK_Z))
        objects += [('S_Progress_%02d' % n, None), ('S_AlfaProgressa_%02d' % n, None)]
    # The stone in the free corner above the fifth track, clear of the title.
    room.quad('S_Kusok_01', STONE_X, 30, STONE_Z, 192, 48, 'angels_stone', pivot=(STONE_X, 30, STONE_Z))
    objects.append(('S_Kusok_01', None))
    room.write(models)
    tr.write(models)
    write_scene(game, 'Back_23_MG10', 'The angel sliders: the room, the five angels with pick shapes and shadows, '
                'their eyes, the progress marks and bars and the stone; the puzzle draws them all through the first '
                'angel', objects)
    write_lines(os.path.join(game, 'Data', 'Particles', 'Back_23_MG10_02.xml'), [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!-- The dust an angel raises at a stop (made by %s). -->' % SCRIPT,
        '<Effect Time="0.25">',
        '  <Emiter Type="TBaseEmiter" Render="MT_PARTICLE" X="0" Y="20" Z="0" Width="40" Depth="0" Rate="120" '
        'Life="0.5" LifeSpread="0.2" Speed="40" SpeedSpread="20" Direction="0 0 1" Spread="80" Gravity="0 0 -40" '
        'Size="6" SizeEnd="12" Color="0xC0A09080" ColorEnd="0x00A09080" Max="40"/>',
        '</Effect>'])


# ---------------------------------------------------------------------------
# Spot the differences (Back_25_MG12): a shelf of curiosities painted twice,
# the right one 507 across; fifteen of its things differ.
GAP = 507
PICTURE_W, PICTURE_H = 450, 360
PICTURE_Z = 60
LEFT_X = -GAP / 2.0
TEXELS = 3   # scene units per picture texel
DIFF_TEXELS = [(15 + 30 * (k % 5), 20 + 40 * (k // 5)) for k in range(15)]
PROGRESS_Z = -190
THING_DROP = 4   # texels a thing stands below its row's line, on its shelf
SHAPES = ('ball', 'box', 'bottle', 'star', 'cup')
COLOURS = ((200, 70, 60, 255), (80, 150, 90, 255), (80, 110, 200, 255), (220, 180, 70, 255), (150, 90, 170, 255))
OTHER = ((60, 160, 200, 255), (220, 130, 40, 255), (200, 200, 200, 255), (120, 80, 50, 255), (90, 200, 120, 255))


def diff_point(k, side):
    """The scene point of difference k on the left (0) or right (1) picture."""
    tx, ty = DIFF_TEXELS[k]
    ty += THING_DROP
    x = LEFT_X + side * GAP - PICTURE_W / 2.0 + tx * TEXELS
    z = PICTURE_Z + PICTURE_H / 2.0 - ty * TEXELS
    return x, z


def curiosity(c, shape, cx, cy, colour):
    if shape == 'ball':
        c.ellipse(cx, cy, 7, 7, colour)
    elif shape == 'box':
        c.rect(cx - 7, cy - 6, cx + 7, cy + 7, colour)
    elif shape == 'bottle':
        c.rect(cx - 4, cy - 2, cx + 4, cy + 8, colour)
        c.rect(cx - 2, cy - 8, cx + 2, cy - 2, colour)
    elif shape == 'star':
        c.polygon([(cx, cy - 8), (cx + 3, cy - 2), (cx + 8, cy - 2), (cx + 4, cy + 2), (cx + 6, cy + 8),
                   (cx, cy + 4), (cx - 6, cy + 8), (cx - 4, cy + 2), (cx - 8, cy - 2), (cx - 3, cy - 2)], colour)
    else:
        c.rect(cx - 6, cy - 4, cx + 6, cy + 6, colour)
        c.rect(cx + 6, cy - 2, cx + 9, cy + 3, colour)


def diff_picture(right):
    """The shelves and their fifteen things; on the right picture each one
    differs: another colour, another thing, or gone."""
    w, h = PICTURE_W // TEXELS, PICTURE_H // TEXELS
    c = Canvas(w, h, (92, 64, 44, 255))
    for row in range(3):
        y = 34 + 40 * row
        c.rect(0, y, w, y + 4, (60, 40, 28, 255))
    c.frame(0, 0, w, h, INK, 2)
    for k, (tx, ty) in enumerate(DIFF_TEXELS):
        shape, colour = SHAPES[k % 5], COLOURS[(k * 2) % 5]
        if right:
            change = k % 3
            if change == 0:
                colour = OTHER[k % 5]
            elif change == 1:
                shape = SHAPES[(k + 2) % 5]
            else:
                continue
        curiosity(c, shape, tx, ty + THING_DROP, colour)
    return c


def frame_pictures():
    tick = Canvas(32, 32, (0, 0, 0, 0))
    for i in range(5):
        tick.polygon([(4, 16 + i), (12, 24 + i), (28, 4 + i), (28, 8 + i), (12, 28 + i), (4, 20 + i)],
                     (60, 220, 80, 255))
    cross = Canvas(32, 32, (0, 0, 0, 0))
    for i in range(-2, 3):
        cross.polygon([(4 + i, 4), (8 + i, 4), (28 + i, 28), (24 + i, 28)], (220, 50, 40, 255))
        cross.polygon([(24 + i, 4), (28 + i, 4), (8 + i, 28), (4 + i, 28)], (220, 50, 40, 255))
    return tick, cross


def differences_art(game, textures, models):
    write_png(textures, 'diff_back.png', puzzle_room_background('FIND THE FIFTEEN', (60, 70, 60, 255)), False)
    write_png(textures, 'diff_left.png', diff_picture(False), False)
    write_png(textures, 'diff_right.png', diff_picture(True), False)
    ring = Canvas(32, 32, (0, 0, 0, 0))
    ring.fill(0, 0, 32, 32, lambda x, y: GOLD if 11 ** 2 <= (x - 15.5) ** 2 + (y - 15.5) ** 2 <= 15 ** 2
              else (0, 0, 0, 0))
    write_png(textures, 'diff_ring.png', ring)
    lamp = Canvas(16, 16, (0, 0, 0, 0))
    lamp.ellipse(8, 8, 7, 7, INK)
    lamp.ellipse(8, 8, 5, 5, (250, 210, 90, 255))
    write_png(textures, 'diff_lamp.png', lamp)
    arrow = Canvas(16, 16, (0, 0, 0, 0))
    arrow.polygon([(0, 0), (12, 5), (7, 7), (5, 12)], PAPER)
    write_png(textures, 'diff_arrow.png', arrow)
    tick, cross = frame_pictures()
    write_png(textures, 'diff_tick.png', tick)
    write_png(textures, 'diff_cross.png', cross)

    room = Model('Back_25_MG12')
    room.material('diff_back', 'diff_back.png', 'MT_TEXTURE')
    room.material('diff_left', 'diff_left.png', 'MT_TEXTURE')
    room.material('diff_right', 'diff_right.png', 'MT_TEXTURE')
    for name in ('diff_ring', 'diff_lamp', 'diff_arrow'):
        room.material(name, name + '.png', 'MT_TEXTURE_ALPHA_SMOOTH')
    room.quad('S_Back_25_MG12', 0, 0, 0, 1024, 768, 'diff_back')
    tr = Model('Back_25_MG12_tr')
    # The pictures are the fields a click is taken on; the left one's entry
    # also keeps the found count, the room's the running value.
    for side, (name, field, material) in enumerate((('S_KartinaL', 'T_poleL', 'diff_left'),
                                                   ('S_KartinaR', 'T_poleR', 'diff_right'))):
        x = LEFT_X + side * GAP
        room.quad(name, x, 1, PICTURE_Z, PICTURE_W, PICTURE_H, material)
        tr.triangles(field, rect_triangles(x, PICTURE_Z, PICTURE_W, PICTURE_H, 1))
    objects = [('S_Back_25_MG12', None), ('S_KartinaL', 'T_poleL'), ('S_KartinaR', 'T_poleR')]
    for k in range(15):
        n = k + 1
        for side, letter in enumerate('LR'):
            x, z = diff_point(k, side)
            room.quad('S_Sel_%s_%02d' % (letter, n), x, 20, z, 64, 64, 'diff_ring', pivot=(x, 20, z))
            tr.triangles('T_%s%02d' % (letter, n), rect_triangles(x, z, 60, 60, 30))
            objects.append(('S_Sel_%s_%02d' % (letter, n), 'T_%s%02d' % (letter, n)))
    for k in range(15):
        n = k + 1
        for side, letter in enumerate('LR'):
            x = LEFT_X + side * GAP - PICTURE_W / 2.0 + 15 + 30 * k
            room.quad('S_Prog%s_%02d' % (letter, n), x, 5, PROGRESS_Z, 24, 24, 'diff_lamp', pivot=(x, 5, PROGRESS_Z))
            objects.append(('S_Prog%s_%02d' % (letter, n), None))
    room.quad('S_Strelochka', 0, 40, 0, 32, 32, 'diff_arrow', pivot=(-12, 40, 12))
    objects.append(('S_Strelochka', None))
    room.write(models)
    tr.write(models)
    write_scene(game, 'Back_25_MG12', 'Spot the differences: the room, the two pictures (the fields), the rings of '
                'the fifteen differences with their pick shapes, the progress lamps and the arrow', objects)

    # The tick and the cross, 32 frames each: drawn in over the first ten,
    # then held.
    frames = Model('Gal_krest')
    frames.material('diff_tick', 'diff_tick.png', 'MT_TEXTURE_ALPHA_SMOOTH')
    frames.material('diff_cross', 'diff_cross.png', 'MT_TEXTURE_ALPHA_SMOOTH')
    for kind, material in (('galka', 'diff_tick'), ('krestik', 'diff_cross')):
        for i in range(1, 33):
            size = 48 * min(1.0, 0.3 + 0.07 * i)
            frames.quad('%s_%02d' % (kind, i), 0, 0, 0, size, size, material, pivot=(0, 0, 0))
    frames.write(models, 'ZORM')


def main():
    game = game_folder()
    textures = os.path.join(game, 'Data', 'Textures')
    models = os.path.join(game, 'Data', 'Models')
    angels_art(game, textures, models)
    differences_art(game, textures, models)
    return 0


if __name__ == '__main__':
    sys.exit(main())
