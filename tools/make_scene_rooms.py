#!/usr/bin/env python3
"""Builds the sample game's scene rooms off the story's road, each a small
room holding the objects its scene class looks up, in flat colours:

  Back_8    three plates swaying on a shelf
  Back_12   the cupboard
  Back_16   train: sky and ground outside, the first sway after the move
  Back_17   train: a strip of sky, steam over the window
  Back_18   train: trees outside, a kerchief, the sleepers
  Back_19   train: a background and the ground outside, the sleepers
  Back_21   the winch, its rope cropped by its mask
  Back_23   the snow storm on three paths (Back_23.ZORP)
  Back_27   the flare gun and its trail
  Back_31   the elevator: door halves, wall, lift pointer, gauge needle
  Back_41   the walker and her path (P_spline_tyanut.ZORP)

with the train cameras', the gun's and the walker's key-frame exports
and the effects of the storm, the flare and the walker.

Usage: tools/make_scene_rooms.py [game folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_anim import export, sample  # noqa: E402
from make_art import game_folder, Model, rect_triangles, write_lines  # noqa: E402

HEADER = '(made by tools/make_scene_rooms.py)'

WALL = (0.36, 0.27, 0.22)
FLOOR = (0.25, 0.17, 0.12)
CARRIAGE = (0.42, 0.22, 0.16)
SKY = (0.45, 0.62, 0.86)
GROUND = (0.36, 0.52, 0.24)


class Room:
    """A scene: its models in flat colours, its entries in drawing order and
    the typed objects of its companion file. An entry may carry a trigger
    shape of its own (trigger_of), and a room may list zones in an Info
    block."""

    header = HEADER
    folder = 'Level'

    def __init__(self, name, comment):
        self.name = name
        self.comment = comment
        self.model = Model(name)
        self.model.obj[0] = '# Made by tools/make_scene_rooms.py'
        self.model.mtl[0] = '# Made by tools/make_scene_rooms.py'
        self.triggers = Model(name + '_tr')
        self.entries = []
        self.objects = []
        self.trigger_of = {}
        self.info = []

    def colour(self, material, rgb, alpha=1.0):
        if material in self.model.materials:
            return
        self.model.materials.add(material)
        self.model.mtl += ['', 'newmtl %s' % material, 'Ka 0 0 0', 'Kd %g %g %g' % rgb, 'd %g' % alpha]

    def quad(self, name, cx, y, cz, w, h, rgb, alpha=1.0, pivot=True):
        """An entry drawn as a w x h quad centred on (cx, cz) at depth y."""
        material = 'm_' + name
        self.colour(material, rgb, alpha)
        self.model.quad(name, cx, y, cz, w, h, material, pivot=(cx, y, cz) if pivot else None)
        self.entries.append(name)

    def marker(self, name, cx, cz):
        """An entry whose object draws itself (an effect, an animated model)."""
        self.quad(name, cx, 40, cz, 2, 2, (1, 1, 1), 0.0)

    def typed(self, text):
        self.objects.append(text)

    def write(self, game):
        data = os.path.join(game, 'Data')
        self.model.write(os.path.join(data, 'Models'))
        self.triggers.triangles('T_' + self.name, rect_triangles(0, 0, 2, 2, 50))
        self.triggers.write(os.path.join(data, 'Models'))
        lines = ['<?xml version="1.0" encoding="UTF-8"?>',
                 '<!-- %s %s. -->' % (self.comment, self.header),
                 '<Level FileRender="%s.zorm" FileTriangle="%s_tr.zorm">' % (self.name, self.name),
                 '  <RenderObject>']
        for e in self.entries:
            if e in self.trigger_of:
                lines.append('    <Object NameModel="%s" TriangleModel="%s"/>' % (e, self.trigger_of[e]))
            else:
                lines.append('    <Object NameModel="%s"/>' % e)
        lines.append('  </RenderObject>')
        if self.info:
            lines += ['  <Info>'] + ['    ' + l for l in self.info] + ['  </Info>']
        lines.append('</Level>')
        write_lines(os.path.join(data, self.folder, self.name + '.xml'), lines)
        if self.objects:
            lines = ['<?xml version="1.0" encoding="UTF-8"?>',
                     '<!-- The typed objects of %s %s. -->' % (self.name, self.header), '<Objects>']
            lines += self.objects + ['</Objects>']
            write_lines(os.path.join(data, self.folder, self.name + '_anim.xml'), lines)

def max_anim(name, node, always_visible=0):
    return ('  <Object Type="MAX_ANIM" NameObj="%s">\n    <Properties NameModel="%s">\n'
            '      <Anim FileAnim="Data\\Animation\\%s.xaf" NameAnim="%s" AlwaysVisible="%d"/>\n'
            '    </Properties>\n  </Object>') % (name, name, node, node, always_visible)


def effect(name, path, infinity=1):
    return ('  <Object Type="PARTICLE_EFFECT" NameObj="%s">\n'
            '    <Properties Path="Data\\Particles\\%s" Infinity="%d"/>\n  </Object>') % (name, path, infinity)


def write_effect(game, name, comment, emitter):
    write_lines(os.path.join(game, 'Data', 'Particles', name + '.xml'), [
        '<?xml version="1.0" encoding="UTF-8"?>', '<!-- %s %s. -->' % (comment, HEADER),
        '<Effect Time="2">', '  ' + emitter, '</Effect>'])


def write_export(game, node, samples):
    with open(os.path.join(game, 'Data', 'Animation', node + '.xaf'), 'w', newline='\n') as f:
        f.write(export(node, samples))


def plates():
    room = Room('Back_8', 'Three plates swaying on a shelf')
    room.quad('S_Back_8', 0, 0, 0, 1024, 768, WALL, pivot=False)
    room.quad('S_Polka', 0, 2, -30, 760, 24, FLOOR, pivot=False)
    for i, (x, rgb) in enumerate(((-220, (0.9, 0.86, 0.7)), (0, (0.75, 0.85, 0.95)), (220, (0.95, 0.78, 0.7)))):
        room.quad('O_TarelkaRotate%d_01' % (i + 1), x, 10, 60, 150, 150, rgb)
    return room


def cupboard():
    room = Room('Back_12', 'The cupboard')
    room.quad('S_Back_12', 0, 0, 0, 1024, 768, WALL, pivot=False)
    room.quad('A_Shked_01', 0, 10, 0, 360, 520, (0.5, 0.32, 0.18))
    return room


def carriage(room, window, sky_name, ground_name=None, trees_name=None):
    """The landscape first, then the carriage's wall round its window."""
    wx, wz, ww, wh = window
    room.quad(sky_name, wx, 1, wz + wh / 4.0, ww + 120, wh / 2.0 + 60, SKY)
    if ground_name:
        room.quad(ground_name, wx, 2, wz - wh / 4.0, ww + 120, wh / 2.0 + 60, GROUND)
    if trees_name:
        room.quad(trees_name, wx, 3, wz - wh / 8.0, ww + 120, wh / 4.0, (0.16, 0.34, 0.16))
    left, right = wx - ww / 2.0, wx + ww / 2.0
    top, bottom = wz + wh / 2.0, wz - wh / 2.0
    room.quad('S_Stena_L', (-512 + left) / 2.0, 5, 0, left + 512, 768, CARRIAGE, pivot=False)
    room.quad('S_Stena_R', (512 + right) / 2.0, 5, 0, 512 - right, 768, CARRIAGE, pivot=False)
    room.quad('S_Stena_T', wx, 5, (384 + top) / 2.0, ww, 384 - top, CARRIAGE, pivot=False)
    room.quad('S_Stena_B', wx, 5, (-384 + bottom) / 2.0, ww, bottom + 384, CARRIAGE, pivot=False)
    room.quad('S_Lavka', 0, 6, -250, 700, 120, (0.3, 0.2, 0.12), pivot=False)


