#!/usr/bin/env python3
"""Builds four more puzzle rooms off the story's road, each with the models,
pick shapes and scene file its puzzle class looks up by name:

  Back_17_MG5   the log pile: eighteen logs of three lengths in a heap in
                the yard, a wood rack on the left (the pile's place) and the
                yard's fixed shapes the logs fall against
  Back_24_MG16  the rower: a figure's shoulders, forearms and hinges, the
                oar and the lake
  Back_22_MG6   the chopping block: the axe, ten rounds of wood (each in two
                halves, with a shadow), the waiting pile, firewood and basket
  Back_26_MG13  the painting: the easel's picture of five parts, the brush
                and its rest, five paint pots, and every part in every paint
                (the chapter's paint actions show one of them); the brush
                room's chapter file is written here too, for its 25 paint
                actions

The scene is the x-z plane of the 1024 x 768 window (x across, z up, the
middle at 0, 0); a model's y is its height (the higher drawn over the lower).

Usage: tools/make_part_four_rooms.py [game folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import (game_folder, GOLD, INK, PAPER, Canvas, Model, puzzle_room_background,  # noqa: E402
                      rect_triangles, write_lines)

SCRIPT = 'tools/make_part_four_rooms.py'


def save_png(folder, name, canvas, alpha=True):
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(canvas.png(alpha))


def scene_file(game, name, comment, entries):
    """The scene file: entries are (model or None, trigger or None)."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- %s (made by %s). -->' % (comment, SCRIPT),
             '<Level FileRender="%s.zorm" FileTriangle="%s_tr.zorm">' % (name, name),
             '  <RenderObject>']
    for model, trigger in entries:
        attributes = ([' NameModel="%s"' % model] if model else []) + \
                     ([' TriangleModel="%s"' % trigger] if trigger else [])
        lines.append('    <Object%s/>' % ''.join(attributes))
    lines += ['  </RenderObject>', '</Level>']
    write_lines(os.path.join(game, 'Data', 'Level', name + '.xml'), lines)


def pivoted_triangles(model, name, corners, pivot):
    """A pick shape that turns about its own point (not its middle)."""
    model.triangles(name, corners)
    model.obj.insert(model.obj.index('o %s' % name) + 1, '#@pivot %g %g %g' % pivot)


def to_back(x, z):
    """A scene point on the 256 x 192 background picture."""
    return int(round((x + 512) / 4.0)), int(round((384 - z) / 4.0))


def back_rect(c, x0, z0, x1, z1, colour):
    (px0, py1), (px1, py0) = to_back(x0, z0), to_back(x1, z1)
    c.rect(px0, py0, px1, py1, colour)


BARK = (110, 72, 40, 255)
BARK_DARK = (70, 44, 24, 255)
WOOD = (214, 170, 110, 255)
WOOD_RING = (170, 120, 70, 255)


# ---------------------------------------------------------------------------
# The log pile (Back_17_MG5). The logs are side views, LOG_HEIGHT tall; the
# rack's shelves and posts lie where the skip's places put the eighteen logs
# (rows in pairs between three shelves, all left of x = -20), the heap lies
# on a pallet in the yard on the right.

LOG_HEIGHT = 64
LOG_LENGTHS = {'Small': 70, 'Medium': 110, 'Big': 150}
LOG_FLOOR = -234.5
PALLET_TOP = -204.5
SHELVES = ((-99, -71), (62, 90), (223, 250.5))
POST_X = ((-492, -474), (-58, -42))

