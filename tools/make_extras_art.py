#!/usr/bin/env python3
"""Draws the extras' pictures from the sample's own road: each room's scene
(its model file's quads with their textures, as the game lays them out on
its 1024 x 768 virtual screen) or a moment of one of its two cut-scenes (a
frame of tools/make_cutscenes.py, titled), whole or a part of it seen
closer, is painted into a picture, which becomes a wallpaper (every size
the extras offer, with its thumbnail and enlarged picture) or, drawn over
as a pencil sketch on paper, a piece of concept art. Only what a player
of the story meets is shown: the hall, the desk, the library, the last
door's lock, the lamp room, the map and the cut-scenes.

Reads the rooms' models and textures (run tools/make_art.py and the other
room scripts first); writes Data/Textures/extras_wallpaper<n>.png,
extras_concept<n>.png and DataLoc/Wallpapers/LHT60_wallpaper<n>_<size>.jpg
(PNG pictures under the names the game looks for).

Usage: tools/make_extras_art.py [game folder]
"""
import itertools
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_cutscenes  # noqa: E402
from make_art import FONT, WAY_ARROWS, Canvas  # noqa: E402

SCREEN_W, SCREEN_H = 1024, 768
WALLPAPER_SIZES = ((1024, 768), (1280, 800))

# The pictures: the rooms of the keeper's night and the moments of its
# cut-scenes, each a room (its model file and the objects it leaves out:
# frames of moving things, what shows only at another time, what is drawn
# at the origin until moved) or a cut-scene's frame with its title.
# The hall's wick on the floor belongs to a chapter that opens its task; the
# keeper's wick is cut free in the desk's close-up.
HALL_LEFT_OUT = ('S_LanternDark', 'S_SunRays', 'S_Portrait_Night', 'S_CupboardDoor02', 'S_CupboardDoor03',
                 'S_CupboardDoor04', 'S_Flame02', 'S_Flame03', 'S_Flame04', 'S_Mist', 'S_Wick')
# The hall as the keeper finds it: the lantern still cold.
HALL_DARK_LEFT_OUT = ('S_Lantern', 'S_LanternGlow') + HALL_LEFT_OUT[1:]
# The lamp room on the bonus chapter's night: its hatch down left out, as
# the chapter leaves it, and the diary lesson's morphing thing, which only
# that lesson shows.
LAMP_ROOM_BONUS_LEFT_OUT = ('S_HatchDown', 'S_B4Morph')
LAMP_ROOM_LEFT_OUT = ('S_Ghost2',) + LAMP_ROOM_BONUS_LEFT_OUT
# The last door's mosaic as the opened lock shows it: the pale blue mark the
# lock draws round a piece still in flight (one mesh, moved onto each flying
# piece in turn) is left out, and the board's grooves and rim are laid over
# the pieces as faintly as the lock lays them (its shadow's alpha).
MOSAIC_LEFT_OUT = ('S_Flight',)
MOSAIC_FAINT = (('S_Ten', 0.28),)


def room(name, left_out=(), part=None, title=None, faint=()):
    """A room's scene; `part` (x0, y0, x1, y1 on the virtual screen) takes
    only that part of it, enlarged to the screen. A part loses the room's
    own title, so it may bring one of its own. `faint` pairs an object with
    the alpha its room's class draws it at."""
    return ('room', name, left_out, part, title, faint)


def film(clip, seconds, title, part=None):
    """A cut-scene's frame; `part` (x0, y0, x1, y1 in the frame) takes only
    that part of it."""
    return ('film', clip, seconds, title, part)