def sleepers(room):
    for i in range(1, 7):
        room.quad('A_tychi_%02d' % i, -375 + 150 * (i - 1), 7, -350, 90, 20, (0.2, 0.13, 0.08))


def camera(game, room, name, node, swing):
    """The carriage's sway: the camera object rocks over two seconds."""
    room.marker(name, 0, 0)
    room.typed(max_anim(name, node))
    n = 21
    samples = [sample(swing[0] * math.sin(2 * math.pi * i / (n - 1)), 0,
                      swing[1] * math.sin(4 * math.pi * i / (n - 1))) for i in range(n)]
    write_export(game, node, samples)


def train(game, number):
    room = Room('Back_%d' % number, 'A train carriage, scene %d' % number)
    if number == 16:
        carriage(room, (0, 120, 520, 300), 'S_kusokNebo', 'A_zemlyaZaOknom')
        camera(game, room, 'A_B16Camera', 'B16Camera01', (18, 10))
    elif number == 17:
        carriage(room, (-120, 110, 460, 280), 'S_neboFon')
        room.quad('S_kusokPar', -120, 8, 200, 300, 80, (0.95, 0.95, 0.95), 0.6)
        camera(game, room, 'A_B17Camera', 'B17Camera01', (16, 8))
    elif number == 18:
        carriage(room, (80, 130, 540, 280), 'S_neboZaOknom18', trees_name='A_derevya')
        sleepers(room)
        room.quad('A_Body', -260, 8, -120, 120, 260, (0.3, 0.3, 0.42))
        room.quad('platok', -260, 9, 30, 60, 40, (0.85, 0.2, 0.2))
        camera(game, room, 'A_Cam', 'B18Cam01', (16, 8))
    else:
        carriage(room, (0, 120, 600, 300), 'S_fon', 'A_zemlya')
        sleepers(room)
        camera(game, room, 'A_Cam', 'B19Cam01', (18, 10))
    return room