# Obstacles T_01 .. T_22: (x0, z0, x1, z1).
LOG_OBSTACLES = [
    (-520, -300, 520, LOG_FLOOR),            # the yard's ground
    (-540, -300, -500, 420),                 # the left edge
    (487, -300, 540, 420),                   # the right edge
    (-540, 385, -20, 420),                   # the sky over the rack
    (-20, 385, 540, 420),                    # the sky over the yard
] + [(POST_X[0][0], z0, POST_X[1][1], z1) for z0, z1 in SHELVES] + [
    (x0, z0, x1, z1) for x0, x1 in POST_X
    for z0, z1 in ((LOG_FLOOR, SHELVES[0][0]), (SHELVES[0][1], SHELVES[1][0]), (SHELVES[1][1], SHELVES[2][0]),
                   (SHELVES[2][1], 385))
] + [
    (20, LOG_FLOOR, 50, -216.5), (228, LOG_FLOOR, 258, -216.5), (440, LOG_FLOOR, 470, -216.5),  # pallet feet
    (5, -216.5, 245, PALLET_TOP), (245, -216.5, 485, PALLET_TOP),  # its boards
    (-32, LOG_FLOOR, -2, -190),              # a stump between rack and yard
]

# The heap on the pallet, bottom row first: the log sizes from x = 10, ten
# apart.
LOG_HEAP = (('Big', 'Big', 'Medium'), ('Medium', 'Big', 'Small', 'Medium'), ('Small', 'Medium', 'Big', 'Small'),
            ('Big', 'Small', 'Medium', 'Small'), ('Medium', 'Big', 'Small'))


def log_heap():
    """{(size, number): (x, z)} of the eighteen logs at the start."""
    places, counts = {}, {'Small': 0, 'Medium': 0, 'Big': 0}
    for row, sizes in enumerate(LOG_HEAP):
        z = PALLET_TOP + LOG_HEIGHT / 2.0 + row * (LOG_HEIGHT + 0.5) + 0.25
        x = 10
        for size in sizes:
            counts[size] += 1
            places[(size, counts[size])] = (x + LOG_LENGTHS[size] / 2.0, z)
            x += LOG_LENGTHS[size] + 10
    return places


def log_picture():
    """A log from the side: bark with a cut end at either side."""
    c = Canvas(128, 48, (0, 0, 0, 0))
    c.rect(6, 2, 122, 46, BARK)
    for y in (10, 19, 29, 38):
        c.rect(10, y, 118, y + 2, BARK_DARK)
    for x in (8, 120):
        c.ellipse(x, 24, 7, 22, WOOD)
        c.ellipse(x, 24, 3, 10, WOOD_RING)
    return c


def logs_background():
    c = puzzle_room_background('THE LOG PILE', (60, 90, 60, 255))
    c.vgradient(0, 20, 256, 150, (120, 160, 200, 255), (190, 210, 220, 255))  # the sky
    back_rect(c, -520, -300, 520, LOG_FLOOR, (86, 70, 46, 255))               # the ground
    back_rect(c, -492, LOG_FLOOR, -42, 385, (60, 44, 30, 255))                # the rack's back
    for x0, z0, x1, z1 in LOG_OBSTACLES[5:]:
        back_rect(c, x0, z0, x1, z1, (132, 96, 58, 255))
    return c


def logs_art(game, textures, models):
    save_png(textures, 'logs_back.png', logs_background(), False)
    save_png(textures, 'logs_log.png', log_picture())
    room = Model('Back_17_MG5')
    room.material('logs_back', 'logs_back.png', 'MT_TEXTURE')
    room.material('logs_log', 'logs_log.png')
    room.quad('S_Back_17_MG5', 0, 0, 0, 1024, 768, 'logs_back')
    tr = Model('Back_17_MG5_tr')
    # The pick shapes have entries of their own: the chapter hides the logs'
    # entries (the puzzle draws them), and a hidden entry's shape is not
    # picked.
    entries, pick = [('S_Back_17_MG5', None)], []
    heap = log_heap()
    for size in ('Small', 'Medium', 'Big'):
        for n in range(1, 7):
            x, z = heap[(size, n)]
            name = '%s_%02d' % (size, n)
            room.quad('S_' + name, x, 10, z, LOG_LENGTHS[size], LOG_HEIGHT, 'logs_log')
            tr.triangles('TS_' + name, rect_triangles(x, z, LOG_LENGTHS[size], LOG_HEIGHT, 10))
            entries.append(('S_' + name, None))
            pick.append((None, 'TS_' + name))
    entries += pick
    for n, (x0, z0, x1, z1) in enumerate(LOG_OBSTACLES, 1):
        tr.triangles('T_%02d' % n, rect_triangles((x0 + x1) / 2.0, (z0 + z1) / 2.0, x1 - x0, z1 - z0))
        entries.append((None, 'T_%02d' % n))
    room.write(models)
    tr.write(models)
    scene_file(game, 'Back_17_MG5', 'The log pile: the yard, the eighteen logs (the puzzle draws them all through the '
               'first), their pick shapes and the 22 fixed shapes of ground, edges, rack and pallet', entries)


