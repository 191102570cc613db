#!/usr/bin/env python3
"""Builds the sample game's ambient close-ups, each a small view in flat
colours holding the objects its close-up class looks up:

  Back_8_reg_1   a cup on the shelf (plays from its data alone)
  Back_8_reg_5   a plate close by (plays from its data alone)
  Back_11_reg_3  a bird on a sill, shifting on its perch
  Back_18_reg_3  the carriage window: posts, frame, glass behind a mask,
                 the sleepers seen through it, three kerchiefs
  Back_18_reg_4  a piece of coal behind its mask
  Back_21_reg_2  a ladle in water: ladle, reflection, rigs, pouring water
  Back_23_reg_1  six fish, each a key-frame animation of its own
  Back_25_reg_2  a gondola and its gondolier
  Back_29_reg_3  a bucket on a rope over water
  Back_31_reg_1  the elevator's door close by

and the rooms that open them through a region zone: the scene rooms of
tools/make_scene_rooms.py (Back_8, Back_18, Back_21, Back_23, Back_31)
made again with their zones appended after their own entries, and three
small rooms of their own (Back_11, Back_25, Back_29).
tools/make_scene_rooms.py runs it after writing its rooms, so the rooms
with zones are the ones left in the game folder.

Usage: tools/make_ambient_closeups.py [game folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_anim import sample  # noqa: E402
from make_art import game_folder, data_folders, rect_triangles  # noqa: E402
import make_scene_rooms as rooms  # noqa: E402
from make_scene_rooms import Room, max_anim, write_export  # noqa: E402

HEADER = '(made by tools/make_ambient_closeups.py)'

BACK = (0.3, 0.25, 0.22)
WATER = (0.2, 0.36, 0.5)

# Each close-up: file stem, the room that opens it, its zone's name and
# where the zone lies in the room (x, z, w, h).
ZONES = [
    ('Back_8_reg_1', 'Back_8', 'B8R1', (-400, 250, 120, 100)),
    ('Back_8_reg_5', 'Back_8', 'B8R5', (400, 250, 120, 100)),
    ('Back_11_reg_3', 'Back_11', 'B11R3', (0, 0, 300, 200)),
    ('Back_18_reg_3', 'Back_18', 'B18R3', (80, 130, 200, 120)),
    ('Back_18_reg_4', 'Back_18', 'B18R4', (-400, -300, 120, 80)),
    ('Back_21_reg_2', 'Back_21', 'B21R2', (-350, -250, 160, 120)),
    ('Back_23_reg_1', 'Back_23', 'B23R1', (0, 250, 200, 120)),
    ('Back_25_reg_2', 'Back_25', 'B25R2', (0, 0, 300, 200)),
    ('Back_29_reg_3', 'Back_29', 'B29R3', (0, 0, 300, 200)),
    ('Back_31_reg_1', 'Back_31', 'B31R1', (-380, -250, 140, 100)),
]


class CloseUp(Room):
    """A close-up: a Room written to Data/Regions."""

    header = HEADER
    folder = 'Regions'


def closeup(name, comment):
    c = CloseUp(name, comment)
    c.model.obj[0] = '# Made by tools/make_ambient_closeups.py'
    c.model.mtl[0] = '# Made by tools/make_ambient_closeups.py'
    c.quad('S_' + name, 0, 0, 0, 768, 576, BACK, pivot=False)
    return c


def cup():
    c = closeup('Back_8_reg_1', 'A cup on the shelf')
    c.quad('S_Chashka', 0, 5, 0, 200, 160, (0.85, 0.85, 0.8))
    return c


def plate():
    c = closeup('Back_8_reg_5', 'A plate close by')
    c.quad('S_Tarelka', 0, 5, 0, 260, 260, (0.75, 0.85, 0.95))
    return c


def bird(game):
    c = closeup('Back_11_reg_3', 'A bird on a sill')
    c.quad('S_Podokonnik', 0, 2, -150, 700, 60, (0.45, 0.3, 0.2), pivot=False)
    c.quad('A_ptica', 0, 5, -60, 120, 100, (0.3, 0.3, 0.35))
    c.typed(max_anim('A_ptica', 'B11Ptica01', 1))
    # A small hop: up and back down in a second.
    write_export(game, 'B11Ptica01', [sample(0, 5, -60 + 20 * min(i, 10 - i) / 5.0) for i in range(11)])
    return c


def curtains():
    c = closeup('Back_18_reg_3', 'The carriage window with curtains')
    c.quad('alfa', 0, 20, 40, 420, 300, BACK, 0.0)
    for i in range(1, 7):
        c.quad('A_tychi_%02d' % i, -250 + 100 * (i - 1), 6, -60, 60, 14, (0.2, 0.13, 0.08))
    c.quad('A_stolb', -240, 8, 40, 30, 320, (0.35, 0.2, 0.12))
    c.quad('A_Okno', 0, 9, 40, 440, 320, (0.55, 0.6, 0.65), 0.3)
    c.quad('S_Okno', 0, 10, 40, 400, 280, (0.8, 0.9, 1.0), 0.4)
    for i, x in enumerate((-200, 0, 200)):
        c.quad('A_Platok_%02d' % (i + 1), x, 12, 200, 120, 80, (0.85, 0.2, 0.2))
    return c


def coal():
    c = closeup('Back_18_reg_4', 'A piece of coal behind its mask')
    c.quad('A_Ygolek', 0, 5, 0, 120, 90, (0.1, 0.1, 0.1))
    c.quad('Alfa_Ygolek', 0, 10, -40, 200, 60, BACK, 0.0)
    return c


def ladle():
    c = closeup('Back_21_reg_2', 'A ladle in water')
    c.quad('S_MebelVodi', 0, 2, -120, 700, 200, WATER, pivot=False)
    c.quad('A_OtrajenieCherpaka', 0, 3, -140, 160, 60, (0.3, 0.4, 0.5))
    c.quad('A_Cherpak', 0, 5, -40, 160, 80, (0.6, 0.55, 0.45))
    c.quad('A_VoduVilivaem', 60, 6, -90, 30, 80, (0.6, 0.75, 0.9), 0.6)
    c.quad('A_MebelCherpaka', 0, 4, 80, 40, 200, (0.4, 0.3, 0.2))
    c.quad('S_Alfa', 0, 20, -250, 700, 60, BACK, 0.0)
    return c


def fish(game):
    c = closeup('Back_23_reg_1', 'Six fish in a pond')
    c.quad('S_Prud', 0, 2, 0, 700, 480, WATER, pivot=False)
    for i in range(1, 7):
        name, node = 'A_Ribka_%02d' % i, 'B23Ribka%02d' % i
        x, z = -250 + 100 * (i - 1), 180 - 70 * (i - 1)
        c.quad(name, x, 5, z, 60, 24, (0.9, 0.5 + 0.07 * i, 0.2))
        c.typed(max_anim(name, node, 1))
        # A swim there and back in two seconds.
        write_export(game, node, [sample(x + 60 * min(k, 20 - k) / 10.0, 5, z) for k in range(21)])
    return c


def gondola():
    c = closeup('Back_25_reg_2', 'A gondola crossing')
    c.quad('S_Kanal', 0, 2, -100, 768, 200, WATER, pivot=False)
    c.quad('A_gondola', -250, 5, -100, 200, 40, (0.1, 0.1, 0.12))
    c.quad('O_gondolyer_01', -250, 6, -40, 30, 90, (0.6, 0.2, 0.2))
    return c


def bucket():
    c = closeup('Back_29_reg_3', 'A bucket on a rope over water')
    c.quad('S_Voda', 0, 2, -200, 300, 80, WATER)
    # The bucket is placed where the rope is: both turn about the rope's
    # lower end, where the bucket hangs.
    for name, cz, w, h, rgb in (('S_VerevkaCelaya', 150, 6, 220, (0.8, 0.7, 0.45)),
                                ('S_Vero', 40, 80, 70, (0.45, 0.45, 0.5))):
        material = 'm_' + name
        c.colour(material, rgb)
        c.model.quad(name, 0, 4, cz, w, h, material, pivot=(0, 4, 40))
        c.entries.append(name)
    return c


def door():
    c = closeup('Back_31_reg_1', 'The elevator\'s door close by')
    c.quad('S_dver', 0, 5, 0, 300, 460, (0.55, 0.5, 0.4))
    return c


def small_room(name, comment, rgb):
    room = Room(name, comment)
    room.quad('S_' + name, 0, 0, 0, 1024, 768, rgb, pivot=False)
    return room


def add_zones(room):
    """The room's close-up zones after its own entries: a trigger shape each
    and a "region" group naming it."""
    zones = [(zone, at) for (_, owner, zone, at) in ZONES if owner == room.name]
    first = len(room.entries)
    write_triggers = room.triggers.write

    def write_triggers_with_zones(folder, extension='zorm'):
        for zone, (x, z, w, h) in zones:
            room.triggers.triangles('TR_' + zone, rect_triangles(x, z, w, h, 50))
        write_triggers(folder, extension)

    room.triggers.write = write_triggers_with_zones
    write = room.write

    def write_with_zones(game):
        write(game)
        path = os.path.join(game, 'Data', 'Level', room.name + '.xml')
        with open(path) as f:
            text = f.read()
        entries = ''.join('    <Object TriangleModel="TR_%s"/>\n' % zone for zone, _ in zones)
        info = ''.join('      <Object Name="%s" ind="%d"/>\n' % (zone, first + i) for i, (zone, _) in enumerate(zones))
        text = text.replace('  </RenderObject>\n</Level>',
                            '%s  </RenderObject>\n  <Info>\n    <region>\n%s    </region>\n  </Info>\n</Level>'
                            % (entries, info))
        with open(path, 'w', newline='\n') as f:
            f.write(text)

    room.write = write_with_zones
    return room


def write_all(game):
    """Writes the close-ups and the rooms that open them into `game`."""
    data_folders(game, 'Level', 'Models', 'Animation', 'Regions')
    owners = [rooms.plates(), rooms.train(game, 18), rooms.winch(), rooms.storm(game), rooms.elevator(),
              small_room('Back_11', 'A window sill with a bird', (0.5, 0.6, 0.7)),
              small_room('Back_25', 'A canal', (0.3, 0.4, 0.5)),
              small_room('Back_29', 'A well', (0.35, 0.33, 0.3))]
    for room in owners:
        add_zones(room).write(game)
    for c in (cup(), plate(), bird(game), curtains(), coal(), ladle(), fish(game), gondola(), bucket(), door()):
        c.write(game)


def main():
    write_all(game_folder())
    return 0


if __name__ == '__main__':
    sys.exit(main())