# The wallpapers, in the order of the story.
WALLPAPERS = (
    film('arrival', 5.5, 'NIGHTFALL'),          # the intro: the keeper reaches the dark hall
    room('Back_1', HALL_DARK_LEFT_OUT),         # the hall as the keeper finds it, the lantern cold
    room('Back_1_reg_4'),                       # the keeper's desk and its typewriter
    room('Back_1', HALL_LEFT_OUT),              # the entrance hall, its lantern lit
    room('Back_2', ('S_Bird01', 'S_Bird02', 'S_Bird03', 'S_Moth', 'S_ClockHand')),  # the library
    room('Back_4_MG3', MOSAIC_LEFT_OUT, faint=MOSAIC_FAINT),  # the last door's mosaic lock, opened
    film('lanterns', 9.0, 'EVERY LANTERN BURNS'),  # the end: the door open, the lanterns lit
    room('LHT60_map', (), (212, 164, 812, 604)),   # the diary's map of the three rooms
    room('Back_4', LAMP_ROOM_BONUS_LEFT_OUT),   # the bonus chapter: the ghost light in the lamp room
)
# The concept art: the same pictures and more moments of the road, as
# sketches. No two pages are one picture: where a page would show a room or
# a cut-scene at another page's angle, it takes a part of it, closer, with a
# title of its own (the lit lantern by the door beside the whole dark hall,
# the keeper on the path beside the keeper at the door, the door swinging
# open and the first lanterns on one wall beside the whole lit end, the
# lamp's beam on the ghost light beside the whole lamp room). A part is 4:3,
# as the page is.
CONCEPTS = WALLPAPERS[:3] + (
    room('Back_1', HALL_LEFT_OUT, (0, 176, 376, 458), 'THE LANTERN LIT'),  # the lantern lit, the door beside it
) + WALLPAPERS[4:] + (
    film('arrival', 1.0, 'THE PATH', (40, 96, 296, 288)),  # the intro: the keeper on the path, the hall ahead
    film('lanterns', 2.0, 'THE LAST DOOR OPENS', (128, 72, 384, 264)),  # the door swinging open, its lanterns cold
    film('lanterns', 4.9, 'THE FIRST LANTERNS', (16, 48, 272, 240)),  # one lantern lit, one lighting, one cold
    room('Back_4', LAMP_ROOM_LEFT_OUT, (448, 158, 960, 542), 'THE GHOST LIGHT'),  # the lamp's beam on the ghost
)
THUMB_WALLPAPER = (320, 200)
THUMB_CONCEPT = (320, 240)
PAPER = (236, 226, 200)
PENCIL = (70, 56, 44)


def read_png(path):
    """The RGBA pixels of an 8-bit, non-interlaced RGB or RGBA PNG (the
    art scripts' own): width, height and rows of bytes."""
    with open(path, 'rb') as f:
        data = f.read()
    pos, idat, w = 8, b'', 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            w, h, depth, colour = struct.unpack('>IIBB', body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError('%s: only 8-bit RGB or RGBA' % path)
            n = 4 if colour == 6 else 3
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = w * n
    rows, prev = [], bytearray(stride)
    for y in range(h):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - n] if i >= n else 0
            b = prev[i]
            c = prev[i - n] if i >= n else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        if n == 3:
            rgba = bytearray(w * 4)
            for x in range(w):
                rgba[x * 4:x * 4 + 3] = line[x * 3:x * 3 + 3]
                rgba[x * 4 + 3] = 255
            line = rgba
        rows.append(bytes(line))
    return w, h, rows


def read_materials(path):
    materials, name = {}, None
    with open(path, encoding='utf-8') as f:
        for line in f:
            parts = line.split()
            if not parts:
                continue
            if parts[0] == 'newmtl':
                name = parts[1]
                materials[name] = {'kd': (1.0, 1.0, 1.0), 'd': 1.0, 'map': None, 'add': False}
            elif name and parts[0] == 'Kd':
                materials[name]['kd'] = tuple(float(v) for v in parts[1:4])
            elif name and parts[0] == 'd':
                materials[name]['d'] = float(parts[1])
            elif name and parts[0] == 'map_Kd':
                materials[name]['map'] = parts[1]
            elif name and parts[0] == 'render':
                materials[name]['add'] = 'OVERLAY' in parts[1]
    return materials


def read_quads(path):
    """The model's four-cornered faces in file order: (object, corners
    [(x, z)], texture corners [(u, v)], material)."""
    quads, verts, uvs, obj, material = [], [], [], None, None
    with open(path, encoding='utf-8') as f:
        for line in f:
            parts = line.split()
            if not parts:
                continue
            if parts[0] == 'o':
                obj = parts[1]
            elif parts[0] == 'v':
                verts.append((float(parts[1]), float(parts[3])))
            elif parts[0] == 'vt':
                uvs.append((float(parts[1]), float(parts[2])))
            elif parts[0] == 'usemtl':
                material = parts[1]
            elif parts[0] == 'f' and len(parts) == 5:
                idx = [p.split('/') for p in parts[1:]]
                corners = [verts[int(i[0]) - 1] for i in idx]
                tex = [uvs[int(i[1]) - 1] if len(i) > 1 and i[1] else (0.0, 0.0) for i in idx]
                quads.append((obj, corners, tex, material))
    return quads