# ---------------------------------------------------------------------------
# The rower (Back_24_MG16): shoulders hinged either side of the body, each
# arm part drawn and picked along its own length from its hinge (the right
# arm's lengths are negative: it reaches the other way at angle 0).

ARM_SHOULDERS = {'Left': (-70, 20), 'Right': (70, 20)}
ARM_LENGTHS = {('Left', 'Plecho'): 47, ('Left', 'Hand'): 53, ('Right', 'Plecho'): -45, ('Right', 'Hand'): -50}
ARM_WIDTH = 18


def arm_picture(hand):
    """An arm part lying along x from its hinge (left) to its end (right)."""
    c = Canvas(64, 16, (0, 0, 0, 0))
    sleeve = (60, 90, 150, 255)
    c.rect(0, 2, 64, 14, sleeve if not hand else (70, 104, 170, 255))
    c.frame(0, 2, 64, 14, INK, 1)
    if hand:
        c.ellipse(56, 8, 8, 7, (230, 190, 150, 255))
    return c


def hinge_picture():
    c = Canvas(16, 16, (0, 0, 0, 0))
    c.ellipse(8, 8, 7, 7, INK)
    c.ellipse(8, 8, 4, 4, GOLD)
    return c


def oar_picture():
    """The oar upright: the grip at the top, the blade at the bottom."""
    c = Canvas(16, 128, (0, 0, 0, 0))
    c.rect(6, 0, 10, 100, (150, 110, 60, 255))
    c.rect(2, 100, 14, 128, (170, 126, 70, 255))
    c.frame(2, 100, 14, 128, INK, 1)
    return c


def rower_background():
    c = puzzle_room_background('THE ROWER', (50, 70, 110, 255))
    c.vgradient(0, 20, 256, 120, (150, 180, 210, 255), (200, 214, 224, 255))
    c.vgradient(0, 120, 256, 192, (60, 100, 140, 255), (30, 60, 100, 255))   # the lake
    c.polygon([to_back(-230, -60), to_back(230, -60), to_back(170, -130), to_back(-170, -130)], (120, 80, 44, 255))
    back_rect(c, -70, -60, 70, 30, (60, 90, 150, 255))                        # the body
    cx, cy = to_back(0, 62)
    c.ellipse(cx, cy, 7, 8, (230, 190, 150, 255))                             # the head
    return c


