#!/usr/bin/env python3
"""Builds the models of the hall desk's close-up (Data\\Regions\\Back_1_reg_4.xml):
the desk's top with the knife, the rope wound about a wick, the cross that closes the
close-up and its title (textures from tools/make_art.py), and a typewriter in flat
colours: its body, its paper, its two sides, the block of keys that never
move, every one of its 42 keys (the close-up's class presses any of them)
and its three hammers.

Writes Back_1_reg_4.zorm / .mtl and the trigger model Back_1_reg_4_tr.zorm.

Usage: tools/make_typewriter_closeup.py [game folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import Model, desk_title, rect_triangles, title_quad  # noqa: E402

MADE_BY = '# Made by tools/make_typewriter_closeup.py'

# The close-up stands this far up the screen from the middle.
CLOSE_UP_RAISE = 50
# The close-up's title stands where a room's does: below the dialog's top
# line (y 0 .. 29), right of the keeper's and the tips' bar (x 16 .. 536,
# y 16 .. 120), left of the cross, over nothing one clicks. Its middle on
# the screen:
DESK_TITLE = (712, 100)
# Where the typewriter stands: above the knife, at the left of the desk's
# top (TYPEWRITER_Z: the middle of its body), low enough that the top of
# the sheet in it (98 + 30 above the body's middle) stands below the
# keeper's and the tips' bar (y 16 .. 120), which the keeper's word on the
# typewriter shows.
TYPEWRITER_X = -170
TYPEWRITER_Z = 80
KEY_W, KEY_H, KEY_PITCH = 20, 17, 24
# Where the rope lies: under its lesson's arrow, which hangs from the
# screen's middle (512, 384: the close-up's 50 lower) and points down at
# it, just right of the lesson's window, whose right edge the arrow marks.
# The rope's first turn about the wick (12 of its picture's 64 from its
# left) lies under the arrow's point, and less than a quarter of the rope
# under the window's corner.
ROPE_X, ROPE_Z = 20, -96
KEY_ROWS = (  # z of the row from the body's middle, the keys from left to right
    (38, tuple('A_klavisha_%d' % n for n in range(1, 12))),
    (15, tuple('A_klavisha_' + c for c in 'QWERTYUIOP') + ('A_klavisha_pusto1', 'A_klavisha_pusto2')),
    (-8, tuple('A_klavisha_' + c for c in 'ASDFGHJKL')),
    (-30, tuple('A_klavisha_' + c for c in 'ZXCVBNM') + ('A_klavisha_zapyataya', 'A_klavisha_tochka')),
)
SPACE_BAR = 'A_klavisha_probel'


def key_names():
    """Every key of the typewriter, row by row, then the space bar: the
    objects the close-up's file lists and its script hides (the class draws
    them with the keyboard)."""
    return [key for _, keys in KEY_ROWS for key in keys] + [SPACE_BAR]
HAMMERS = ('A_molotochek_01', 'A_molotochek_02', 'A_molotochek_03')

COLOURS = {
    'tw_body': (0.16, 0.16, 0.18),
    'tw_side': (0.28, 0.28, 0.32),
    'tw_key': (0.86, 0.84, 0.76),
    'tw_paper': (0.96, 0.95, 0.90),
    'tw_hammer': (0.72, 0.62, 0.30),
}


def colour(model, name):
    model.materials.add(name)
    model.mtl += ['', 'newmtl %s' % name, 'Ka 0 0 0', 'Kd %g %g %g' % COLOURS[name], 'd 1']


def typewriter(model):
    """The typewriter's pieces, in the order the close-up lists them."""
    for name in COLOURS:
        colour(model, name)
    x, z = TYPEWRITER_X, TYPEWRITER_Z
    model.quad('S_mashinka', x, 14, z, 300, 110, 'tw_body')
    model.quad('S_kusokCifri', x, 16, z + 98, 150, 60, 'tw_paper')
    # The keys that never move: a block right of the space bar.
    model.quad('S_staticKlavishi', x + 85, 20, z - 48, 60, 12, 'tw_side')
    for row, keys in KEY_ROWS:
        left = x - (len(keys) - 1) * KEY_PITCH / 2.0
        for i, key in enumerate(keys):
            model.quad(key, left + i * KEY_PITCH, 20, z + row, KEY_W, KEY_H, 'tw_key')
    model.quad(SPACE_BAR, x - 20, 20, z - 48, 110, 12, 'tw_key')
    model.quad('S_klavisha_sleva', x - 160, 22, z, 20, 120, 'tw_side')
    model.quad('S_klavisha_sprava', x + 160, 22, z, 20, 120, 'tw_side')
    for i, hammer in enumerate(HAMMERS):
        model.quad(hammer, x - 20 + 20 * i, 24, z + 66, 8, 36, 'tw_hammer')


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    models = os.path.join(root, 'Game', 'Data', 'Models')
    os.makedirs(models, exist_ok=True)

    close = Model('Back_1_reg_4')
    close.obj[0] = MADE_BY
    close.mtl[0] = MADE_BY
    for m, tex in (('desk_close', 'desk_close.png'), ('hall_knife', 'hall_knife.png'),
                   ('desk_rope', 'desk_rope.png'), ('desk_cross', 'desk_cross.png')):
        close.material(m, tex)
    close.quad('S_Back_1_reg_4', 0, 0, 0, 768, 576, 'desk_close')
    close.quad('S_Noj', -120, 20, -40, 128, 48, 'hall_knife')
    # The rope wound about the wick the knife frees, just above where the
    # rope's lesson (shown at the close-up's middle) points.
    close.quad('S_Verevka', ROPE_X, 20, ROPE_Z, 64, 48, 'desk_rope')
    # The cross lies exactly under the close-up frame's own close button
    # (852, 94 in the frame's layout, raised 50 with the close-up), so one
    # X shows, not two.
    close.quad('S_Krestik', 364, 30, 266, 48, 48, 'desk_cross')
    typewriter(close)
    title_quad(close, 'desk_title', desk_title(), (DESK_TITLE[0], DESK_TITLE[1] + CLOSE_UP_RAISE))
    close.write(models)

    close_tr = Model('Back_1_reg_4_tr')
    close_tr.obj[0] = MADE_BY
    close_tr.triangles('TF_B1Noj', rect_triangles(-120, -40, 128, 48, 20))
    close_tr.triangles('T_Verevka', rect_triangles(ROPE_X, ROPE_Z, 64, 40, 20))
    close_tr.triangles('T_Krestik', rect_triangles(364, 266, 48, 48, 30))
    # Where the knife is used on the rope.
    close_tr.triangles('TFP_B1Noj', rect_triangles(ROPE_X, ROPE_Z, 64, 40, 21))
    # The typewriter's body answers a click with a line.
    close_tr.triangles('T_Mashinka', rect_triangles(TYPEWRITER_X, TYPEWRITER_Z, 300, 110, 14))
    close_tr.write(models)


if __name__ == '__main__':
    main()
