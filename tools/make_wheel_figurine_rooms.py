#!/usr/bin/env python3
"""Builds two puzzle rooms off the story's road:

  Back_48_MG3   the symbol wheel: eight symbols, four on a wheel (an
                ellipse) and four inside it, an exchange zone over the two
                places of each column, and the left and right buttons that
                turn the wheel, each up and pushed
  Back_51_MG4   the figurine swap: twelve figurines on their own places,
                each with its highlight and pick shape

Usage: tools/make_wheel_figurine_rooms.py [game folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import (game_folder, GOLD, INK, PAPER, Canvas, Model, puzzle_room_background,  # noqa: E402
                      rect_triangles, write_lines)
from make_more_puzzle_rooms import write_png  # noqa: E402

SCRIPT = 'tools/make_wheel_figurine_rooms.py'


def scene_xml(game, name, comment, objects):
    """The scene file: one entry per (model, trigger), either may be None."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<!-- %s (made by %s). -->' % (comment, SCRIPT),
             '<Level FileRender="%s.zorm" FileTriangle="%s_tr.zorm">' % (name, name), '  <RenderObject>']
    for model, trigger in objects:
        attributes = ''
        if model:
            attributes += ' NameModel="%s"' % model
        if trigger:
            attributes += ' TriangleModel="%s"' % trigger
        lines.append('    <Object%s/>' % attributes)
    lines += ['  </RenderObject>', '</Level>']
    write_lines(os.path.join(game, 'Data', 'Level', name + '.xml'), lines)


def room_models(textures, name, prefix, picture):
    """The room's model with its full-screen picture (written as
    <prefix>_back.png) and its pick-shape model, both still empty."""
    write_png(textures, prefix + '_back.png', picture, False)
    room = Model(name)
    room.obj[0] = room.mtl[0] = '# Made by ' + SCRIPT
    room.material(prefix + '_back', prefix + '_back.png', 'MT_TEXTURE')
    room.quad('S_' + name, 0, 0, 0, 1024, 768, prefix + '_back')
    tr = Model(name + '_tr')
    tr.obj[0] = '# Made by ' + SCRIPT
    return room, tr


def to_pixel(x, z):
    """A scene point on a 256 x 192 room picture."""
    return (x + 512) // 4, (384 - z) // 4


# The symbol wheel (Back_48_MG3). The wheel's places are where its quarter
# turns end: (330 cos a, 72 - 188 sin a) a quarter turn past each slot
# (70 for slot 3); the inner places sit half way to the middle.
WHEEL = [(0, -116), (-330, 72), (0, 260), (330, 70)]
INNER = [(0, -30), (-170, 72), (0, 170), (170, 72)]
SYMBOL = 70
BUTTONS = {'L': (-400, -200), 'R': (400, -200)}
BUTTON = (110, 70)
SYMBOL_COLOURS = [(220, 80, 60, 255), (80, 160, 220, 255), (230, 200, 70, 255), (110, 190, 100, 255),
                  (200, 120, 200, 255), (240, 150, 60, 255), (90, 210, 200, 255), (200, 200, 210, 255)]