def rower_art(game, textures, models):
    save_png(textures, 'arms_back.png', rower_background(), False)
    save_png(textures, 'arms_upper.png', arm_picture(False))
    save_png(textures, 'arms_fore.png', arm_picture(True))
    save_png(textures, 'arms_hinge.png', hinge_picture())
    save_png(textures, 'arms_oar.png', oar_picture())
    room = Model('Back_24_MG16')
    room.material('arms_back', 'arms_back.png', 'MT_TEXTURE')
    for m in ('arms_upper', 'arms_fore', 'arms_hinge', 'arms_oar'):
        room.material(m, m + '.png')
    room.quad('S_Back_24_MG16', 0, 0, 0, 1024, 768, 'arms_back')
    tr = Model('Back_24_MG16_tr')
    entries = [('S_Back_24_MG16', None)]
    for side, (sx, sz) in ARM_SHOULDERS.items():
        upper = ARM_LENGTHS[(side, 'Plecho')]
        for part, hinge_x in (('Plecho', sx), ('Hand', sx + upper)):
            length = ARM_LENGTHS[(side, part)]
            mid = hinge_x + length / 2.0
            # The right arm's picture is turned round: its end lies towards -x.
            uv = (0.0, 0.0, 1.0, 1.0) if length > 0 else (1.0, 0.0, 0.0, 1.0)
            picture = 'arms_upper' if part == 'Plecho' else 'arms_fore'
            room.quad('S_%s%s' % (side, part), mid, 20, sz, abs(length), ARM_WIDTH, picture, pivot=(hinge_x, 20, sz),
                      uv=uv)
            pivoted_triangles(tr, 'TM_B24%s%s' % (side, part),
                              rect_triangles(mid, sz, abs(length), ARM_WIDTH + 6, 20), (hinge_x, 20, sz))
            room.quad('S_Sharnir%s%s' % (side, part), hinge_x, 22, sz, 14, 14, 'arms_hinge', pivot=(hinge_x, 22, sz))
            # The pick shape in an entry of its own, as the logs' are.
            entries += [('S_%s%s' % (side, part), None), (None, 'TM_B24%s%s' % (side, part)),
                        ('S_Sharnir%s%s' % (side, part), None)]
    # The oar from the right hand's grip, its blade beyond the left hand.
    room.quad('S_Veslo', 0, 15, -90, 20, 280, 'arms_oar', pivot=(0, 15, 0))
    entries.append(('S_Veslo', None))
    room.write(models)
    tr.write(models)
    scene_file(game, 'Back_24_MG16', 'The rower: the lake and the body, then the arm parts, their pick shapes, '
               'their hinges and the oar; the puzzle draws them all through the first entry', entries)


# ---------------------------------------------------------------------------
# The chopping block (Back_22_MG6): the axe's point is its edge; it lands at
# -20 beside a round (the block's top), on a round's top at 190, through one
# at -10. Each round stands on the block over its x range and is cut at its
# crack.

AXE_RANGES = ((-91, 102, 59), (-94, 107, 26), (-91, 104, -37), (-89, 101, 15), (-83, 95, -28), (-82, 93, 9),
              (-55, 67, 11), (-66, 78, -20), (-47, 60, -5), (-44, 62, 18))
BLOCK_TOP = -20
ROUND_TOP = 190
# The waiting pile, the last to go on top: pile index by place, bottom row
# (four) first.
PILE_PLACES = ((3, 0, 1, 2), (6, 4, 5), (9, 7), (8,))
PILE_ROUND = 44


def half_picture(crack_right):
    """Half a round standing up: bark, the cut's pale wood at the crack."""
    c = Canvas(32, 64, (0, 0, 0, 0))
    c.rect(0, 4, 32, 64, BARK)
    for x in (6, 14, 22):
        c.rect(x, 8, x + 2, 64, BARK_DARK)
    c.rect(0, 0, 32, 8, WOOD)
    crack = 28 if crack_right else 0
    c.rect(crack, 0, crack + 4, 64, (40, 24, 12, 255))
    return c


def round_end_picture():
    c = Canvas(32, 32, (0, 0, 0, 0))
    c.ellipse(16, 16, 15, 15, BARK)
    c.ellipse(16, 16, 12, 12, WOOD)
    c.ellipse(16, 16, 6, 6, WOOD_RING)
    return c


def firewood_picture():
    c = Canvas(48, 12, (0, 0, 0, 0))
    c.rect(2, 1, 46, 11, WOOD)
    c.rect(2, 1, 46, 3, BARK)
    c.frame(2, 1, 46, 11, INK, 1)
    return c


def basket_picture(front):
    c = Canvas(64, 48, (0, 0, 0, 0))
    colour = (170, 130, 70, 255) if front else (120, 86, 44, 255)
    top = 24 if front else 0
    c.rect(0, top, 64, 48, colour)
    for y in range(top + 3, 48, 6):
        c.rect(0, y, 64, y + 2, (96, 66, 34, 255))
    c.frame(0, top, 64, 48, INK, 2)
    return c


