#!/usr/bin/env python3
"""Builds the sample game's four puzzle close-ups with code of their own and
the small room that opens them, in flat colours:

  Back_7          a study with four things to look at closer
  Back_7_reg_2    a shelf of five books to put back in order
  Back_8_reg_2    four flowers (rose, lotus, tulip, daisy) and four places
  Back_18_reg_2   a three-wheel combination lock (code 4 0 8)
  Back_19_reg_3   a four-wheel combination lock (code 4 0 8 2)

The wheels carry the texture digits_strip.png: the digits 9 down to 0 from
the top, one tenth of the strip each, each on its own colour; a wheel's
texture coordinates frame the band of its starting digit.

Usage: tools/make_lock_shelf_rooms.py [game folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import game_folder, Canvas, Model, rect_triangles, write_lines  # noqa: E402

HEADER = '(made by tools/make_lock_shelf_rooms.py)'
STRIP = 'digits_strip.png'
BAND = 32  # pixels per digit of the strip
# The colour behind each digit (index = digit).
DIGIT_COLOURS = [(200, 40, 40), (40, 160, 40), (40, 60, 200), (220, 200, 40), (200, 40, 200),
                 (40, 200, 200), (240, 140, 30), (120, 60, 20), (150, 150, 150), (250, 250, 250)]


def strip_png():
    c = Canvas(BAND, BAND * 10, (0, 0, 0, 255))
    for k in range(10):
        digit = 9 - k
        c.rect(0, k * BAND, BAND, (k + 1) * BAND, DIGIT_COLOURS[digit] + (255,))
        c.text(str(digit), 11, k * BAND + 9, 2, (0, 0, 0, 255))
    return c.png()


def wheel_uv(start):
    """Texture coordinates (file convention, v up) framing the band of the
    starting digit: band k from the top shows digit 9 - k."""
    k = 9 - start
    return (0.0, 1.0 - (k + 1) / 10.0, 1.0, 1.0 - k / 10.0)


class CloseUp:
    """A scene or close-up file: flat-coloured or textured quads, trigger
    zones, and entries in drawing order."""

    def __init__(self, name, comment):
        self.name = name
        self.comment = comment
        self.model = Model(name)
        self.model.obj[0] = '# Made by tools/make_lock_shelf_rooms.py'
        self.model.mtl[0] = '# Made by tools/make_lock_shelf_rooms.py'
        self.triggers = Model(name + '_tr')
        self.entries = []  # (model name or None, trigger name or None)
        self.info = []

    def colour(self, material, rgb, alpha=1.0):
        if material in self.model.materials:
            return
        self.model.materials.add(material)
        self.model.mtl += ['', 'newmtl %s' % material, 'Ka 0 0 0', 'Kd %g %g %g' % rgb, 'd %g' % alpha]

    def quad(self, name, cx, cz, w, h, rgb, alpha=1.0, trigger=None, y=0, pivot_z=None):
        """pivot_z: the height the quad (and its trigger) is placed by, its
        middle unless given."""
        material = 'm_' + name
        self.colour(material, rgb, alpha)
        pivot = (cx, y, cz if pivot_z is None else pivot_z)
        self.model.quad(name, cx, y, cz, w, h, material, pivot=pivot)
        if trigger:
            self.triggers.triangles(trigger, rect_triangles(cx, cz, w, h))
            if pivot_z is not None:
                self.triggers.obj.append('#@pivot %g %g %g' % pivot)
        self.entries.append((name, trigger))

    def textured(self, name, cx, cz, w, h, texture, uv):
        self.model.material('m_' + name, texture)
        self.model.quad(name, cx, 10, cz, w, h, 'm_' + name, pivot=(cx, 10, cz), uv=uv)
        self.entries.append((name, None))

    def zone(self, trigger, cx, cz, w, h):
        self.triggers.triangles(trigger, rect_triangles(cx, cz, w, h))
        self.entries.append((None, trigger))
        return len(self.entries) - 1

    def write(self, game, folder):
        data = os.path.join(game, 'Data')
        self.model.write(os.path.join(data, 'Models'))
        self.triggers.write(os.path.join(data, 'Models'))
        lines = ['<?xml version="1.0" encoding="UTF-8"?>',
                 '<!-- %s %s. -->' % (self.comment, HEADER),
                 '<Level FileRender="%s.zorm" FileTriangle="%s_tr.zorm">' % (self.name, self.name),
                 '  <RenderObject>']
        for model, trigger in self.entries:
            attrs = ''
            if model:
                attrs += ' NameModel="%s"' % model
            if trigger:
                attrs += ' TriangleModel="%s"' % trigger
            lines.append('    <Object%s/>' % attrs)
        lines.append('  </RenderObject>')
        lines += self.info
        lines.append('</Level>')
        write_lines(os.path.join(data, folder, self.name + '.xml'), lines)


BACK = (0.30, 0.22, 0.16)
BRASS = (0.62, 0.50, 0.22)
DARK = (0.12, 0.09, 0.07)


def marker(c, name, cx, cz):
    """An entry the close-up's class draws in its place (nothing of its own
    shows)."""
    c.quad(name, cx, cz, 2, 2, (1, 1, 1), 0.0)


def three_wheel_lock():
    c = CloseUp('Back_18_reg_2', 'A chest\'s lock with three digit wheels; code 4 0 8')
    c.quad('S_back_18r2', 0, 0, 768, 576, BACK)
    c.quad('S_kolesa', 0, 0, 360, 150, BRASS)
    for i in range(3):
        x = -110 + 110 * i
        c.textured('A_cufru_%02d' % (i + 1), x, 0, 80, 100, STRIP, wheel_uv(6))
        c.zone('T_cufru_%02d' % (i + 1), x, -95, 80, 70)
        c.zone('T_cufru_%02d-1' % (i + 1), x, 95, 80, 70)
    c.quad('S_back_03', 0, -160, 360, 24, DARK)
    c.quad('S_zateneniya', 0, 64, 360, 12, (0, 0, 0), 0.4)
    marker(c, 'S_back_01', 0, -250)
    return c


def four_wheel_lock():
    c = CloseUp('Back_19_reg_3', 'A door\'s lock with four digit wheels; code 4 0 8 2')
    c.quad('S_back_19r3', 0, 0, 768, 576, BACK)
    for i in range(4):
        x = -165 + 110 * i
        c.textured('A_cufru_%02d' % (i + 1), x, 0, 80, 100, STRIP, wheel_uv(5))
        c.zone('T_cufru%d_01' % (i + 1), x, -95, 80, 70)
        c.zone('T_cufru%d_02' % (i + 1), x, 95, 80, 70)
    c.quad('S_back', 0, -160, 460, 24, BRASS)
    return c


BOOKS = [(0.55, 0.15, 0.12, 200), (0.15, 0.35, 0.55, 180), (0.20, 0.45, 0.20, 160),
         (0.60, 0.50, 0.15, 140), (0.40, 0.20, 0.45, 120)]


def book_shelf():
    c = CloseUp('Back_7_reg_2', 'A shelf of five books, tallest to shortest when in order')
    c.quad('S_back_7r2', 0, 0, 768, 576, BACK)
    c.quad('S_polka', 0, -130, 600, 20, DARK)
    # Each book is placed by the middle of its foot: books of different
    # heights that change places both stand on the shelf.
    for i, (r, g, b, h) in enumerate(BOOKS):
        c.quad('S_Kniga_%02d' % (i + 1), -220 + 110 * i, -120 + h / 2.0, 70, h, (r, g, b),
               trigger='TM_Kniga%02d' % (i + 1), pivot_z=-120)
    return c


FLOWERS = [('Roza', (0.85, 0.15, 0.20)), ('Lotos', (0.95, 0.70, 0.80)), ('Tulpan', (0.95, 0.55, 0.10)),
           ('Romashka', (0.95, 0.95, 0.90))]


def flower_vases():
    c = CloseUp('Back_8_reg_2', 'Four flowers on a table and four vases, each wanting its own flower')
    c.quad('S_back_8r2', 0, 0, 768, 576, BACK)
    for i in range(4):
        c.quad('S_vaza%d' % (i + 1), -240 + 160 * i, -150, 90, 110, (0.25, 0.30, 0.45))
    for i, (name, rgb) in enumerate(FLOWERS):
        c.quad('S_%sVerh' % name, -240 + 160 * i, 170, 70, 90, rgb, trigger='TM_%sVerh' % name)
    for i, (name, rgb) in enumerate(FLOWERS):
        c.quad('S_%sNiz' % name, -240 + 160 * i, -60, 70, 90, rgb)
    for i in range(4):
        c.zone('TM_Place%d' % (i + 1), -240 + 160 * i, -110, 140, 200)
    return c


def study():
    c = CloseUp('Back_7', 'A study: a book shelf, a flower table and two locked boxes, each opening a close-up')
    c.quad('S_Back_7', 0, 0, 1024, 768, (0.33, 0.25, 0.20))
    things = [('B7R2', 'S_B7Polka', -300, 100, (0.45, 0.30, 0.18)),
              ('B8R2', 'S_B8Stol', -100, -100, (0.35, 0.45, 0.30)),
              ('B18R2', 'S_B18Sunduk', 100, 100, BRASS),
              ('B19R3', 'S_B19Dver', 300, -100, (0.50, 0.40, 0.30))]
    zones = []
    for zone, model, x, z, rgb in things:
        c.quad(model, x, z, 160, 140, rgb, trigger='T_' + zone)
        zones.append((zone, len(c.entries) - 1))
    c.info = ['  <Info>', '    <!-- Each thing opens its close-up. -->', '    <region>']
    c.info += ['      <Object Name="%s" ind="%d"/>' % z for z in zones]
    c.info += ['    </region>', '  </Info>']
    return c


def main():
    game = game_folder('Level', 'Models', 'Regions', 'Textures')
    with open(os.path.join(game, 'Data', 'Textures', STRIP), 'wb') as f:
        f.write(strip_png())
    study().write(game, 'Level')
    for close_up in (book_shelf(), flower_vases(), three_wheel_lock(), four_wheel_lock()):
        close_up.write(game, 'Regions')
    return 0


if __name__ == '__main__':
    sys.exit(main())