class Scene:
    """A room painted on the virtual screen, RGB rows."""

    middle = False  # a wider picture keeps the middle rather than the top

    def __init__(self, models, textures, room, left_out, part=None, title=None, faint=()):
        self.w, self.h = SCREEN_W, SCREEN_H
        self.px = bytearray(self.w * self.h * 3)
        materials = read_materials(os.path.join(models, room + '.mtl'))
        cache = {}
        for obj, corners, tex, mat in read_quads(os.path.join(models, room + '.zorm')):
            # A way out's arrow is drawn only in the pointer's place.
            if obj in left_out or obj in WAY_ARROWS or mat not in materials:
                continue
            m = materials[mat]
            if obj in dict(faint):
                m = dict(m, d=m['d'] * dict(faint)[obj])
            picture = None
            if m['map']:
                if m['map'] not in cache:
                    path = os.path.join(textures, m['map'])
                    cache[m['map']] = read_png(path) if os.path.exists(path) and m['map'].endswith('.png') else None
                picture = cache[m['map']]
                if picture is None:
                    continue
            self.quad(corners, tex, m, picture)
        # A part has no title at its top: a wider picture loses as much of
        # its top as of its bottom.
        self.middle = part is not None
        if part:
            x0, y0, x1, y1 = part
            whole = bytes(self.px)
            self.cover(x1 - x0, y1 - y0, lambda x, y: (((y0 + y) * SCREEN_W + x0 + x) * 3, whole))
        if title:
            self.title(title)

    def cover(self, w, h, at):
        """Fills the screen with a w x h picture scaled to cover it,
        centred; at(x, y) gives a pixel's offset in its bytes and them."""
        scale = max(self.w / w, self.h / h)
        left, top = (w * scale - self.w) / 2, (h * scale - self.h) / 2
        for y in range(self.h):
            sy = min(h - 1, int((y + top) / scale))
            for x in range(self.w):
                i, source = at(min(w - 1, int((x + left) / scale)), sy)
                self.px[(y * self.w + x) * 3:(y * self.w + x) * 3 + 3] = source[i:i + 3]

    def quad(self, corners, tex, m, picture):
        xs = [x + SCREEN_W / 2 for x, _ in corners]
        ys = [SCREEN_H / 2 - z for _, z in corners]
        x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
        if x1 - x0 < 1 or y1 - y0 < 1:
            return
        us = [u for u, _ in tex]
        vs = [v for _, v in tex]
        # The corners run from the bottom left round: u grows with x, v up.
        u0, u1 = (tex[0][0], tex[1][0]) if xs[1] > xs[0] else (tex[1][0], tex[0][0])
        v_bottom, v_top = min(vs), max(vs)
        if max(us) - min(us) == 0:
            u0, u1 = 0.0, 1.0
        kd = m['kd']
        alpha_all = m['d']
        for y in range(max(0, int(y0)), min(self.h, int(y1 + 0.5))):
            t = (y + 0.5 - y0) / (y1 - y0)
            v = v_top + (v_bottom - v_top) * t
            row = None
            if picture:
                pw, ph, rows = picture
                ty = int((1.0 - v) * ph) % ph
                row = rows[ty]
            for x in range(max(0, int(x0)), min(self.w, int(x1 + 0.5))):
                if picture:
                    s = (x + 0.5 - x0) / (x1 - x0)
                    tx = int((u0 + (u1 - u0) * s) * pw) % pw
                    r, g, b, a = row[tx * 4:tx * 4 + 4]
                    r, g, b = r * kd[0], g * kd[1], b * kd[2]
                else:
                    r, g, b, a = kd[0] * 255, kd[1] * 255, kd[2] * 255, 255
                a = a / 255.0 * alpha_all
                if a <= 0.0:
                    continue
                i = (y * self.w + x) * 3
                if m['add']:
                    self.px[i] = min(255, int(self.px[i] + r * a))
                    self.px[i + 1] = min(255, int(self.px[i + 1] + g * a))
                    self.px[i + 2] = min(255, int(self.px[i + 2] + b * a))
                else:
                    self.px[i] = int(r * a + self.px[i] * (1 - a))
                    self.px[i + 1] = int(g * a + self.px[i + 1] * (1 - a))
                    self.px[i + 2] = int(b * a + self.px[i + 2] * (1 - a))

    def title(self, text):
        """The title in the rooms' lettering, cream on the dark top."""
        scale = 4
        x = SCREEN_W // 2 - (len(text) * 6 - 1) * scale // 2
        for ch in text.upper():
            for row, bits in enumerate(FONT.get(ch, FONT[' '])):
                for col, bit in enumerate(bits):
                    if bit == '1':
                        for y in range(16 + row * scale, 16 + (row + 1) * scale):
                            for xx in range(x + col * scale, x + (col + 1) * scale):
                                i = (y * self.w + xx) * 3
                                self.px[i:i + 3] = bytes(PAPER)
            x += 6 * scale

    def pixel(self, x, y):
        i = (y * self.w + x) * 3
        return self.px[i], self.px[i + 1], self.px[i + 2]

    def picture(self, w, h):
        """The scene scaled to cover w x h; a wider picture loses its
        bottom, where the game's panel hides the floor, and keeps the
        room's title at the top (a room's part loses top and bottom alike)."""
        scale = max(w / self.w, h / self.h)
        ox = (self.w * scale - w) / 2
        oy = (self.h * scale - h) / 2 if self.middle else 0
        c = Canvas(w, h, (0, 0, 0, 255))
        xs = [min(self.w - 1, int((x + ox) / scale)) for x in range(w)]
        for y in range(h):
            sy = min(self.h - 1, int((y + oy) / scale))
            for x in range(w):
                r, g, b = self.pixel(xs[x], sy)
                c.px[y * w + x] = [r, g, b, 255]
        return c