def axe_picture():
    """The axe hanging blade down: the edge at the bottom middle."""
    c = Canvas(32, 128, (0, 0, 0, 0))
    c.rect(14, 0, 18, 96, (150, 110, 60, 255))
    c.polygon([(4, 96), (28, 96), (30, 126), (2, 126)], (170, 176, 184, 255))
    c.rect(2, 124, 30, 128, (230, 236, 240, 255))
    return c


def shadow_picture():
    c = Canvas(32, 8, (0, 0, 0, 0))
    c.ellipse(16, 4, 15, 3, (0, 0, 0, 120))
    return c


def block_background():
    c = puzzle_room_background('THE CHOPPING BLOCK', (80, 70, 50, 255))
    back_rect(c, -130, -200, 130, BLOCK_TOP, (120, 80, 44, 255))             # the block
    back_rect(c, -130, BLOCK_TOP - 8, 130, BLOCK_TOP, WOOD)
    return c


def block_art(game, textures, models):
    save_png(textures, 'axe_back.png', block_background(), False)
    for name, canvas in (('axe_half_left.png', half_picture(True)), ('axe_half_right.png', half_picture(False)),
                         ('axe_round.png', round_end_picture()), ('axe_firewood.png', firewood_picture()),
                         ('axe_basket.png', basket_picture(False)), ('axe_basket_front.png', basket_picture(True)),
                         ('axe_axe.png', axe_picture()), ('axe_shadow.png', shadow_picture())):
        save_png(textures, name, canvas)
    room = Model('Back_22_MG6')
    room.material('axe_back', 'axe_back.png', 'MT_TEXTURE')
    for m in ('axe_half_left', 'axe_half_right', 'axe_round', 'axe_firewood', 'axe_basket', 'axe_basket_front',
              'axe_axe', 'axe_shadow'):
        room.material(m, m + '.png')
    room.quad('S_Back_22_MG6', 0, 0, 0, 1024, 768, 'axe_back')
    entries = [('S_Back_22_MG6', None)]
    room.quad('A_Topor', -300, 40, 250 + 75, 48, 150, 'axe_axe', pivot=(-300, 40, 250))
    entries.append(('A_Topor', None))
    height = ROUND_TOP - BLOCK_TOP
    pile = {}
    for row, places in enumerate(PILE_PLACES):
        for k, index in enumerate(places):
            pile[index] = (-400 + (k + row * 0.5) * PILE_ROUND, -180 + row * (PILE_ROUND - 6))
    for i, (x0, x1, crack) in enumerate(AXE_RANGES):
        n = i + 1
        room.quad('S_TenBrevno%d' % n, (x0 + x1) / 2.0, 5, BLOCK_TOP, x1 - x0 + 30, 24, 'axe_shadow')
        room.quad('S_Brevno%d_L' % n, (x0 + crack) / 2.0, 10, BLOCK_TOP + height / 2.0, crack - x0, height,
                  'axe_half_left')
        room.quad('S_Brevno%d_R' % n, (crack + x1) / 2.0, 10, BLOCK_TOP + height / 2.0, x1 - crack, height,
                  'axe_half_right')
        px, pz = pile[i]
        room.quad('S_Poleno%d' % n, px, 8 + 0.1 * i, pz, PILE_ROUND, PILE_ROUND, 'axe_round')
        row, k = divmod(i, 2)
        # The basket fills from the top of its front upwards.
        room.quad('S_Drova%d' % n, 330 + (k - 0.5) * 50, 12, -132 + row * 14, 48, 14, 'axe_firewood')
        entries += [('S_TenBrevno%d' % n, None), ('S_Brevno%d_L' % n, None), ('S_Brevno%d_R' % n, None),
                    ('S_Poleno%d' % n, None), ('S_Drova%d' % n, None)]
    room.quad('S_Korzina', 330, 6, -140, 150, 110, 'axe_basket')
    room.quad('S_MebelKorziny', 330, 14, -167, 150, 56, 'axe_basket_front')
    entries += [('S_Korzina', None), ('S_MebelKorziny', None)]
    room.write(models)
    # The axe drops wherever the click is: the block's shape is the room's
    # only one, and no entry picks by it.
    tr = Model('Back_22_MG6_tr')
    tr.triangles('T_B22Block', rect_triangles(0, -110, 260, 180))
    tr.write(models)
    scene_file(game, 'Back_22_MG6', 'The chopping block: the yard, the axe, each round\'s shadow, halves, place in '
               'the waiting pile and firewood, and the basket; the puzzle draws them all through the first entry',
               entries)


