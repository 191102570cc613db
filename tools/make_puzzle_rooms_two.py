#!/usr/bin/env python3
"""The sample game's second set of puzzle rooms: the balance scales
(Back_6_MG18), the piano (Back_13_MG11), the skull paths (Back_20_MG9) and
the coin turntable (Back_19_MG2). Each room gets its scene file, its
pictures and its models; the skull room its point paths, the coin room its
button file and its twelve coin animations.
Usage: tools/make_puzzle_rooms_two.py [game folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import (GOLD, INK, PAPER, Canvas, Model, puzzle_room_background,  # noqa: E402
                      rect_triangles, write_lines)


def model(name):
    m = Model(name)
    m.obj[0] = m.mtl[0] = '# Made by tools/make_puzzle_rooms_two.py'
    return m


def save(textures, name, canvas, alpha=True):
    with open(os.path.join(textures, name), 'wb') as f:
        f.write(canvas.png(alpha))


def scene_xml(level, name, models, triggers, comment):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<!-- %s -->' % comment,
             '<Level FileRender="%s.zorm" FileTriangle="%s_tr.zorm">' % (name, name), '  <RenderObject>']
    lines += ['    <Object NameModel="%s"/>' % m for m in models]
    lines += ['    <Object TriangleModel="%s"/>' % t for t in triggers]
    lines += ['  </RenderObject>', '</Level>']
    write_lines(os.path.join(level, name + '.xml'), lines)


def disc(size, color, rim=None):
    c = Canvas(size, size)
    r = size // 2 - 1
    if rim:
        c.ellipse(size // 2, size // 2, r, r, rim)
        r -= 3
    c.ellipse(size // 2, size // 2, r, r, color)
    return c


def bar(w, h, color, rim=INK):
    c = Canvas(w, h, rim)
    c.rect(2, 2, w - 2, h - 2, color)
    return c


# ---------------------------------------------------------------------------
# The balance scales: a beam on a post, a pan at each end, the weight of 200
# on the left pan and six stones on the table. The stones of 30, 75 and 95
# (200 together) lie where the skip's virtual hand clicks.

SCALES_PIVOT = (0, 150)
SCALES_PAN = 200          # the pans hang this far either side of the pivot
SCALES_PAN_Z = 60
SCALES_STONES = ((10, -330, -200), (20, -240, -200), (30, 184, -200), (55, -150, -200), (75, 249, -200),
                 (95, 378, -210))
STONE = (118, 110, 100, 255)


def scales_background():
    c = puzzle_room_background('BALANCE SCALES', (70, 80, 60, 255))
    c.rect(0, 138, 256, 170, (88, 60, 40, 255))  # the table's top
    c.rect(0, 138, 256, 140, (120, 86, 58, 255))
    c.rect(124, 40, 132, 140, (60, 50, 40, 255))  # the post under the pivot
    c.rect(110, 134, 146, 140, (60, 50, 40, 255))
    return c


def stone_picture(weight, lit):
    c = Canvas(64, 64)
    if lit:
        c.ellipse(32, 32, 31, 31, (255, 230, 140, 170))
    c.ellipse(32, 34, 26, 20, STONE if not lit else (170, 160, 140, 255))
    c.text_centered(str(weight), 32, 30, 1, PAPER)
    return c


PAN_PILE = ((-36, 0), (0, 0), (36, 0), (-18, 24), (18, 24), (0, 44))


def scales_art(game):
    textures, models = os.path.join(game, 'Data', 'Textures'), os.path.join(game, 'Data', 'Models')
    save(textures, 'scales_back.png', scales_background(), False)
    save(textures, 'scales_beam.png', bar(128, 8, GOLD))
    save(textures, 'scales_shadow.png', Canvas(8, 8, (0, 0, 0, 90)))
    # A stone's own shadow is round like the stone.
    stone_shadow = Canvas(32, 32)
    stone_shadow.ellipse(16, 16, 15, 15, (0, 0, 0, 90))
    save(textures, 'scales_stone_shadow.png', stone_shadow)
    pan = Canvas(64, 16)
    pan.ellipse(32, 8, 31, 7, GOLD)
    save(textures, 'scales_pan.png', pan)
    # The pan's chains, drawn over whatever lies on the pan.
    chains = Canvas(64, 64)
    for i in range(56):
        chains.rect(4 + i // 2, 56 - i, 6 + i // 2, 58 - i, INK)
        chains.rect(58 - i // 2, 56 - i, 60 - i // 2, 58 - i, INK)
    save(textures, 'scales_chains.png', chains)
    weight = Canvas(64, 64)
    weight.polygon([(14, 60), (50, 60), (42, 14), (22, 14)], (50, 50, 56, 255))
    weight.ellipse(32, 10, 8, 6, (50, 50, 56, 255))
    weight.text_centered('200', 32, 36, 1, PAPER)
    save(textures, 'scales_weight.png', weight)
    save(textures, 'scales_glow.png', disc(64, (255, 230, 140, 80)))

    room = model('Back_6_MG18')
    for name, picture in (('scales_back', 'scales_back.png'), ('scales_beam', 'scales_beam.png'),
                          ('scales_shadow', 'scales_shadow.png'), ('scales_pan', 'scales_pan.png'),
                          ('scales_chains', 'scales_chains.png'), ('scales_weight', 'scales_weight.png'),
                          ('scales_glow', 'scales_glow.png'), ('scales_stone_shadow', 'scales_stone_shadow.png')):
        room.material(name, picture, 'MT_TEXTURE' if name == 'scales_back' else 'MT_TEXTURE_ALPHA_SMOOTH')
    px, pz = SCALES_PIVOT
    left, right = (px - SCALES_PAN, SCALES_PAN_Z), (px + SCALES_PAN, SCALES_PAN_Z)
    shadow = (-60, -30)
    room.quad('S_Back', 0, 0, 0, 1024, 768, 'scales_back')
    room.quad('A_ten_Planka', px - 20, 1, pz - 20, 2 * SCALES_PAN + 40, 14, 'scales_shadow',
              pivot=(px - 20, 1, pz - 20))
    room.quad('A_Planka', px, 5, pz, 2 * SCALES_PAN + 40, 16, 'scales_beam', pivot=(px, 5, pz))
    for side, (x, z) in (('left', left), ('right', right)):
        room.quad('A_ten_%s_chasha' % side, x + shadow[0], 1, z + shadow[1], 150, 30, 'scales_shadow',
                  pivot=(x + shadow[0], 1, z + shadow[1]))
        room.quad('%s_chasha' % side, x, 4, z, 150, 36, 'scales_pan', pivot=(x, 4, z))
    # The chains hang from the beam's ends down to the pans' rims.
    room.quad('S_Mebel_02', left[0], 8, left[1] + 45, 150, 110, 'scales_chains', pivot=(left[0], 8, left[1]))
    room.quad('S_Mebel_01', right[0], 8, right[1] + 45, 150, 110, 'scales_chains', pivot=(right[0], 8, right[1]))
    room.quad('S_Girya', left[0], 6, left[1] + 40, 70, 70, 'scales_weight', pivot=(left[0], 6, left[1] + 40))
    for i, (x, z) in enumerate((left, right, SCALES_PIVOT)):
        room.quad('A_Miganie_%.2d' % (i + 1), x, 9, z + 20, 140, 140, 'scales_glow')
    tr = model('Back_6_MG18_tr')
    for n, (weight_of, x, z) in enumerate(SCALES_STONES):
        save(textures, 'scales_stone_%d.png' % weight_of, stone_picture(weight_of, False))
        save(textures, 'scales_stone_%d_lit.png' % weight_of, stone_picture(weight_of, True))
        room.material('stone_%d' % weight_of, 'scales_stone_%d.png' % weight_of)
        room.material('stone_%d_lit' % weight_of, 'scales_stone_%d_lit.png' % weight_of)
        room.quad('S_ten_Kamen%d_01' % weight_of, x - 6, 6, z - 10, 56, 40, 'scales_stone_shadow')
        room.quad('S_Kamen%d_01' % weight_of, x, 7, z, 60, 60, 'stone_%d' % weight_of)
        room.quad('sel_Kamen%d_01' % weight_of, x, 7, z, 60, 60, 'stone_%d_lit' % weight_of)
        # Where the stone lies on the right pan: a little pile, three across
        # the pan, two on them and one on top, so that every stone on it
        # shows its weight.
        dx, dz = PAN_PILE[n]
        room.quad('S_Kamen%d_02' % weight_of, right[0] + dx, 7, right[1] + 22 + dz, 4, 4)
        tr.triangles('T_Kamen%d_01' % weight_of, rect_triangles(x, z, 56, 50, 7))
    room.write(models)
    tr.write(models)
    scene_xml(os.path.join(game, 'Data', 'Level'), 'Back_6_MG18',
              ['S_Back', 'A_ten_Planka', 'A_Planka', 'A_ten_left_chasha', 'A_ten_right_chasha', 'left_chasha',
               'right_chasha', 'S_Mebel_02', 'S_Mebel_01', 'S_Girya', 'A_Miganie_01', 'A_Miganie_02',
               'A_Miganie_03'] + [p % w for w, _, _ in SCALES_STONES
                                  for p in ('S_ten_Kamen%d_01', 'S_Kamen%d_01', 'sel_Kamen%d_01', 'S_Kamen%d_02')],
              ['T_Kamen%d_01' % w for w, _, _ in SCALES_STONES],
              'The balance scales: beam, pans, their shadows and chains, the weight of 200 and six stones '
              '(model, glow, shadow, place on the right pan, pick shape). The puzzle draws them all through '
              'the entry of "S_Back".')


# ---------------------------------------------------------------------------
# The piano: eight keys numbered 3 to 10 from the left, each with its up and
# down models and its lit overlay for each; the tune is keys 5, 6, 3, 7, 4.

PIANO_KEY_W = 100
PIANO_KEY_H = 300
PIANO_Z = 0


def piano_key_x(k):
    return (k - 3.5) * (PIANO_KEY_W + 6)


def piano_background():
    c = puzzle_room_background('THE PIANO', (90, 50, 70, 255))
    c.rect(20, 40, 236, 150, (40, 24, 20, 255))  # the case round the keys
    c.frame(20, 40, 236, 150, GOLD, 2)
    return c


def piano_key(number, down, lit):
    c = Canvas(50, 150)
    if lit:
        c.rect(0, 0, 50, 150, (255, 220, 120, 150))
        c.rect(6, 6, 44, 144, (255, 240, 180, 200))
        return c
    top = 8 if down else 0
    c.rect(1, top, 49, 150, INK)
    c.rect(3, top + 2, 47, 148, (200, 196, 184, 255) if down else PAPER)
    c.text_centered(str(number), 25, 120, 1, INK)
    return c


def piano_art(game):
    textures, models = os.path.join(game, 'Data', 'Textures'), os.path.join(game, 'Data', 'Models')
    save(textures, 'piano_back.png', piano_background(), False)
    room = model('Back_13_MG11')
    room.material('piano_back', 'piano_back.png', 'MT_TEXTURE')
    room.quad('S_Back', 0, 0, 0, 1024, 768, 'piano_back')
    tr = model('Back_13_MG11_tr')
    names = []
    for k in range(8):
        n = k + 3
        x = piano_key_x(k)
        for part, down, lit in (('up', False, False), ('down', True, False), ('lit', False, True)):
            save(textures, 'piano_key_%d_%s.png' % (n, part), piano_key(n, down, lit))
            room.material('piano_%d_%s' % (n, part), 'piano_key_%d_%s.png' % (n, part))
        room.quad('A_Klavisha%d_01' % n, x, 2, PIANO_Z, PIANO_KEY_W, PIANO_KEY_H, 'piano_%d_up' % n)
        room.quad('A_Klavisha%d_02' % n, x, 2, PIANO_Z, PIANO_KEY_W, PIANO_KEY_H, 'piano_%d_down' % n)
        room.quad('S_ZasvetKlavisha%d_01' % n, x, 3, PIANO_Z, PIANO_KEY_W, PIANO_KEY_H, 'piano_%d_lit' % n)
        room.quad('S_ZasvetKlavisha%d_02' % n, x, 3, PIANO_Z, PIANO_KEY_W, PIANO_KEY_H, 'piano_%d_lit' % n)
        tr.triangles('T_Klavisha%d_01' % n, rect_triangles(x, PIANO_Z, PIANO_KEY_W - 4, PIANO_KEY_H, 2))
        names += ['A_Klavisha%d_01' % n, 'A_Klavisha%d_02' % n, 'S_ZasvetKlavisha%d_01' % n,
                  'S_ZasvetKlavisha%d_02' % n]
    room.write(models)
    tr.write(models)
    scene_xml(os.path.join(game, 'Data', 'Level'), 'Back_13_MG11', ['S_Back'] + names,
              ['T_Klavisha%d_01' % (k + 3) for k in range(8)],
              'The piano: eight keys numbered 3 to 10, each up and down with its lit overlay for each, and '
              'its pick shape. Once the tune may be played the puzzle draws the keys through the entry of '
              '"S_Back".')


# ---------------------------------------------------------------------------
# The skull paths: four places on a ring, joined by four arcs of it; path n
# runs from place n - 1 on to the next place round (0 -> 3 -> 1 -> 2 -> 0).
# Silver, gold and copper belong on places 0, 1 and 2.

SKULL_CENTRE = (0, 40)
SKULL_PLACES = ((-225, 150), (225, -150), (-225, -150), (225, 150))  # offsets from the centre
SKULL_PATHS = ((0, 3), (1, 2), (2, 0), (3, 1))
SKULLS = (('S_SkullSilver', (200, 204, 214, 255)), ('S_SkullGold', GOLD), ('S_SkullCopper', (190, 110, 70, 255)))


def skull_place(p):
    return SKULL_CENTRE[0] + SKULL_PLACES[p][0], SKULL_CENTRE[1] + SKULL_PLACES[p][1]


def skull_arc(a, b, steps=12):
    """Points along the ring from place a to place b, the short way round."""
    r = math.hypot(*SKULL_PLACES[a])
    start = math.atan2(SKULL_PLACES[a][1], SKULL_PLACES[a][0])
    end = math.atan2(SKULL_PLACES[b][1], SKULL_PLACES[b][0])
    turn = (end - start + math.pi) % (2 * math.pi) - math.pi
    return [(SKULL_CENTRE[0] + r * math.cos(start + turn * i / steps),
             SKULL_CENTRE[1] + r * math.sin(start + turn * i / steps)) for i in range(steps + 1)]


def skull_background():
    c = puzzle_room_background('SKULL PATHS', (60, 70, 60, 255))
    for a, b in SKULL_PATHS:
        for x, z in skull_arc(a, b, 60):
            c.rect(int((x + 512) / 4.0) - 1, int((384 - z) / 4.0) - 1, int((x + 512) / 4.0) + 2,
                   int((384 - z) / 4.0) + 2, (40, 32, 26, 255))
    for p in range(4):
        x, z = skull_place(p)
        cx, cy = int((x + 512) / 4.0), int((384 - z) / 4.0)
        c.ellipse(cx, cy, 16, 16, (44, 36, 30, 255))
        if p < 3:
            c.ellipse(cx, cy, 12, 12, SKULLS[p][1])
            c.ellipse(cx, cy, 9, 9, (44, 36, 30, 255))
    return c


def skull_picture(color):
    c = Canvas(64, 64)
    c.ellipse(32, 28, 24, 22, color)
    c.rect(20, 40, 44, 58, color)
    for x in (22, 42):
        c.ellipse(x, 28, 6, 7, INK)
    for x in range(24, 42, 6):
        c.rect(x, 50, x + 2, 58, INK)
    return c


def skull_art(game):
    textures, models = os.path.join(game, 'Data', 'Textures'), os.path.join(game, 'Data', 'Models')
    save(textures, 'skull_back.png', skull_background(), False)
    room = model('Back_20_MG9')
    room.material('skull_back', 'skull_back.png', 'MT_TEXTURE')
    room.quad('S_Back', 0, 0, 0, 1024, 768, 'skull_back')
    for k, (name, color) in enumerate(SKULLS):
        save(textures, 'skull_%d.png' % (k + 1), skull_picture(color))
        room.material('skull_%d' % (k + 1), 'skull_%d.png' % (k + 1))
        x, z = skull_place(k)
        room.quad(name, x, 5, z, 100, 100, 'skull_%d' % (k + 1))
    tr = model('Back_20_MG9_tr')
    for p in range(4):
        x, z = skull_place(p)
        tr.triangles('T_Skull_%.2d' % (p + 1), rect_triangles(x, z, 110, 110, 5))
    room.write(models)
    tr.write(models)
    lines = ['# Made by tools/make_puzzle_rooms_two.py: the skulls\' four paths, path n from place n - 1.']
    count = 0
    for n, (a, b) in enumerate(SKULL_PATHS):
        points = skull_arc(a, b)
        lines.append('o P_Pyt_%.2d' % (n + 1))
        lines += ['v %g 5 %g' % (round(x, 1), round(z, 1)) for x, z in points]
        lines.append('l ' + ' '.join(str(count + i + 1) for i in range(len(points))))
        count += len(points)
    write_lines(os.path.join(models, 'Back_20_MG9.ZORP'), lines)
    scene_xml(os.path.join(game, 'Data', 'Level'), 'Back_20_MG9', ['S_Back'] + [n for n, _ in SKULLS],
              ['T_Skull_%.2d' % (p + 1) for p in range(4)],
              'The skull paths: the ring, three skulls and the four places\' pick shapes; the paths are in '
              'Back_20_MG9.ZORP. The scene draws everything.')


# ---------------------------------------------------------------------------
# The coin turntable: twelve numbered coins in twelve slots on a circle of
# radius 192 about (0, 53); the table's lip with the two front places is
# drawn over them. Its buttons are in Back_19_MG_06_GUI.xml; each coin spins
# through four pictures of itself turning (a_b19mg6_coin_<n>.xml).

COIN_CENTRE_Z = 53
COIN_RADIUS = 192
COIN_SIZE = 64
COIN_BUTTONS = (('BRotateLeft', 222, 470, 96, 60, 'Turn left'), ('BRotateRight', 706, 470, 96, 60, 'Turn right'),
                ('BChange', 464, 590, 96, 50, 'Exchange'))


def coin_slot(k):
    a = math.pi / 2 - (k + 1) * math.pi / 6
    return COIN_RADIUS * math.cos(a), COIN_CENTRE_Z + COIN_RADIUS * math.sin(a)


def coin_background():
    c = puzzle_room_background('COIN TURNTABLE', (70, 60, 40, 255))
    cx, cy, r = 128, int((384 - COIN_CENTRE_Z) / 4.0), COIN_RADIUS // 4
    c.ellipse(cx, cy, r + 14, r + 14, (70, 46, 30, 255))
    c.ellipse(cx, cy, r - 10, r - 10, (96, 66, 46, 255))
    for k in range(12):
        x, z = coin_slot(k)
        c.ellipse(int((x + 512) / 4.0), int((384 - z) / 4.0), 9, 9, (40, 28, 20, 255))
    return c


def coin_lip():
    """The table's lip, over the coins: the ring's rim and the marks of the
    two front places where coins are exchanged."""
    c = Canvas(256, 256)
    for y in range(256):
        for x in range(256):
            d = math.hypot(x - 127.5, y - 127.5)
            if 118 <= d <= 126:
                c.put(x, y, GOLD)
    return c


def coin_picture(n, width=1.0):
    c = Canvas(64, 64)
    rx = max(2, int(28 * width))
    c.ellipse(32, 32, rx, 28, (150, 110, 40, 255))
    c.ellipse(32, 32, max(1, rx - 4), 24, GOLD)
    if width > 0.6:
        c.text_centered(str(n), 32, 28, 1, INK)
    return c


def coin_art(game):
    data = os.path.join(game, 'Data')
    textures, models = os.path.join(data, 'Textures'), os.path.join(data, 'Models')
    save(textures, 'coin_back.png', coin_background(), False)
    save(textures, 'coin_lip.png', coin_lip())
    room = model('Back_19_MG2')
    room.material('coin_back', 'coin_back.png', 'MT_TEXTURE')
    room.material('coin_lip', 'coin_lip.png')
    room.quad('S_Back_19_MG2', 0, 0, 0, 1024, 768, 'coin_back')
    frames = model('Back_19_MG2_coins')
    widths = (1.0, 0.6, 0.2, 0.6)
    for n in range(1, 13):
        for f, width in enumerate(widths):
            name = 'coin_%d_%d' % (n, f + 1)
            save(textures, name + '.png', coin_picture(n, width))
            frames.material(name, name + '.png')
            frames.quad(name, 0, 6, 0, COIN_SIZE, COIN_SIZE, name, pivot=(0, 6, 0))
        x, z = coin_slot(n - 1)
        room.material('coin_%d_1' % n, 'coin_%d_1.png' % n)
        room.quad('moneta_%.2d' % n, x, 6, z, COIN_SIZE, COIN_SIZE, 'coin_%d_1' % n)
        lines = ['<?xml version="1.0" encoding="UTF-8"?>',
                 '<!-- Coin %d turning (made by tools/make_puzzle_rooms_two.py). -->' % n, '<Animation>',
                 '  <Frames FileName="Data\\Models\\Back_19_MG2_coins.zorm">']
        lines += ['    <Frame ModelName="coin_%d_%d"%s/>' % (n, f + 1, ' FlipX="1"' if f == 3 else '')
                  for f in range(len(widths))]
        lines += ['  </Frames>', '</Animation>']
        write_lines(os.path.join(data, 'Animation', 'a_b19mg6_coin_%d.xml' % n), lines)
    room.quad('S_Mebel', 0, 8, COIN_CENTRE_Z, 2 * COIN_RADIUS + 80, 2 * COIN_RADIUS + 80, 'coin_lip')
    room.write(models)
    frames.write(models)
    # The room has no pick shapes of its own (its buttons are the GUI
    # file's), but a scene names its pick-shape file: the table's outline.
    tr = model('Back_19_MG2_tr')
    tr.triangles('T_Stol', rect_triangles(0, COIN_CENTRE_Z, 2 * COIN_RADIUS, 2 * COIN_RADIUS))
    tr.write(models)
    gui = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!-- The coin turntable\'s buttons: turn left, turn right, exchange the two front coins. -->', '<GUI>']
    gui += ['  <Button Name="%s" X="%d" Y="%d" Width="%d" Height="%d" Fill="0xFF806040" FillOver="0xFFA07850"\n'
            '          Text="%s" FontHeight="16" Color="0xFFF0E0C0"/>' % b for b in COIN_BUTTONS]
    gui += ['</GUI>']
    write_lines(os.path.join(data, 'Level', 'Back_19_MG_06_GUI.xml'), gui)
    scene_xml(os.path.join(data, 'Level'), 'Back_19_MG2',
              ['S_Back_19_MG2'] + ['moneta_%.2d' % n for n in range(1, 13)] + ['S_Mebel'], [],
              'The coin turntable: the room, twelve coins and the table\'s lip. The puzzle draws the coins, '
              'the lip and its buttons through the entry of "moneta_01".')


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'Game')
    scales_art(game)
    piano_art(game)
    skull_art(game)
    coin_art(game)


if __name__ == '__main__':
    main()
