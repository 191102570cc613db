#!/usr/bin/env python3
"""Builds the sample game's lesson and hidden-object rooms off the story's
road, each a small room in flat colours holding the objects its scene
class looks up, with the chapter script that opens them by a developer
word and sets them going:

  Back_5        "fuse"    a sofa to search (hidden-object zone "divan") and
                          a fuse that burns along its path once lit
  Back_24_Hog   "pillow"  a raised pillow and the two things under it
  Back_53_Hog   "candle"  a carried candle and its flame
  Back_5_Hog    "sofa"    the guided sofa scene: the list, the red cover,
                          the pencil to find and then to use, the hint button
  Back_8_dialog "dialog"  a talking figure: hands, brushes, blinking eyes

and the words "lessons" and "diary", which, typed in the entrance hall and
in the lamp room, start their first lessons there.

Usage: tools/make_tutorial_rooms.py [game folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import game_folder, Model, rect_triangles, write_lines  # noqa: E402
from make_scene_rooms import Room, WALL, FLOOR  # noqa: E402

HEADER = '(made by tools/make_tutorial_rooms.py)'
SOFA = (0.55, 0.18, 0.16)


class LessonRoom(Room):
    """A room whose entries may carry trigger shapes and whose zones are
    listed in its Info block."""

    header = HEADER

    def __init__(self, name, comment):
        super().__init__(name, comment)
        self.model.obj[0] = '# Made by tools/make_tutorial_rooms.py'
        self.model.mtl[0] = '# Made by tools/make_tutorial_rooms.py'

    def clickable(self, name, trigger, cx, y, cz, w, h, rgb, alpha=1.0):
        """An entry drawn as a quad that a trigger of the same size answers for."""
        self.quad(name, cx, y, cz, w, h, rgb, alpha)
        self.trigger_of[name] = trigger
        self.triggers.triangles(trigger, rect_triangles(cx, cz, w, h, 50))
        return len(self.entries) - 1


def zone(group, item, index):
    return ['<%s>' % group, '  <Object Name="%s" ind="%d"/>' % (item, index), '</%s>' % group]


def fuse(game):
    room = LessonRoom('Back_5', 'A sofa to search and a fuse that burns once lit')
    room.quad('S_Back_5', 0, 0, 0, 1024, 768, WALL, pivot=False)
    # The sofa under its lesson's arrow (its point 326, -160), above the
    # panel's corner.
    divan = room.clickable('S_Divan', 'TH_divan', 326, 4, -214, 320, 140, SOFA)
    room.info += zone('hog', 'divan', divan)
    # The fuse along the floor; its mask stands over the burnt part.
    room.quad('S_fitil', -100, 6, 120, 500, 10, (0.85, 0.8, 0.6))
    room.quad('Alpha_fitil', -100, 8, 120, 520, 30, WALL, 0.0)
    room.quad('A_ogonFitil', -350, 12, 120, 24, 24, (1.0, 0.7, 0.2))
    room.quad('A_ogonFitil_move', -225, 12, 175, 4, 4, (1.0, 0.9, 0.5))
    room.typed('  <Object Type="MOVE_SPLINE" NameObj="A_ogonFitil_move">\n    <Properties>\n'
               '      <Model Model="A_ogonFitil_move" Spline="P_fitil"/>\n'
               '      <Move TimeMove="0.8" Rand="0" Loop="0" TimeStop1="0" TimeStop2="0"/>\n'
               '    </Properties>\n  </Object>')
    path = Model('Back_5')
    path.obj[0] = '# Made by tools/make_tutorial_rooms.py: the fuse\'s path'
    path.points('P_fitil', [(-225 + 50 * i, 12, 175) for i in range(11)])
    path.write(os.path.join(game, 'Data', 'Models'), 'zorp')
    return room


def pillow():
    room = LessonRoom('Back_24_Hog', 'A raised pillow and the two things under it')
    room.quad('S_Back_24_Hog', 0, 0, 0, 1024, 768, WALL, pivot=False)
    room.quad('S_PodushkaPodnyata', 0, 6, 0, 300, 160, (0.8, 0.78, 0.9))
    room.quad('HK_Kartina_02', -60, 8, -20, 80, 60, (0.3, 0.5, 0.7))
    room.quad('HK_Korablik_10', 70, 8, 10, 70, 50, (0.6, 0.4, 0.2))
    return room


def candle():
    room = LessonRoom('Back_53_Hog', 'A dark room lit by a carried candle')
    room.quad('S_Back_53_Hog', 0, 0, 0, 1024, 768, (0.12, 0.1, 0.1), pivot=False)
    room.quad('SF_H53Svecha', 0, 6, -100, 30, 90, (0.95, 0.92, 0.8))
    room.quad('O_OgonSvechi_01', 2, 8, -70, 16, 24, (1.0, 0.75, 0.25))
    return room


# The guided sofa's lessons hang their arrows from points the scene's class
# fixes, each pointing straight down, its box beside it: the list's and the
# pencil use's boxes to the right of and below their points (the arrow at
# the box's top left corner), the red cover's and the pencil's to the left
# of and above them. Each thing lies under its point, mostly clear of the
# box: the book (point -291, 353) and the picture (point 60, 256) reach a
# little right of their points, the cover (point -37, -356, at the foot of
# the screen) reaches far right of its point, the pencil lies just under
# its point (48, -144).
SOFA_X = 68              # the sofa, its red cover and the two things on it
SOFA_Z = -300
BOOK = (-309, 300)       # the book on the list
PENCIL = (48, -167)      # the pencil to find
PICTURE = (33, 203)      # the picture the pencil draws
BLANK = (0.93, 0.9, 0.82)  # the picture's sheet before it is drawn


def sofa():
    room = LessonRoom('Back_5_Hog', 'The guided sofa scene')
    room.quad('S_Back_5_Hog', 0, 0, 0, 1024, 768, WALL, pivot=False)
    room.quad('S_Divan', SOFA_X, 2, SOFA_Z, 420, 160, SOFA)
    room.quad('S_DivanZakr', SOFA_X, 4, SOFA_Z, 420, 160, (0.7, 0.1, 0.1))
    room.quad('HK_Lampochka_08', SOFA_X - 83, 6, SOFA_Z + 10, 40, 40, (0.95, 0.95, 0.6))
    room.quad('HK_Kniga_07', SOFA_X + 97, 6, SOFA_Z, 60, 40, (0.3, 0.6, 0.3))
    # The picture, drawn as the blank sheet over it slides away.
    room.quad('HK_Kniga_06', PICTURE[0], 6, PICTURE[1], 80, 60, (0.2, 0.3, 0.6))
    room.quad('S_AlfaKonek', PICTURE[0], 8, PICTURE[1], 90, 70, BLANK)
    # The book, the one thing on the search's list (its piece 1 of the set
    # "Kniga", named as the list's pieces are).
    book = room.clickable('HK_Kniga_01', 'THK_Kniga_01', BOOK[0], 6, BOOK[1], 60, 50, (0.5, 0.35, 0.2))
    find = room.clickable('S_Karandash', 'TSF_H5Karandash', PENCIL[0], 6, PENCIL[1], 80, 14, (0.9, 0.8, 0.2))
    use = room.clickable('S_KarandashPush', 'TSP_H5Karandash', PICTURE[0], 7, PICTURE[1], 90, 70, (0.2, 0.3, 0.6),
                         0.0)
    room.info += ['<hog>', '  <Object Name="Kniga">', '    <Kusok num="1" ind="%d"/>' % book,
                  '  </Object>', '</hog>']
    room.info += zone('sfind', 'H5Karandash', find)
    room.info += zone('spush', 'H5Karandash', use)
    return room


def dialog():
    room = LessonRoom('Back_8_dialog', 'A talking figure')
    room.quad('S_Back_8_dialog', 0, 0, 0, 1024, 768, FLOOR, pivot=False)
    room.quad('S_Figura', 0, 4, 0, 260, 560, (0.35, 0.3, 0.45))
    room.quad('A_RukaLeft', 100, 6, -260, 40, 120, (0.85, 0.7, 0.6))
    room.quad('A_RukaRight', -100, 6, -270, 40, 120, (0.85, 0.7, 0.6))
    room.quad('O_KistLeft_01', 54, 8, -35, 30, 30, (0.85, 0.7, 0.6))
    room.quad('O_KistRight_01', -28, 8, -23, 30, 30, (0.85, 0.7, 0.6))
    return room


# Each room: its word, file and what its script does. A room's start sets
# it going a little later; the lesson rooms start their lessons.
SCRIPTS = [
    ('fuse', 'Back_5.xml', 'the fuse is lit at once, the sofa\'s lesson comes after six seconds; '
     'the sofa, clicked, opens its search', [
        ('a_back_start', ['<Run Type="Sound" par1="I_Info"/>',
                          '<Open Type="Sadanie_simple" par1="hog" par2="divan"/>',
                          '<Run Type="Action" par1="a_shnur_gorit" par2="Back_5.xml" time="0.5"/>',
                          '<Run Type="Action" par1="a_HintHog" par2="Back_5.xml" time="6"/>']),
        ('a_HintHog', []), ('a_shnur_gorit', ['<Run Type="Sound" par1="I_Click"/>']),
        ('mc_hog_divan', ['<Run Type="Sound" par1="I_Click"/>']),
        ('del_hog_divan', ['<Run Type="Action" par1="a_open_back_sofa"/>']), ('a_end_HintHog', [])]),
    ('pillow', 'Back_24_Hog.xml', 'the pillow rises and its things with it', [
        ('a_back_start', ['<Visible Type="Obj" par1="S_PodushkaPodnyata" par_i1="0"/>',
                          '<Run Type="Action" par1="a_podushka_up" par2="Back_24_Hog.xml" time="0.5"/>']),
        ('a_podushka_up', ['<Visible Type="Obj" par1="S_PodushkaPodnyata" par_i1="1" par2="alpha+_2"/>'])]),
    ('candle', 'Back_53_Hog.xml', 'the candle is lit at once', [
        ('a_back_start', ['<Run Type="Action" par1="a_on_svecha_b53h" par2="Back_53_Hog.xml" time="0.5"/>']),
        ('a_on_svecha_b53h', ['<Run Type="Sound" par1="I_Click"/>']), ('a_off_svecha_b53h', [])]),
    ('sofa', 'Back_5_Hog.xml', 'after six seconds the lessons one after another: the list, the red cover, the pencil, the hint', [
        ('a_back_start', ['<Run Type="Action" par1="a_HintHogSpisok" par2="Back_5_Hog.xml" time="6"/>']),
        ('a_HintHogSpisok', []),
        ('del_THK_Kniga_01', ['<Run Type="Action" par1="a_HintRed" par2="Back_5_Hog.xml" time="0.5"/>']),
        ('a_HintRed', []),
        ('a_zakrit_divan2', ['<Visible Type="Obj" par1="S_DivanZakr" par_i1="0" par2="alpha-_1"/>']),
        ('a_end_HintRed', ['<Open Type="Sadanie_simple" par1="sfind" par2="H5Karandash"/>',
                           '<Open Type="Sadanie_simple" par1="spush" par2="H5Karandash"/>',
                           '<Run Type="Action" par1="a_HintKarandash" par2="Back_5_Hog.xml" time="1"/>']),
        ('a_HintKarandash', []),
        ('del_sfind_H5Karandash', ['<Run Type="Sound" par1="I_Click"/>']),
        ('del_spush_H5Karandash', ['<Run Type="Action" par1="a_on_karandash" par2="Back_5_Hog.xml"/>',
                                   '<Run Type="Action" par1="a_HintHintHOG" par2="Back_5_Hog.xml" time="1"/>']),
        ('a_on_karandash', []), ('a_HintHintHOG', []), ('a_del_H5Karandash', []), ('a_end_HintHintHOG', [])]),
    ('dialog', 'Back_8_dialog.xml', 'the figure talks for eight seconds', [
        ('a_back_start', ['<Run Type="Action" par1="a_start_dialog" par2="Back_8_dialog.xml" time="0.5"/>',
                          '<Run Type="Action" par1="a_stop_dialog" par2="Back_8_dialog.xml" time="8"/>']),
        ('a_start_dialog', []), ('a_stop_dialog', []), ('a_eyes_blink', ['<Run Type="Sound" par1="I_Click"/>'])]),
]


# A room opened otherwise than plainly: the sofa opens as a search, its list
# (the set "Kniga": the book) on the panel.
OPENINGS = {
    'sofa': ['<Open Type="Sadanie_complex" par1="hog" par2="Kniga"/>',
             '<Open Type="Level" par1="Back_5_Hog.xml" par2="hog"/>'],
}


# Words that set a lesson going in a room of the story: "lessons", typed in
# the entrance hall, starts its first lesson there; "diary", typed in the
# lamp room, its diary lesson (once per player).
LESSON_WORDS = [
    ('lessons', ['<Run Type="Action" par1="a_HintPosilka" par2="Back_1.xml"/>']),
    ('diary', ['<Run Type="Action" par1="a_HintDnevnik" par2="Back_4.xml"/>']),
]


def write_script(game):
    words = ', '.join(['"%s"' % word for word, _, _, _ in SCRIPTS] + ['"%s"' % word for word, _ in LESSON_WORDS])
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- Included by Episod_1.xml: the lesson and hidden-object rooms off the',
             '     story\'s road %s, each opened by a word of the' % HEADER,
             '     developer\'s command line (a_open_back_<word>): %s. -->' % words,
             '<Episod>', '  <Actions>']
    for word, file, _, _ in SCRIPTS:
        lines.append('    <Action Name="a_open_back_%s">' % word)
        lines += ['      ' + b for b in OPENINGS.get(word, ['<Open Type="Level" par1="%s"/>' % file])]
        lines.append('    </Action>')
    for word, body in LESSON_WORDS:
        lines.append('    <Action Name="a_open_back_%s">' % word)
        lines += ['      ' + b for b in body]
        lines.append('    </Action>')
    lines.append('  </Actions>')
    for word, file, what, actions in SCRIPTS:
        lines += ['  <!-- "%s": %s. -->' % (word, what), '  <Back Name="%s">' % file,
                  '    <End Value="0"/>', '    <Actions>']
        for name, body in actions:
            if not body:
                lines.append('      <Action Name="%s"/>' % name)
                continue
            lines.append('      <Action Name="%s">' % name)
            lines += ['        ' + b for b in body]
            lines.append('      </Action>')
        lines += ['    </Actions>', '  </Back>']
    lines.append('</Episod>')
    write_lines(os.path.join(game, 'DataLoc', 'Episodes', 'Episod_1_Tutorial_Rooms.xml'), lines)


def main():
    game = game_folder('Level', 'Models')
    for room in (fuse(game), pillow(), candle(), sofa(), dialog()):
        room.write(game)
    write_script(game)
    return 0


if __name__ == '__main__':
    sys.exit(main())