# ---------------------------------------------------------------------------
# The painting (Back_26_MG13): the picture on the easel, five parts, each
# painted by showing its model in the chosen paint.

PAINTS = (('Red', (200, 40, 40, 255)), ('Violet', (130, 60, 170, 255)), ('Yellow', (230, 200, 50, 255)),
          ('Green', (60, 150, 60, 255)), ('Orange', (235, 130, 40, 255)))
# Part word (of the paint actions), trigger, middle and size on the screen.
PARTS = (('Aplle', 'TPK_B26RedKist', (-30, 210), (90, 90)),
         ('Frower', 'TPK_B26VioletKist', (70, 200), (80, 110)),
         ('Clock', 'TPK_B26YellowKist', (160, 230), (80, 80)),
         ('Shtora', 'TPK_B26GreenKist', (-150, 135), (70, 300)),
         ('Boat', 'TPK_B26OrangeKist', (40, 30), (240, 80)))
PICTURE = (-200, -20, 210, 300)      # the canvas on the easel: x0, z0, x1, z1
# The pots by number (violet, green, yellow, orange, red) and the brush rest.
POT_PAINTS = ('Violet', 'Green', 'Yellow', 'Orange', 'Red')
POT_Z = -200
BRUSH_REST = (-380, -200)
BRUSH_TIP_HEIGHT = 100
CELL = 48


def pot_x(number):
    return -160 + 80 * (number - 1)


def part_shape(c, x, y, part, colour):
    """Part `part` drawn in `colour` in the CELL x CELL square at x, y."""
    h = CELL // 2
    if part == 'Aplle':
        c.ellipse(x + h, y + h + 3, 20, 19, INK)
        c.ellipse(x + h, y + h + 3, 18, 17, colour)
        c.rect(x + h - 1, y + 2, x + h + 2, y + 10, INK)
    elif part == 'Frower':
        c.rect(x + h - 1, y + h, x + h + 2, y + CELL, INK)
        for k in range(5):
            a = k * 2 * math.pi / 5
            c.ellipse(x + h + 10 * math.cos(a), y + 18 + 10 * math.sin(a), 8, 8, colour)
        c.ellipse(x + h, y + 18, 5, 5, GOLD)
    elif part == 'Clock':
        c.ellipse(x + h, y + h, 22, 22, INK)
        c.ellipse(x + h, y + h, 19, 19, colour)
        c.rect(x + h - 1, y + 10, x + h + 1, y + h + 1, INK)
        c.rect(x + h, y + h - 1, x + h + 14, y + h + 1, INK)
    elif part == 'Shtora':
        c.rect(x + 4, y, x + CELL - 4, y + CELL, colour)
        for k in range(4):
            c.rect(x + 8 + 10 * k, y, x + 10 + 10 * k, y + CELL, INK)
    else:
        c.polygon([(x, y + 22), (x + CELL, y + 22), (x + CELL - 8, y + 40), (x + 8, y + 40)], colour)
        c.rect(x + h - 1, y + 2, x + h + 1, y + 22, INK)


def parts_picture():
    """Five rows (parts) of six cells: the five paints, then the outline."""
    c = Canvas(CELL * 6, CELL * 5, (0, 0, 0, 0))
    for row, (part, _, _, _) in enumerate(PARTS):
        for col, (_, colour) in enumerate(PAINTS):
            part_shape(c, col * CELL, row * CELL, part, colour)
        part_shape(c, 5 * CELL, row * CELL, part, (250, 246, 236, 255))
    return c