def winch():
    room = Room('Back_21', 'The winch lifting a stone')
    room.quad('S_Back_21', 0, 0, 0, 1024, 768, WALL, pivot=False)
    room.quad('S_Baraban', 0, 4, 300, 240, 80, (0.4, 0.3, 0.2), pivot=False)
    room.quad('A_Verevka_03', 0, 12, 110, 12, 380, (0.8, 0.7, 0.45))
    room.quad('S_Kryuk', 0, 12, -90, 50, 40, (0.55, 0.55, 0.6))
    room.quad('S_MebelKamnya', 0, 10, -160, 220, 60, (0.4, 0.26, 0.14))
    room.quad('S_Kamen', 0, 11, -120, 120, 90, (0.5, 0.5, 0.52))
    # The mask hides the rope's end below the hook: the wall's colour, nearer
    # than the rope (the camera looks down y), drawn with the depth test.
    room.quad('S_AlfaVerevki', 0, 20, -40, 80, 120, WALL)
    return room


def storm(game):
    room = Room('Back_23', 'The snow storm')
    room.quad('S_Back_23', 0, 0, 0, 1024, 768, (0.5, 0.56, 0.66), pivot=False)
    room.quad('A_SnegTyanut_03', -200, 5, -250, 420, 140, (0.92, 0.94, 0.98))
    room.quad('A_SnegTyanut_05', 220, 5, -230, 380, 160, (0.9, 0.92, 0.97))
    for name in ('metel_effect', 'sneg_snosit_effect', 'sneg_effect'):
        room.marker(name, 0, 0)
    room.typed(effect("metel_effect", "B23_Metel", 0))
    room.typed(effect('sneg_snosit_effect', 'B23_SnegSnosit'))
    room.typed(effect('sneg_effect', 'B23_Sneg'))
    write_effect(game, 'B23_Metel', 'The storm', '<Emiter Type="LanternSpark" X="0" Y="0" Z="0" Width="120" '
                 'Depth="80" Rate="40" Gravity="-60 0 -20"/>')
    write_effect(game, 'B23_SnegSnosit', 'Snow blown off the drifts', '<Emiter Type="LanternSpark" X="0" Y="0" '
                 'Z="-220" Width="700" Depth="20" Rate="20" Gravity="-80 0 10"/>')
    write_effect(game, 'B23_Sneg', 'Falling snow', '<Emiter Type="LanternSpark" X="0" Y="0" Z="380" Width="1000" '
                 'Depth="10" Rate="15" Gravity="0 0 -40"/>')
    paths = Model('Back_23')
    paths.obj[0] = '# Made by tools/make_scene_rooms.py: the storm\'s three paths across the room'
    for k, z in enumerate((150, 0, -150)):
        paths.points('P_metel_%02d' % (k + 1), [(-600 + 120 * i, 20, z + 40 * math.sin(i)) for i in range(11)])
    paths.write(os.path.join(game, 'Data', 'Models'), 'ZORP')
    return room