class Still(Scene):
    """A cut-scene's frame (or a part of it) laid over the virtual screen,
    scaled to cover it, its title at the top."""

    def __init__(self, frame, title, part=None):
        self.w, self.h = SCREEN_W, SCREEN_H
        self.px = bytearray(self.w * self.h * 3)
        source = bytes(frame.px)
        x0, y0, x1, y1 = part or (0, 0, frame.w, frame.h)
        self.cover(x1 - x0, y1 - y0, lambda x, y: (((y0 + y) * frame.w + x0 + x) * 3, source))
        self.title(title)


def film_frame(clip, seconds):
    """The cut-scene's frame at that time (tools/make_cutscenes.py draws it
    as the video has it)."""
    frames = make_cutscenes.arrival_frames() if clip == 'arrival' else make_cutscenes.lanterns_frames()
    return next(itertools.islice(frames, int(round(seconds * make_cutscenes.FPS)), None))


def sketch(scene, w, h):
    """The scene as a pencil sketch on paper: its edges in pencil, its
    shades as a light wash."""
    c = scene.picture(w, h)
    out = Canvas(w, h, PAPER + (255,))
    lum = [[0] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            r, g, b, _ = c.px[y * w + x]
            lum[y][x] = (r * 30 + g * 59 + b * 11) // 100
    for y in range(h):
        for x in range(w):
            here = lum[y][x]
            edge = max(abs(here - lum[y][min(w - 1, x + 1)]), abs(here - lum[min(h - 1, y + 1)][x]))
            wash = (255 - here) * 0.18
            k = min(1.0, edge / 40.0 + wash / 255.0)
            out.px[y * w + x] = [int(PAPER[i] + (PENCIL[i] - PAPER[i]) * k) for i in range(3)] + [255]
    # The sheet's edge.
    out.frame(0, 0, w, h, (190, 170, 130, 255), 3)
    return out


def save(folder, name, canvas):
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(canvas.png(False))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    models = os.path.join(root, 'Game', 'Data', 'Models')
    textures = os.path.join(root, 'Game', 'Data', 'Textures')
    walls = os.path.join(root, 'Game', 'DataLoc', 'Wallpapers')
    os.makedirs(walls, exist_ok=True)
    scenes = {}

    def scene(what):
        if what not in scenes:
            if what[0] == 'room':
                scenes[what] = Scene(models, textures, *what[1:])
            else:
                scenes[what] = Still(film_frame(what[1], what[2]), *what[3:])
        return scenes[what]

    for n, what in enumerate(WALLPAPERS, 1):
        s = scene(what)
        save(textures, 'extras_wallpaper%d.png' % n, s.picture(*THUMB_WALLPAPER))
        for w, h in WALLPAPER_SIZES:
            save(walls, 'LHT60_wallpaper%d_%dx%d.jpg' % (n, w, h), s.picture(w, h))
    for n, what in enumerate(CONCEPTS, 1):
        save(textures, 'extras_concept%d.png' % n, sketch(scene(what), *THUMB_CONCEPT))


if __name__ == '__main__':
    main()