def brush_picture(colour):
    """The brush upright, its bristles' tip at the bottom middle."""
    c = Canvas(16, 64, (0, 0, 0, 0))
    c.rect(6, 0, 10, 40, (150, 100, 50, 255))
    c.rect(5, 40, 11, 46, (190, 190, 200, 255))
    c.polygon([(4, 46), (12, 46), (9, 64), (7, 64)], colour)
    return c


def easel_background():
    c = puzzle_room_background('THE PAINTING', (110, 80, 90, 255))
    x0, z0, x1, z1 = PICTURE
    back_rect(c, x0 - 12, z0 - 12, x1 + 12, z1 + 12, (120, 80, 44, 255))    # the easel's frame
    back_rect(c, x0, z0, x1, z1, PAPER)
    back_rect(c, -40, -150, -20, z0 - 12, (120, 80, 44, 255))               # its leg
    rx, rz = BRUSH_REST
    back_rect(c, rx - 50, rz - 20, rx + 50, rz + 4, (96, 66, 46, 255))      # the rest
    for number, paint in enumerate(POT_PAINTS, 1):
        colour = dict(PAINTS)[paint]
        back_rect(c, pot_x(number) - 26, POT_Z - 30, pot_x(number) + 26, POT_Z + 20, (70, 70, 80, 255))
        back_rect(c, pot_x(number) - 22, POT_Z + 8, pot_x(number) + 22, POT_Z + 20, colour)
    return c


def painting_art(game, textures, models):
    save_png(textures, 'brush_back.png', easel_background(), False)
    save_png(textures, 'brush_parts.png', parts_picture())
    room = Model('Back_26_MG13')
    room.material('brush_back', 'brush_back.png', 'MT_TEXTURE')
    room.material('brush_parts', 'brush_parts.png')
    room.quad('S_Back_26_MG13', 0, 0, 0, 1024, 768, 'brush_back')
    tr = Model('Back_26_MG13_tr')
    entries = [('S_Back_26_MG13', None)]
    step_u, step_v = 1.0 / 6, 1.0 / 5
    for row, (part, trigger, (x, z), (w, h)) in enumerate(PARTS):
        v = (1.0 - (row + 1) * step_v, 1.0 - row * step_v)
        room.quad('S_B26%s' % part, x, 4, z, w, h, 'brush_parts', uv=(5 * step_u, v[0], 6 * step_u, v[1]))
        entries.append(('S_B26%s' % part, trigger))
        tr.triangles(trigger, rect_triangles(x, z, w - 6, h - 6, 4))
        for col, (paint, _) in enumerate(PAINTS):
            room.quad('S_B26%s_%s' % (part, paint), x, 6, z, w, h, 'brush_parts',
                      uv=(col * step_u, v[0], (col + 1) * step_u, v[1]))
            entries.append(('S_B26%s_%s' % (part, paint), None))
    for number in range(1, 6):
        tr.triangles('TPK_B26Kist_%02d' % number, rect_triangles(pot_x(number), POT_Z - 5, 56, 56, 2))
        entries.append((None, 'TPK_B26Kist_%02d' % number))
    rx, rz = BRUSH_REST
    tr.triangles('TSF_B26Kist', rect_triangles(rx, rz, 110, 70, 2))
    entries.append((None, 'TSF_B26Kist'))
    # The brushes, their tips at the rest; the one on the pointer is drawn
    # last, through the red brush's entry.
    brushes = [('SF_B26Kist', 'brush_clean', (236, 226, 196, 255))] + [
        ('S_%sKist' % paint, 'brush_' + paint.lower(), colour) for paint, colour in PAINTS]
    for name, picture, colour in brushes[:1] + brushes[2:] + brushes[1:2]:
        save_png(textures, picture + '.png', brush_picture(colour))
        room.material(picture, picture + '.png')
        room.quad(name, rx, 30, rz + BRUSH_TIP_HEIGHT / 2.0, 26, BRUSH_TIP_HEIGHT, picture, pivot=(rx, 30, rz))
        entries.append((name, None))
    room.write(models)
    tr.write(models)
    scene_file(game, 'Back_26_MG13', 'The painting: the easel with its picture\'s five parts (their pick shapes, and '
               'each part in every paint), the paint pots\' and the brush rest\'s pick shapes, and the brushes; '
               'the brush on the pointer is drawn through the red brush\'s entry', entries)
    painting_chapter(game)