def flare(game):
    room = Room('Back_27', 'The flare gun and its trail')
    room.quad('S_Back_27', 0, 0, 0, 1024, 768, (0.12, 0.12, 0.24), pivot=False)
    room.quad('A_raketnica', -300, 10, -200, 80, 40, (0.8, 0.3, 0.1))
    room.typed(max_anim('A_raketnica', 'B27Raketnica01', 1))
    write_export(game, 'B27Raketnica01', [sample(-300 + 60 * i, 10, -200 + 50 * i) for i in range(11)])
    for name in ('A_raketaSled', 'A_raketaSledStart'):
        room.marker(name, -300, -200)
    room.typed(effect('A_raketaSled', 'B27_Sled'))
    room.typed(effect('A_raketaSledStart', 'B27_SledStart'))
    write_effect(game, 'B27_Sled', 'The flare\'s trail', '<Emiter Type="LanternSpark" X="0" Y="0" Z="0" '
                 'Width="8" Depth="8" Rate="30"/>')
    write_effect(game, 'B27_SledStart', 'The flare leaving the gun', '<Emiter Type="LanternSpark" X="0" Y="0" '
                 'Z="0" Width="16" Depth="16" Rate="10"/>')
    return room


def elevator():
    room = Room('Back_31', 'The elevator')
    room.quad('S_Back_31', 0, 0, 0, 1024, 768, WALL, pivot=False)
    room.quad('S_Shahta', 0, 1, 40, 220, 420, (0.1, 0.1, 0.12), pivot=False)
    room.quad('S_dverSleva', -55, 6, 40, 110, 400, (0.55, 0.5, 0.4))
    room.quad('S_dverSprava', 55, 6, 40, 110, 400, (0.5, 0.46, 0.36))
    room.quad('A_stena', 0, 8, 40, 240, 440, (0.3, 0.24, 0.2))
    room.quad('A_strelkaLifta', 0, 9, 300, 10, 60, (0.9, 0.8, 0.2))
    room.quad('A_strelkaManometra', 300, 9, 100, 8, 50, (0.9, 0.2, 0.2))
    room.quad('S_ruchka_01', 180, 9, 0, 30, 60, (0.7, 0.7, 0.72))
    room.quad('S_ruchka_02', -180, 9, 0, 30, 60, (0.7, 0.7, 0.72))
    return room


def walker(game):
    room = Room('Back_41', 'The walker')
    room.quad('S_Back_41', 0, 0, 0, 1024, 768, (0.4, 0.46, 0.36), pivot=False)
    room.quad('A_BabulyaGo', -300, 10, -150, 80, 200, (0.45, 0.3, 0.5))
    room.typed(max_anim('A_BabulyaGo', 'B41Babulya01', 1))
    write_export(game, 'B41Babulya01', [sample(-300 + 60 * i, 10, -150) for i in range(11)])
    room.marker('A_idet_effect', -450, -150)
    room.typed(effect('A_idet_effect', 'B41_Idet'))
    write_effect(game, 'B41_Idet', 'Dust where she walks', '<Emiter Type="LanternSpark" X="0" Y="0" Z="-90" '
                 'Width="40" Depth="10" Rate="8"/>')
    path = Model('P_spline_tyanut')
    path.obj[0] = '# Made by tools/make_scene_rooms.py: the walker\'s path'
    path.points('P_spline_tyanut', [(-150 + 60 * i, 10, -150) for i in range(11)])
    path.write(os.path.join(game, 'Data', 'Models'), 'ZORP')
    return room


def main():
    game = game_folder('Level', 'Models', 'Animation', 'Particles')
    rooms = [plates(), cupboard()] + [train(game, n) for n in (16, 17, 18, 19)]
    rooms += [winch(), storm(game), flare(game), elevator(), walker(game)]
    for room in rooms:
        room.write(game)
    # Five of these rooms open ambient close-ups: they are written again
    # with their zones.
    import make_ambient_closeups  # noqa: E402 (it imports this script)
    make_ambient_closeups.write_all(game)
    return 0


if __name__ == '__main__':
    sys.exit(main())