def wheel_background():
    c = puzzle_room_background('THE SYMBOL WHEEL', (60, 60, 100, 255))
    cx, cy = to_pixel(0, 72)
    c.ellipse(cx, cy, 330 // 4 + 12, 188 // 4 + 12, (70, 52, 40, 255))
    c.ellipse(cx, cy, 330 // 4 - 12, 188 // 4 - 12, (44, 32, 26, 255))
    for (wx, wz), (ix, iz) in zip(WHEEL, INNER):
        # Each column's two places, joined by a gold groove.
        (ax, ay), (bx, by) = to_pixel(wx, wz), to_pixel(ix, iz)
        c.rect(min(ax, bx) - 1, min(ay, by) - 1, max(ax, bx) + 2, max(ay, by) + 2, GOLD)
        for px, py in ((ax, ay), (bx, by)):
            c.ellipse(px, py, 11, 11, (30, 22, 18, 255))
    return c


def symbols_picture():
    """The eight symbols side by side: a coloured disc with a sign (three
    to six points) and its number."""
    c = Canvas(32 * 8, 32, (0, 0, 0, 0))
    for k in range(8):
        ox = 32 * k
        c.ellipse(ox + 16, 16, 15, 15, INK)
        c.ellipse(ox + 16, 16, 13, 13, SYMBOL_COLOURS[k])
        points = 3 + k % 4
        sign = [(ox + 16 + 9 * math.cos(2 * math.pi * i / points - math.pi / 2),
                 16 + 9 * math.sin(2 * math.pi * i / points - math.pi / 2)) for i in range(points)]
        c.polygon(sign, PAPER if k < 4 else INK)
        c.text(str(k + 1), ox + 14, 13, 1, INK if k < 4 else PAPER)
    return c


def button_picture(side, pushed):
    w, h = 44, 28
    c = Canvas(w, h, (0, 0, 0, 0))
    face = (150, 110, 60, 255) if not pushed else (100, 72, 40, 255)
    c.rect(1, 1, w - 1, h - 1, face)
    c.frame(0, 0, w, h, INK, 2)
    tip, back = (8, w - 10) if side == 'L' else (w - 8, 10)
    c.polygon([(tip, h // 2), (back, 5), (back, h - 5)], PAPER if not pushed else GOLD)
    return c


def wheel_art(game, textures, models):
    room, tr = room_models(textures, 'Back_48_MG3', 'wheel', wheel_background())
    write_png(textures, 'wheel_symbols.png', symbols_picture(), True)
    room.material('wheel_symbols', 'wheel_symbols.png', 'MT_TEXTURE_ALPHA_SMOOTH')
    objects = [('S_Back_48_MG3', None)]
    step = 1.0 / 8
    for k in range(8):
        x, z = (WHEEL if k < 4 else INNER)[k % 4]
        name = 'S_Simvol%d_0%d' % (k + 1, k + 1)
        # On the scene's plane, as the wheel's turns carry them.
        room.quad(name, x, 0, z, SYMBOL, SYMBOL, 'wheel_symbols', pivot=(x, 0, z), uv=(k * step, 0.0, (k + 1) * step, 1.0))
        objects.append((name, None))
    for i, ((wx, wz), (ix, iz)) in enumerate(zip(WHEEL, INNER)):
        # The exchange zone covers both places of its column.
        w = abs(wx - ix) + SYMBOL
        h = abs(wz - iz) + SYMBOL
        tr.triangles('T_Change%d' % (i + 1), rect_triangles((wx + ix) / 2.0, (wz + iz) / 2.0, w, h))
        objects.append((None, 'T_Change%d' % (i + 1)))
    for side in ('L', 'R'):
        x, z = BUTTONS[side]
        for pushed in (False, True):
            picture = 'wheel_button_%s%s.png' % (side.lower(), '_pushed' if pushed else '')
            write_png(textures, picture, button_picture(side, pushed), True)
            material = picture[:-4]
            room.material(material, picture, 'MT_TEXTURE_ALPHA_SMOOTH')
            name = 'S_KnopkaPush' + side if pushed else 'S_Knopka' + side
            room.quad(name, x, 0, z, BUTTON[0], BUTTON[1], material, pivot=(x, 0, z))
        tr.triangles('T_Knopka' + side, rect_triangles(x, z, BUTTON[0], BUTTON[1]))
        objects += [('S_Knopka' + side, 'T_Knopka' + side), ('S_KnopkaPush' + side, None)]
    room.write(models)
    tr.write(models)
    scene_xml(game, 'Back_48_MG3', 'The symbol wheel: the room, the eight symbols on their solved places, the four '
              'exchange zones and the two buttons; the puzzle draws both buttons through S_KnopkaR', objects)


# The figurine swap (Back_51_MG4): twelve figurines in three rows of four,
# each standing on its own place; the puzzle scrambles them on entering.
FIGURINE = (90, 110)
FIGURINE_Y = 10
FIGURINE_COLOURS = [(200, 90, 60, 255), (90, 160, 90, 255), (80, 110, 200, 255), (210, 180, 70, 255),
                    (160, 90, 170, 255), (70, 170, 180, 255), (220, 130, 40, 255), (150, 150, 150, 255),
                    (120, 80, 50, 255), (230, 110, 140, 255), (100, 200, 120, 255), (180, 180, 240, 255)]


def figurine_place(k):
    row, col = divmod(k, 4)
    return -330 + 220 * col, 200 - 150 * row


def figurine_background():
    c = puzzle_room_background('THE FIGURINES', (80, 60, 50, 255))
    for k in range(12):
        x, z = figurine_place(k)
        px, py = to_pixel(x, z - FIGURINE[1] // 2)
        c.rect(px - 14, py - 2, px + 14, py + 3, (70, 52, 40, 255))   # the plinth
        # The place's number beside the plinth, where no highlight covers it.
        c.text(str(k + 1), px - 22 - 3 * len(str(k + 1)), py - 6, 1, GOLD)
    return c


def figurines_picture():
    """Twelve figurines side by side (a head on a robed body, numbered),
    and a soft glow for the highlights in the last cell."""
    w, h = 24, 30
    c = Canvas(w * 13, h, (0, 0, 0, 0))
    for k, colour in enumerate(FIGURINE_COLOURS):
        x = k * w
        c.polygon([(x + 12, 8), (x + 21, h - 1), (x + 3, h - 1)], colour)
        c.ellipse(x + 12, 7, 5, 5, colour)
        c.ellipse(x + 12, 7, 2, 2, INK)
        c.text(str(k + 1), x + 12 - 3 * len(str(k + 1)), 18, 1, PAPER)
    x = 12 * w
    c.ellipse(x + 12, 15, 11, 14, (255, 230, 140, 140))
    c.ellipse(x + 12, 15, 8, 11, (255, 240, 180, 200))
    return c


def figurine_art(game, textures, models):
    room, tr = room_models(textures, 'Back_51_MG4', 'figurine', figurine_background())
    write_png(textures, 'figurine_figures.png', figurines_picture(), True)
    room.material('figurine_figures', 'figurine_figures.png', 'MT_TEXTURE_ALPHA_SMOOTH')
    room.material('figurine_glow', 'figurine_figures.png', 'MT_TEXTURE_ALPHA_SMOOTH_OVERLAY')
    step = 1.0 / 13
    glow = (12 * step, 0.0, 1.0, 1.0)
    highlights, figurines = [], []
    for k in range(12):
        x, z = figurine_place(k)
        n = k + 1
        # Figurine, highlight and pick shape share one middle: the puzzle
        # moves the three together and reads a figurine's place from its
        # pick shape. The highlight comes first, so it is drawn behind.
        room.quad('A_podsvetka_%02d' % n, x, FIGURINE_Y, z, FIGURINE[0] + 40, FIGURINE[1] + 40, 'figurine_glow',
                  pivot=(x, FIGURINE_Y, z), uv=glow)
        room.quad('S_figurka_%02d' % n, x, FIGURINE_Y, z, FIGURINE[0], FIGURINE[1], 'figurine_figures',
                  pivot=(x, FIGURINE_Y, z), uv=(k * step, 0.0, (k + 1) * step, 1.0))
        tr.triangles('Figurka%d_T' % n, rect_triangles(x, z, FIGURINE[0], FIGURINE[1], FIGURINE_Y))
        highlights.append(('A_podsvetka_%02d' % n, None))
        figurines.append(('S_figurka_%02d' % n, 'Figurka%d_T' % n))
    room.write(models)
    tr.write(models)
    scene_xml(game, 'Back_51_MG4', 'The figurine swap: the room, the twelve highlights, then the twelve figurines on '
              'their own places with their pick shapes', [('S_Back_51_MG4', None)] + highlights + figurines)


def main():
    game = game_folder()
    textures = os.path.join(game, 'Data', 'Textures')
    models = os.path.join(game, 'Data', 'Models')
    wheel_art(game, textures, models)
    figurine_art(game, textures, models)
    return 0


if __name__ == '__main__':
    sys.exit(main())