def painting_chapter(game):
    """The brush room's part of the chapter: the paint actions show the part
    in the chosen paint and hide it in the others."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- Included by Episod_1.xml: the painting, a puzzle room off the',
             '     story\'s road (made by %s). The developer\'s command line' % SCRIPT,
             '     opens it with the word "brush" (a_open_back_brush). The chapter',
             '     switches the brush on a moment after it is entered; the picture',
             '     is the one the rower\'s pose comes from, so seeing it lets the',
             '     rower be solved. Painted right, or skipped with the panel\'s skip',
             '     button (the picture shows its own colours), the keeper is in the',
             '     lamp room again. -->',
             '<Episod>',
             '  <Actions>',
             '    <Action Name="a_open_back_brush">',
             '      <Open Type="Level" par1="Back_26_MG13.xml"/>',
             '    </Action>',
             '  </Actions>',
             '  <Back Name="Back_26_MG13.xml">',
             '    <End Value="0"/>',
             '    <Actions>',
             '      <Action Name="a_back_start">',
             '        <Run Type="Sound" par1="I_Info"/>',
             '        <Visible Type="GamePanel" par1="minigame"/>',
             '        <Open Type="Sadanie_simple" par1="find" par2="a_b24_mg16_picture_viewed"/>',
             '        <!-- An unpainted picture. -->']
    for part, _, _, _ in PARTS:
        lines += ['        <Visible Type="Obj" par1="S_B26%s_%s" par_i1="0"/>' % (part, paint) for paint, _ in PAINTS]
    lines += ['        <Run Type="Action" par1="a_enable_mg_26" par2="Back_26_MG13.xml" time="0.1"/>',
              '      </Action>']
    for part, _, _, _ in PARTS:
        for paint, _ in PAINTS:
            lines.append('      <Action Name="a_b26_mg_13_%s_%s">' % (part, paint))
            lines += ['        <Visible Type="Obj" par1="S_B26%s_%s" par_i1="%d"/>' % (part, other, other == paint)
                      for other, _ in PAINTS]
            lines.append('      </Action>')
    lines += ['      <!-- The panel\'s skip: the puzzle clears its picture; the picture',
              '           shows its own colours, and on. -->',
              '      <Action Name="a_skip">']
    for (part, _, _, _), (paint, _) in zip(PARTS, PAINTS):
        lines.append('        <Run Type="Action" par1="a_b26_mg_13_%s_%s" par2="Back_26_MG13.xml"/>' % (part, paint))
    lines += ['        <Run Type="Sound" par1="I_Info"/>',
              '        <Run Type="Action" par1="a_go_lamproom" time="1.5"/>',
              '      </Action>',
              '      <Action Name="a_b26_mg_13_End_Mini_Game">',
              '        <Run Type="Sound" par1="I_Info"/>',
              '        <Run Type="Action" par1="a_go_lamproom" time="1.5"/>',
              '      </Action>',
              '    </Actions>',
              '  </Back>',
              '</Episod>']
    write_lines(os.path.join(game, 'DataLoc', 'Episodes', 'Episod_1_Back_26_MG13.xml'), lines)


def main():
    game = game_folder()
    textures = os.path.join(game, 'Data', 'Textures')
    models = os.path.join(game, 'Data', 'Models')
    logs_art(game, textures, models)
    rower_art(game, textures, models)
    block_art(game, textures, models)
    painting_art(game, textures, models)
    return 0


if __name__ == '__main__':
    sys.exit(main())
