#!/usr/bin/env python3
"""Draws the sample game's art and writes its model files.

Everything is made from shapes, gradients and labelled text on flat
colours, with the standard library only (PNG files are written with zlib),
so running the script again gives the same bytes. Output, relative to the
repository root:

  Game/Data/Textures/     textures of the scene, loading screen and border
  Game/Data/Models/       model files (Wavefront OBJ + MTL, named .zorm)
  Game/Data/Cursors/      cursor images and the cursor list
  Game/Data/BaseSetings.xml  the render settings
  Game/DataLoc/Logo/      the logo slides

Usage: tools/make_art.py [repository root]
"""
import functools
import math
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------------------
# Canvas and PNG


class Canvas:
    """RGBA pixels, row 0 at the top."""

    def __init__(self, w, h, color=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(color) for _ in range(w * h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            p = self.px[y * self.w + x]
            a = c[3] if len(c) > 3 else 255
            if a >= 255 or p[3] == 0:
                p[:] = [c[0], c[1], c[2], a if p[3] == 0 else 255]
                if a >= 255:
                    p[3] = 255
                return
            # Source-over onto an opaque or partly opaque pixel.
            k = a / 255.0
            for i in range(3):
                p[i] = int(round(c[i] * k + p[i] * (1 - k)))
            p[3] = min(255, int(round(a + p[3] * (1 - k))))

    def fill(self, x0, y0, x1, y1, color_at):
        """Puts color_at(x, y) on every pixel of the box that is on the canvas."""
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.put(x, y, color_at(x, y))

    def rect(self, x0, y0, x1, y1, c):
        self.fill(x0, y0, x1, y1, lambda x, y: c)

    def vgradient(self, x0, y0, x1, y1, top, bottom):
        self.fill(x0, y0, x1, y1, lambda x, y: blend(top, bottom, (y - y0) / max(1, (y1 - y0 - 1))))

    def hgradient(self, x0, y0, x1, y1, left, right):
        self.fill(x0, y0, x1, y1, lambda x, y: blend(left, right, (x - x0) / max(1, (x1 - x0 - 1))))

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(int(cy - ry), int(cy + ry) + 1):
            for x in range(int(cx - rx), int(cx + rx) + 1):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.put(x, y, c)

    def polygon(self, points, c):
        ys = [p[1] for p in points]
        for y, x0, x1 in polygon_spans(points, int(min(ys)), int(max(ys)) + 1):
            for x in range(x0, x1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c, t=2):
        self.rect(x0, y0, x1, y0 + t, c)
        self.rect(x0, y1 - t, x1, y1, c)
        self.rect(x0, y0, x0 + t, y1, c)
        self.rect(x1 - t, y0, x1, y1, c)

    def text(self, s, x, y, scale, c):
        for ch in s.upper():
            glyph = FONT.get(ch, FONT[' '])
            for row, bits in enumerate(glyph):
                for col, bit in enumerate(bits):
                    if bit == '1':
                        self.rect(x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale, c)
            x += 6 * scale

    def text_centered(self, s, cx, y, scale, c):
        self.text(s, cx - (len(s) * 6 - 1) * scale // 2, y, scale, c)

    def png(self, alpha=True):
        raw = bytearray()
        for y in range(self.h):
            raw.append(1)  # Sub filter: flat and graded rows pack small
            prev = [0, 0, 0, 0]
            for x in range(self.w):
                p = self.px[y * self.w + x]
                chans = p if alpha else p[:3]
                for i, v in enumerate(chans):
                    raw.append((v - prev[i]) & 255)
                prev = list(chans) + [0]
        return png_file(self.w, self.h, 6 if alpha else 2, raw, 9)


def polygon_spans(points, y_from, y_to):
    """Rows y_from <= y < y_to of a polygon as (y, x0, x1): the pixels
    x0 <= x < x1 whose centres lie inside it (even-odd)."""
    n = len(points)
    for y in range(y_from, y_to):
        xs = []
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay <= y + 0.5 < by) or (by <= y + 0.5 < ay):
                xs.append(ax + (y + 0.5 - ay) * (bx - ax) / (by - ay))
        xs.sort()
        for i in range(0, len(xs) - 1, 2):
            yield y, int(math.ceil(xs[i] - 0.5)), int(math.floor(xs[i + 1] - 0.5)) + 1


def png_file(w, h, color_type, raw, level):
    """A PNG file of 8-bit channels (colour type 2: RGB, 6: RGBA) from its
    filtered rows."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    header = struct.pack('>IIBBBBB', w, h, 8, color_type, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(bytes(raw), level)) +
            chunk(b'IEND', b''))


@functools.lru_cache(maxsize=None)  # a gradient asks for each of its colours many times
def blend(a, b, t):
    """The colour t of the way from a to b, channel by channel."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def write_lines(path, lines):
    """A text file of the lines, Unix line ends, the last one ended too."""
    with open(path, 'w', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')


def data_folders(game, *folders):
    """Makes the named folders of the game folder's Data."""
    for folder in folders:
        os.makedirs(os.path.join(game, 'Data', folder), exist_ok=True)


def game_folder(*folders):
    """The game folder a room script writes into: its first argument, or the
    project's Game folder; the named folders of its Data are made."""
    game = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'Game')
    data_folders(game, *folders)
    return game


FONT = {
    'A': ['01110', '10001', '10001', '11111', '10001', '10001', '10001'],
    'B': ['11110', '10001', '10001', '11110', '10001', '10001', '11110'],
    'C': ['01110', '10001', '10000', '10000', '10000', '10001', '01110'],
    'D': ['11110', '10001', '10001', '10001', '10001', '10001', '11110'],
    'E': ['11111', '10000', '10000', '11110', '10000', '10000', '11111'],
    'F': ['11111', '10000', '10000', '11110', '10000', '10000', '10000'],
    'G': ['01110', '10001', '10000', '10111', '10001', '10001', '01111'],
    'H': ['10001', '10001', '10001', '11111', '10001', '10001', '10001'],
    'I': ['01110', '00100', '00100', '00100', '00100', '00100', '01110'],
    'J': ['00111', '00010', '00010', '00010', '00010', '10010', '01100'],
    'K': ['10001', '10010', '10100', '11000', '10100', '10010', '10001'],
    'L': ['10000', '10000', '10000', '10000', '10000', '10000', '11111'],
    'M': ['10001', '11011', '10101', '10101', '10001', '10001', '10001'],
    'N': ['10001', '10001', '11001', '10101', '10011', '10001', '10001'],
    'O': ['01110', '10001', '10001', '10001', '10001', '10001', '01110'],
    'P': ['11110', '10001', '10001', '11110', '10000', '10000', '10000'],
    'Q': ['01110', '10001', '10001', '10001', '10101', '10010', '01101'],
    'R': ['11110', '10001', '10001', '11110', '10100', '10010', '10001'],
    'S': ['01111', '10000', '10000', '01110', '00001', '00001', '11110'],
    'T': ['11111', '00100', '00100', '00100', '00100', '00100', '00100'],
    'U': ['10001', '10001', '10001', '10001', '10001', '10001', '01110'],
    'V': ['10001', '10001', '10001', '10001', '10001', '01010', '00100'],
    'W': ['10001', '10001', '10001', '10101', '10101', '10101', '01010'],
    'X': ['10001', '10001', '01010', '00100', '01010', '10001', '10001'],
    'Y': ['10001', '10001', '01010', '00100', '00100', '00100', '00100'],
    'Z': ['11111', '00001', '00010', '00100', '01000', '10000', '11111'],
    '0': ['01110', '10001', '10011', '10101', '11001', '10001', '01110'],
    '1': ['00100', '01100', '00100', '00100', '00100', '00100', '01110'],
    '2': ['01110', '10001', '00001', '00010', '00100', '01000', '11111'],
    '3': ['11111', '00010', '00100', '00010', '00001', '10001', '01110'],
    '4': ['00010', '00110', '01010', '10010', '11111', '00010', '00010'],
    '5': ['11111', '10000', '11110', '00001', '00001', '10001', '01110'],
    '6': ['00110', '01000', '10000', '11110', '10001', '10001', '01110'],
    '7': ['11111', '00001', '00010', '00100', '01000', '01000', '01000'],
    '8': ['01110', '10001', '10001', '01110', '10001', '10001', '01110'],
    '9': ['01110', '10001', '10001', '01111', '00001', '00010', '01100'],
    '.': ['00000', '00000', '00000', '00000', '00000', '01100', '01100'],
    '-': ['00000', '00000', '00000', '11111', '00000', '00000', '00000'],
    "'": ['00100', '00100', '01000', '00000', '00000', '00000', '00000'],
    '!': ['00100', '00100', '00100', '00100', '00100', '00000', '00100'],
    ' ': ['00000'] * 7,
}

# ---------------------------------------------------------------------------
# Colours of the hall at night

NIGHT_TOP = (18, 20, 48, 255)
NIGHT_LOW = (52, 40, 72, 255)
WALL = (74, 52, 40, 255)
WALL_PANEL = (96, 66, 46, 255)
FLOOR_TOP = (60, 40, 28, 255)
FLOOR_LOW = (34, 22, 16, 255)
GOLD = (232, 184, 72, 255)
GLOW = (255, 214, 120, 255)
INK = (30, 22, 18, 255)
PAPER = (238, 226, 196, 255)

# ---------------------------------------------------------------------------
# Pictures


# Where the hall's things stand on the screen. The lessons' boxes stand at
# fixed places: the desk's lesson above and right of the point (542, 364)
# its arrow points at (about x 542 .. 882, y 140 .. 324), the hint button's
# lesson above the button (about x 653 .. 990, y 448 .. 651); and the old
# keeper's tips bar covers x 16 .. 536, y 16 .. 120. So the desk stands
# with its top under that point, the door and its sign at the left below
# the bar, and nothing one clicks lies under a box.
HALL_DOOR_X = 240          # the door's middle on the screen
# The door's trigger shape (the way on to the library): its middle x, z in
# the scene and its size.
HALL_DOOR = (HALL_DOOR_X - 512, 56, 200, 256)
# A room's title is a picture of its own (S_Title of the room's model), so
# that where it stands can be measured. Every room shows two bars over it
# from time to time: the keeper's and the tips' bar (x 16 .. 536, y 16 ..
# 120) and, while a dialog plays, a black line along the screen's top (y 0
# .. 29). So each title stands at the top right of its room, below that
# line and right of the bar, over nothing one clicks. The hall's also
# stands inside the frame of the desk's close-up (x 112 .. 912), so that
# no end of it peeks out beside the open close-up. Its middle on the
# screen:
HALL_TITLE = (720, 70)


def room_title(text, scale):
    """A room's name in the hall's lettering on a clear ground, with a
    glyph pixel's margin all round."""
    c = Canvas((len(text) * 6 - 1) * scale + 2 * scale, 9 * scale)
    c.text(text, scale, scale, scale, PAPER)
    return c


def title_quad(model, material, canvas, centre, y=2):
    """The title's quad in a room's model, the picture drawn pixel for
    pixel with its middle at the screen point centre."""
    model.material(material, material + '.png')
    model.quad('S_Title', centre[0] - 512, y, 384 - centre[1], canvas.w, canvas.h, material)


def hall_background():
    c = Canvas(1024, 768, WALL)
    # The right wall panel: flat, so the picture reads clearly.
    c.rect(724, 120, 984, 470, WALL_PANEL)
    c.frame(724, 120, 984, 470, INK, 4)
    # The orchard's window right, a small night window with the moon over
    # the desk.
    c.vgradient(774, 160, 934, 360, NIGHT_TOP, NIGHT_LOW)
    c.frame(774, 160, 934, 360, INK, 6)
    c.rect(851, 160, 857, 360, INK)
    c.rect(774, 257, 934, 263, INK)
    c.vgradient(380, 150, 500, 300, NIGHT_TOP, NIGHT_LOW)
    c.ellipse(414, 186, 14, 14, (230, 230, 210, 255))
    c.frame(380, 150, 500, 300, INK, 6)
    c.rect(437, 150, 443, 300, INK)
    c.rect(380, 222, 500, 228, INK)
    # The arched door at the left.
    d = HALL_DOOR_X
    c.rect(d - 100, 200, d + 100, 520, (52, 34, 24, 255))
    c.ellipse(d, 200, 100, 80, (52, 34, 24, 255))
    c.rect(d - 88, 210, d + 88, 520, (84, 54, 34, 255))
    c.ellipse(d, 210, 88, 70, (84, 54, 34, 255))
    c.rect(d - 2, 200, d + 2, 520, INK)
    c.ellipse(d + 68, 380, 8, 8, GOLD)
    # Floor planks.
    c.vgradient(0, 520, 1024, 768, FLOOR_TOP, FLOOR_LOW)
    for y in range(548, 768, 36):
        c.rect(0, y, 1024, y + 2, INK)
    # The hook the chain lamp hangs from (S_ChainLamp_6 swings about it).
    c.rect(510, 52, 531, 56, INK)
    c.rect(518, 56, 523, 62, INK)
    return c


def lantern(lit=True):
    """The hall's lantern, lit (its glass glowing) or unlit (dark glass
    round a bare wick holder)."""
    c = Canvas(96, 160)
    c.rect(40, 0, 56, 10, INK)
    c.ellipse(48, 16, 18, 10, INK)
    c.rect(18, 26, 78, 36, INK)
    if lit:
        c.rect(22, 36, 74, 120, (255, 200, 96, 200))
        c.ellipse(48, 78, 14, 24, GLOW)
    else:
        c.rect(22, 36, 74, 120, (70, 74, 96, 255))
        c.rect(44, 96, 52, 112, INK)
    c.frame(22, 36, 74, 120, INK, 4)
    c.rect(46, 36, 50, 120 if lit else 96, INK)
    c.rect(14, 120, 82, 132, INK)
    c.text_centered('LANTERN', 48, 142, 2, PAPER)
    return c


def credits_lantern():
    """The credits' last page: the hall's lantern, lit, with its glow round
    it on the credits window's own brown, so it stands in the window as a
    picture and not as a box."""
    ground = (40, 28, 18, 255)
    c = Canvas(100, 140, ground)
    # The glow, fading out before the picture's edges.
    for y in range(c.h):
        for x in range(c.w):
            d = math.hypot((x - 50) / 46.0, (y - 78) / 58.0)
            if d < 1.0:
                c.put(x, y, (255, 190, 90, int(110 * (1.0 - d) ** 2)))
    # The cap, the ring it hangs by and the brim. The ring's lower bar lies
    # over the cap's point, as wide as the cap is there, so the ring rests
    # on the cap and does not hang above its thin tip.
    c.polygon([(34, 30), (50, 16), (66, 30)], INK)
    c.frame(44, 10, 56, 22, GOLD, 3)
    c.rect(26, 30, 74, 38, INK)
    # The lit glass, its flame and the bars that hold it.
    c.rect(30, 38, 70, 106, (255, 200, 96, 255))
    c.ellipse(50, 74, 11, 20, GLOW)
    c.ellipse(50, 80, 5, 10, (255, 244, 214, 255))
    c.frame(30, 38, 70, 106, INK, 4)
    c.rect(48, 38, 52, 60, INK)
    # The foot.
    c.rect(24, 106, 76, 116, INK)
    c.polygon([(30, 116), (70, 116), (62, 126), (38, 126)], INK)
    return c


def key():
    c = Canvas(128, 64)
    c.ellipse(24, 26, 20, 20, GOLD)
    # A stout shaft and bit, so that the key still reads at the size of a
    # strip's slot.
    c.rect(40, 20, 118, 33, GOLD)
    c.rect(94, 33, 104, 46, GOLD)
    c.rect(108, 33, 118, 42, GOLD)
    # The bow's hole shows what lies behind.
    for y in range(17, 36):
        for x in range(15, 34):
            if (x - 24) ** 2 + (y - 26) ** 2 <= 64:
                c.px[y * c.w + x] = [0, 0, 0, 0]
    c.text_centered('KEY', 64, 50, 2, PAPER)
    return c


def desk():
    c = Canvas(256, 176)
    c.rect(0, 20, 256, 44, (120, 78, 44, 255))
    c.rect(0, 20, 256, 24, (150, 100, 60, 255))
    c.rect(16, 44, 36, 176, (96, 62, 36, 255))
    c.rect(220, 44, 240, 176, (96, 62, 36, 255))
    c.rect(60, 44, 196, 84, (108, 70, 40, 255))
    c.frame(60, 44, 196, 84, INK, 2)
    c.ellipse(128, 64, 5, 5, GOLD)
    c.text_centered('DESK', 128, 96, 3, PAPER)
    return c


def wick():
    c = Canvas(64, 48)
    c.rect(8, 20, 56, 28, PAPER)
    c.rect(52, 18, 58, 30, INK)
    c.text_centered('WICK', 32, 34, 1, PAPER)
    return c


def tied_wick():
    """The desk close-up's rope, wound about a new wick: the knife cuts it."""
    c = Canvas(64, 48)
    c.rect(8, 20, 56, 28, PAPER)
    c.rect(52, 18, 58, 30, INK)
    rope = (176, 132, 78, 255)
    # Its first turn lies at the wick's left end, where the rope's lesson
    # points.
    for x in (10, 26, 42):
        c.rect(x, 16, x + 4, 32, rope)
    c.rect(8, 23, 50, 25, rope)
    c.polygon([(50, 22), (60, 12), (62, 14), (52, 26)], rope)
    c.text_centered('ROPE', 32, 34, 1, PAPER)
    return c


def knife():
    c = Canvas(128, 48)
    c.rect(8, 14, 48, 26, (90, 56, 30, 255))
    c.frame(8, 14, 48, 26, INK, 2)
    c.polygon([(48, 12), (112, 16), (120, 20), (48, 28)], (200, 205, 215, 255))
    c.text_centered('KNIFE', 64, 34, 1, PAPER)
    return c


def glow():
    """A soft round glow for additive overlays."""
    c = Canvas(128, 128)
    for y in range(128):
        for x in range(128):
            d = math.hypot(x - 63.5, y - 63.5) / 64.0
            a = max(0.0, 1.0 - d) ** 2
            c.px[y * 128 + x] = [255, 220, 140, int(round(a * 255))]
    return c



def library_background():
    """The second room: a library wall with shelves and the doorway back to
    the hall, drawn small (a texel is 4 x 4 pixels of the screen) and
    stretched."""
    c = Canvas(256, 192, WALL)
    c.vgradient(0, 130, 256, 192, FLOOR_TOP, FLOOR_LOW)
    # The right shelf is narrower than the left, to leave the right wall to
    # the doorway.
    for x0, w in ((20, 86), (150, 58)):
        c.rect(x0, 30, x0 + w, 126, (84, 54, 34, 255))
        c.frame(x0, 30, x0 + w, 126, INK, 2)
        for y in (54, 78, 102):
            c.rect(x0, y, x0 + w, y + 3, INK)
    # The doorway back to the hall: an arched frame round an opening that
    # shows the passage beyond, lit by the hall's lanterns. Its picture
    # fills the trigger shape T_DoorBack.
    dx, dz, dw, dh = LIBRARY_DOOR_BACK
    left, right = (512 + dx - dw // 2) // 4, (512 + dx + dw // 2) // 4
    top, bottom = (384 - dz - dh // 2) // 4, (384 - dz + dh // 2) // 4
    mid, arch = (left + right) / 2.0, (right - left) / 2.0
    frame = (120, 86, 58, 255)
    c.ellipse(mid, top + arch / 2, arch, arch / 2, INK)
    c.rect(left, int(top + arch / 2), right, bottom, INK)
    c.ellipse(mid, top + arch / 2 + 1, arch - 1, arch / 2 - 1, frame)
    c.rect(left + 1, int(top + arch / 2), right - 1, bottom, frame)
    inner = arch - 4
    spring = top + arch / 2 + 3
    passage_top, passage_low = (150, 108, 62, 255), (222, 170, 100, 255)
    c.ellipse(mid, spring, inner, inner / 2, passage_top)
    c.vgradient(int(mid - inner), int(spring), int(mid + inner) + 1, bottom, passage_top, passage_low)
    # The passage's far end, brightest, and its floor running in to it.
    c.rect(int(mid - inner / 2), int(spring + 6), int(mid + inner / 2) + 1, bottom - 14, (244, 206, 132, 255))
    c.polygon([(mid - inner, bottom), (mid + inner + 1, bottom), (mid + inner / 2 + 1, bottom - 14),
               (mid - inner / 2, bottom - 14)], (128, 88, 52, 255))
    c.rect(int(mid - inner), bottom - 1, int(mid + inner) + 1, bottom, INK)
    c.rect(int(mid) - 1, top, int(mid) + 2, top + 3, GOLD)  # the arch's keystone
    return c


def check_box(ticked, enabled=True):
    """A tick box of the menus, 28 x 28: an empty light box, or the same box
    with a bold dark tick in it, so the two read apart at a glance; a box
    that cannot be changed is greyed (and drawn dimmed by the menu), its
    tick still plain."""
    face = PAPER if enabled else (206, 198, 182, 255)
    edge = INK if enabled else (110, 100, 90, 255)
    mark = (120, 30, 20, 255) if enabled else (40, 30, 24, 255)
    c = Canvas(28, 28, face)
    c.frame(0, 0, 28, 28, edge, 3)
    if ticked:
        c.polygon([(5, 14), (9, 10), (12, 14), (21, 4), (25, 8), (12, 22)], mark)
    return c


def candle():
    c = Canvas(48, 96)
    c.rect(16, 30, 32, 90, PAPER)
    c.frame(16, 30, 32, 90, INK, 1)
    c.ellipse(24, 20, 6, 10, GLOW)
    return c


def library_desk(part):
    """The library's reading desk, where the keeper's logbook lies: its body
    (the logbook in the well under the lid, the dark slot the drawer sits
    in), its lid (lighter, with a band that scrolls as it lifts) or its
    drawer."""
    if part == 'body':
        c = Canvas(160, 96, (96, 62, 36, 255))
        c.rect(3, 3, 157, 26, (40, 26, 16, 255))
        c.rect(44, 7, 116, 24, PAPER)
        c.rect(79, 7, 81, 24, (150, 120, 90, 255))
        for y in (11, 15, 19):
            c.rect(50, y, 74, y + 1, INK)
            c.rect(86, y, 110, y + 1, INK)
        c.rect(0, 26, 160, 29, INK)
        c.text_centered('READING DESK', 80, 44, 1, PAPER)
        c.rect(22, 62, 138, 90, (28, 18, 12, 255))
        c.frame(0, 0, 160, 96, INK, 3)
        return c
    if part == 'lid':
        # Edged along its length only, so that the band runs on without a
        # seam as it scrolls.
        c = Canvas(160, 24, (140, 92, 52, 255))
        c.rect(0, 0, 160, 2, INK)
        c.rect(0, 22, 160, 24, INK)
        for x in range(0, 160, 16):
            c.rect(x, 9, x + 8, 15, GOLD)
        return c
    c = Canvas(112, 24, (120, 80, 46, 255))
    c.frame(0, 0, 112, 24, INK, 2)
    c.rect(50, 9, 62, 15, GOLD)
    return c


def moth():
    """A grey moth with its wings spread, seen from above."""
    c = Canvas(48, 32)
    wing = (150, 140, 124, 255)
    c.polygon([(24, 14), (4, 4), (2, 16), (22, 20)], wing)
    c.polygon([(24, 14), (44, 4), (46, 16), (26, 20)], wing)
    c.polygon([(23, 18), (8, 28), (20, 28)], (120, 110, 96, 255))
    c.polygon([(25, 18), (40, 28), (28, 28)], (120, 110, 96, 255))
    c.rect(22, 8, 26, 28, (70, 60, 50, 255))
    c.rect(20, 4, 22, 9, INK)
    c.rect(26, 4, 28, 9, INK)
    return c


# The shelf's hidden objects, in the order of the list's names (Inkwell,
# Quill, ...): each a small picture with a short label under it.
SHELF_THINGS = ('INKWELL', 'QUILL', 'SPECTACLES', 'HOURGLASS', 'CANDLE STUB', 'THIMBLE', 'WATCH', 'SEAL', 'COMPASS')
SHELF_THING_SIZE = (64, 56)


def ring(c, cx, cy, r, width, color):
    """A round ring: the disc, its middle left as it was."""
    for y in range(int(cy - r), int(cy + r) + 1):
        for x in range(int(cx - r), int(cx + r) + 1):
            if r - width <= math.hypot(x - cx, y - cy) <= r:
                c.put(x, y, color)


def shelf_thing(n):
    """Hidden object n of the shelf (1-based), drawn as the thing it is."""
    w, h = SHELF_THING_SIZE
    c = Canvas(w, h)
    silver = (190, 196, 206, 255)
    kind = SHELF_THINGS[n - 1]
    if kind == 'INKWELL':
        c.rect(18, 22, 46, 42, (30, 40, 90, 255))
        c.frame(18, 22, 46, 42, INK, 2)
        c.rect(26, 12, 38, 22, (30, 40, 90, 255))
        c.rect(24, 10, 40, 14, INK)
    elif kind == 'QUILL':
        c.polygon([(12, 42), (46, 6), (54, 10), (18, 44)], PAPER)
        c.polygon([(12, 42), (18, 44), (10, 48)], INK)
        for k in range(4):
            c.rect(28 + 5 * k, 26 - 5 * k, 31 + 5 * k, 28 - 5 * k, (160, 150, 130, 255))
    elif kind == 'SPECTACLES':
        ring(c, 20, 26, 11, 3, INK)
        ring(c, 44, 26, 11, 3, INK)
        c.rect(30, 22, 34, 25, INK)
        c.ellipse(20, 26, 7, 7, (170, 210, 230, 140))
        c.ellipse(44, 26, 7, 7, (170, 210, 230, 140))
    elif kind == 'HOURGLASS':
        c.rect(16, 4, 48, 9, (120, 78, 44, 255))
        c.rect(16, 39, 48, 44, (120, 78, 44, 255))
        c.polygon([(20, 9), (44, 9), (33, 24), (31, 24)], (200, 220, 230, 200))
        c.polygon([(31, 24), (33, 24), (44, 39), (20, 39)], (200, 220, 230, 200))
        c.polygon([(26, 39), (38, 39), (32, 31)], (220, 190, 120, 255))
    elif kind == 'CANDLE STUB':
        # Burnt down to a stub on its dish, wax run down its side.
        c.ellipse(32, 34, 14, 3, (120, 78, 44, 255))
        c.rect(25, 25, 39, 33, PAPER)
        c.frame(25, 25, 39, 33, INK, 1)
        c.rect(36, 27, 38, 32, (236, 226, 200, 255))
        c.ellipse(32, 17, 3, 6, GLOW)
        c.rect(31, 22, 33, 25, INK)
    elif kind == 'THIMBLE':
        c.polygon([(20, 44), (24, 14), (40, 14), (44, 44)], silver)
        c.ellipse(32, 14, 8, 4, silver)
        for y in range(20, 42, 6):
            for x in range(26, 40, 5):
                c.rect(x, y, x + 2, y + 2, (120, 126, 136, 255))
    elif kind == 'WATCH':
        c.ellipse(32, 27, 16, 16, GOLD)
        c.ellipse(32, 27, 12, 12, PAPER)
        c.rect(31, 17, 33, 28, INK)
        c.rect(31, 26, 40, 28, INK)
        ring(c, 32, 7, 5, 2, GOLD)
    elif kind == 'SEAL':
        c.rect(28, 6, 36, 28, (90, 56, 30, 255))
        c.ellipse(32, 8, 6, 5, (90, 56, 30, 255))
        c.ellipse(32, 36, 14, 8, (170, 30, 36, 255))
    elif kind == 'COMPASS':
        c.ellipse(32, 26, 17, 17, (120, 78, 44, 255))
        c.ellipse(32, 26, 13, 13, PAPER)
        c.polygon([(32, 14), (35, 26), (29, 26)], (190, 30, 30, 255))
        c.polygon([(29, 26), (35, 26), (32, 38)], INK)
    # The label under the thing, a line a word when it is longer than the
    # picture is wide.
    lines = kind.split(' ') if len(kind) * 6 - 1 > w else [kind]
    for i, line in enumerate(lines):
        c.text_centered(line, w // 2, h - 8 * (len(lines) - i), 1, PAPER)
    return c


def library_flag():
    """The hall's banner, hung from a rod in the arch of the library's
    doorway back: the way to the hall in words and an arrow. Its pointed
    foot stirs in the draught from the hall (Flag.xaf, tools/make_anim.py)."""
    w, h = LIBRARY_BANNER[2], LIBRARY_BANNER[3]
    c = Canvas(w, h)
    c.polygon([(0, 4), (w, 4), (w, h - 16), (w // 2, h), (0, h - 16)], GOLD)
    c.polygon([(3, 7), (w - 3, 7), (w - 3, h - 18), (w // 2, h - 4), (3, h - 18)], (36, 60, 100, 255))
    c.rect(0, 0, w, 5, INK)
    c.text_centered('TO THE', w // 2, 13, 1, PAPER)
    c.text_centered('HALL', w // 2, 25, 2, PAPER)
    # The arrow points on through the doorway.
    c.rect(w // 2 - 22, 52, w // 2 + 6, 60, GOLD)
    c.polygon([(w // 2 + 6, 45), (w // 2 + 22, 56), (w // 2 + 6, 67)], GOLD)
    return c


def star_scatter(c, count, xs, ys, colour):
    """A fixed scatter of one-pixel stars: star i stands at start + i * step
    modulo span on each axis (xs and ys are (start, step, span))."""
    for i in range(count):
        x = xs[0] + (i * xs[1]) % xs[2]
        y = ys[0] + (i * ys[1]) % ys[2]
        c.rect(x, y, x + 1, y + 1, colour)


def library_window():
    """The keeper's night outside the library: a moonlit sky with stars."""
    c = Canvas(128, 64, (30, 36, 78, 255))
    c.vgradient(0, 0, 128, 64, (16, 20, 52, 255), (52, 60, 104, 255))
    star_scatter(c, 14, (6, 37, 116), (5, 23, 44), (220, 225, 245, 255))
    # The moon, a crescent high in the right pane with a faint halo.
    c.ellipse(100, 17, 12, 12, (70, 78, 120, 255))
    c.ellipse(100, 17, 7, 7, (240, 234, 200, 255))
    c.ellipse(103, 15, 6, 6, (70, 78, 120, 255))
    c.frame(0, 0, 128, 64, INK, 4)
    c.rect(62, 0, 66, 64, INK)
    return c


def library_bird(n):
    """Frame n of the bird's wing beat: wings up, level, down."""
    c = Canvas(32, 32)
    c.ellipse(16, 16, 6, 4, INK)
    wing = {1: -8, 2: 0, 3: 8}[n]
    c.polygon([(4, 16 + wing), (16, 14), (28, 16 + wing), (16, 18)], INK)
    return c


def library_pond():
    c = Canvas(64, 64)
    c.vgradient(0, 0, 64, 64, (60, 100, 160, 200), (20, 40, 90, 120))
    for y in (12, 28, 44):
        c.rect(8, y, 56, y + 2, (150, 190, 230, 160))
    return c


def desk_close():
    """The close-up of the desk's top, drawn small and stretched. Its title
    is a picture of its own (desk_title.png, S_Title of the close-up's
    model), as a room's is."""
    c = Canvas(256, 192, (120, 78, 44, 255))
    c.frame(0, 0, 256, 192, INK, 6)
    c.rect(20, 150, 236, 156, INK)
    return c


def desk_title():
    """The desk close-up's title, in the rooms' lettering."""
    return room_title('DESK', 5)


def cross():
    c = Canvas(48, 48)
    c.rect(4, 20, 44, 28, INK)
    c.rect(20, 4, 28, 44, INK)
    return c


def load_sky():
    c = Canvas(1024, 768)
    c.vgradient(0, 0, 1024, 768, NIGHT_TOP, (70, 46, 60, 255))
    for i in range(60):  # a fixed scatter of stars
        x = (i * 397) % 1024
        y = (i * 211) % 420
        c.rect(x, y, x + 2, y + 2, (230, 230, 250, 255))
    c.rect(0, 600, 1024, 768, (26, 18, 20, 255))
    c.polygon([(300, 600), (512, 420), (724, 600)], (40, 28, 30, 255))
    c.rect(380, 500, 644, 600, (40, 28, 30, 255))
    for x in (420, 500, 580):
        c.rect(x, 530, x + 24, 570, GLOW)
    return c


def load_sky_top():
    c = Canvas(1024, 160)
    c.vgradient(0, 0, 1024, 160, (10, 10, 30, 230), (10, 10, 30, 0))
    return c


def load_logo():
    c = Canvas(640, 160)
    c.text_centered('LANTERN HALL TALE', 320, 40, 6, GOLD)
    c.text_centered("A KEEPER'S NIGHT", 320, 110, 3, PAPER)
    return c


def load_panel():
    c = Canvas(640, 64)
    c.rect(0, 0, 640, 64, (30, 20, 16, 220))
    c.frame(0, 0, 640, 64, GOLD, 3)
    return c


def load_bar_mask():
    c = Canvas(576, 32, (44, 30, 24, 255))
    c.frame(0, 0, 576, 32, (60, 42, 32, 255), 2)
    return c


def load_bar():
    c = Canvas(576, 32)
    c.hgradient(0, 0, 576, 32, (200, 120, 40, 255), (255, 226, 130, 255))
    c.rect(0, 0, 576, 3, (255, 240, 200, 255))
    return c


def load_decor():
    c = Canvas(720, 96)
    for i in range(12):
        x = 30 + i * 60
        c.ellipse(x, 48, 10, 14, (255, 200, 96, 180))
        c.rect(x - 2, 20, x + 2, 34, INK)
    c.text_centered('LOADING', 360, 74, 2, PAPER)
    return c


def border():
    c = Canvas(64, 64, (20, 14, 12, 255))
    for y in range(0, 64, 8):
        c.rect(0, y, 64, y + 1, (34, 24, 20, 255))
    return c


def logo_slide(lines, accent):
    c = Canvas(800, 600, (12, 10, 16, 255))
    c.frame(40, 40, 760, 560, accent, 6)
    c.ellipse(400, 220, 60, 80, accent)
    c.ellipse(400, 230, 36, 50, GLOW)
    y = 360
    for text, scale in lines:
        c.text_centered(text, 400, y, scale, PAPER)
        y += 10 * scale
    return c


# The pointers. Each part of one is a shape filled with its colour and
# edged in ink on its own outline, so a pointer reads over the hall's light
# things (paper, the key's gold) by its edge and over its dark ones (the
# desk, the walls) by its fill. Parts are laid back to front, and a later
# part's edge crosses an earlier one: that is how a hand's fingers stand
# apart at 32 x 32.

SKIN = (250, 228, 196, 255)
BRASS = (214, 168, 70, 255)
WOOD = (188, 126, 68, 255)
IRIS = (60, 120, 200, 255)


def polygon_pixels(points):
    """The pixels whose centres lie inside a polygon."""
    ys = [p[1] for p in points]
    return {(x, y) for y, x0, x1 in polygon_spans(points, int(min(ys)), int(max(ys)) + 1) for x in range(x0, x1)}


def disc_pixels(cx, cy, r):
    """The pixels of a disc, as Canvas.ellipse covers them."""
    return {(x, y) for y in range(int(cy - r), int(cy + r) + 1) for x in range(int(cx - r), int(cx + r) + 1)
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r}


def on_edge(pixels, x, y):
    """Whether a pixel of the shape has a side neighbour outside it."""
    return any(p not in pixels for p in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)))


def inked(c, pixels, fill, line=INK):
    """Fills the shape's pixels, those on its edge in the line's colour."""
    for x, y in sorted(pixels):
        c.put(x, y, line if on_edge(pixels, x, y) else fill)


def finger(base, tip, width):
    """A finger (or a handle, or a lash) from the middle of its base to the
    middle of its rounded tip: its pixels."""
    (bx, by), (tx, ty) = base, tip
    length = math.hypot(tx - bx, ty - by)
    ux, uy = (tx - bx) / length, (ty - by) / length
    nx, ny = -uy * width / 2, ux * width / 2
    points = [(bx + nx, by + ny)]
    for k in range(7):  # the tip's half circle
        a = math.pi * k / 6
        points.append((tx + nx * math.cos(a) + ux * width / 2 * math.sin(a),
                       ty + ny * math.cos(a) + uy * width / 2 * math.sin(a)))
    points.append((bx - nx, by - ny))
    return polygon_pixels(points)


def pointer_arrow(c):
    inked(c, polygon_pixels([(1, 1), (1, 24), (7, 18), (12, 29), (16, 27), (11, 17), (19, 17)]), PAPER)


def pointer_cog(c):
    """A cog with square teeth round its hole: it uses a thing on another.
    Its ink edge keeps it a cog over the lantern's brass."""
    cog = disc_pixels(16, 16, 10.5)
    for a in range(8):
        t = a * math.pi / 4 + math.pi / 8
        ux, uy = math.cos(t), math.sin(t)
        cog |= polygon_pixels([(16 + ux * 8 - uy * 3, 16 + uy * 8 + ux * 3),
                               (16 + ux * 15 - uy * 2.6, 16 + uy * 15 + ux * 2.6),
                               (16 + ux * 15 + uy * 2.6, 16 + uy * 15 - ux * 2.6),
                               (16 + ux * 8 + uy * 3, 16 + uy * 8 - ux * 3)])
    inked(c, cog - disc_pixels(16, 16, 4.5), GOLD)


def pointer_take(c):
    """An open hand reaching to take: four fingers spread apart and the
    thumb out to the side, each edged in ink."""
    palm = [(8, 15), (27, 15), (27, 23), (23, 30), (12, 30), (8, 24)]
    inked(c, finger((12, 25), (3, 14), 5.4), SKIN)
    inked(c, polygon_pixels(palm), SKIN)
    for base, tip in (((10.5, 17), (8.5, 4.5)), ((15.5, 17), (15, 2.5)), ((20.5, 17), (21.5, 3.5)),
                      ((25, 18), (28, 8))):
        inked(c, finger(base, tip, 5.2), SKIN)
    # The fingers' roots under the palm's fill again, inside its edge, so
    # that they rise from it.
    inked(c, polygon_pixels([(9, 16), (26, 16), (26, 23), (22.5, 29), (12.5, 29), (9, 24)]), SKIN, SKIN)


def pointer_click(c):
    """A hand pointing its first finger: it clicks. Gold, because the things
    one points at with it are often paper coloured (the library's tall
    candle, the piano's keys), and a paper hand over them showed only its
    edge, as if the pointer had gone."""
    inked(c, finger((13.5, 16), (13.5, 3), 6.2), GOLD)
    # The other three fingers curled under, then the fist and the thumb
    # laid across its front.
    for x, top in ((18.5, 14.5), (22.5, 15.5), (26.5, 17)):
        inked(c, finger((x, 27), (x, top), 5.2), GOLD)
    inked(c, polygon_pixels([(10, 15), (16, 15), (16, 20), (29, 19), (29, 25), (25, 31), (14, 31), (10, 26)]), GOLD)
    inked(c, finger((25, 23), (9, 20), 5.4), GOLD)


def pointer_eye(c):
    """An eye, to look closer: a white almond edged in ink, the iris blue."""
    top = [(1.5 + 29 * k / 24, 16 - 10 * math.sin(math.pi * k / 24)) for k in range(25)]
    bottom = [(1.5 + 29 * k / 24, 16 + 8 * math.sin(math.pi * k / 24)) for k in range(24, -1, -1)]
    inked(c, polygon_pixels(top + bottom), PAPER)
    inked(c, disc_pixels(16, 15.5, 6.2), IRIS)
    c.ellipse(16, 15.5, 2.5, 2.5, INK)
    c.rect(12, 11, 14, 13, (255, 255, 255, 255))


def pointer_magnifier(c):
    """A magnifier, to search: a brass ring and a wooden handle edged in
    ink, the glass pale between."""
    inked(c, finger((19.5, 19.5), (29, 29), 6), WOOD)
    inked(c, disc_pixels(13, 13, 11.5) - disc_pixels(13, 13, 7.5), BRASS)
    c.ellipse(13, 13, 7.5, 7.5, (200, 220, 240, 200))
    c.rect(9, 8, 12, 10, (255, 255, 255, 230))


POINTERS = {'cur_def': pointer_arrow, 'cur_shesternya': pointer_cog, 'cur_vzat': pointer_take,
            'cur_click': pointer_click, 'cur_glaz': pointer_eye, 'cur_lupa': pointer_magnifier}


def cursor(kind):
    c = Canvas(32, 32)
    POINTERS[kind](c)
    return c


CURSORS = [  # name, hot spot
    ('cur_def', 1, 1),
    ('cur_shesternya', 16, 16),
    ('cur_vzat', 16, 16),
    ('cur_click', 14, 2),
    ('cur_glaz', 16, 16),
    ('cur_lupa', 13, 13),
]

# ---------------------------------------------------------------------------
# The hall's moving things (scene effect objects of Back_1_anim.xml)


def hall_picture(n):
    """A frame of the flickering picture: the same landscape, its sky lit
    differently in each frame."""
    skies = {1: (40, 48, 96, 255), 2: (70, 60, 120, 255), 3: (110, 80, 130, 255), 4: (70, 60, 120, 255),
             6: (200, 40, 40, 255)}
    c = Canvas(80, 60, INK)
    c.vgradient(4, 4, 76, 40, skies[n], NIGHT_LOW)
    c.rect(4, 40, 76, 56, (40, 70, 40, 255))
    c.ellipse(58, 16, 6, 6, (230, 230, 210, 255))
    c.frame(0, 0, 80, 60, GOLD, 3)
    return c


def hall_candle():
    c = Canvas(24, 48)
    c.rect(8, 8, 16, 40, PAPER)
    c.rect(2, 40, 22, 48, GOLD)
    return c


def hall_flame(n):
    """A candle flame in four frames that differ in height and lean, so
    that it flickers as the frames take turns."""
    lean, top, width = ((0, 0, 6), (5, 6, 5), (-1, 12, 7), (-5, 4, 5))[n - 1]
    c = Canvas(16, 32)
    c.polygon([(8 + lean, top), (8 + width, 21), (8, 31), (8 - width, 21)], (255, 170, 60, 230))
    c.ellipse(8 + lean // 2, 23, 2 + width // 3, 6 - top // 4, (255, 240, 180, 255))
    return c


def hall_candle_glow(n):
    c = Canvas(64, 64)
    r = (20, 24, 28)[n - 1]
    c.ellipse(32, 32, r, r, (255, 200, 120, 90))
    c.ellipse(32, 32, r // 2, r // 2, (255, 230, 170, 160))
    return c


def hall_cupboard():
    """The cupboard with its door off: the keeper's stores inside, spare
    candles on the upper shelf and a tin of lamp oil on the lower, right of
    where the open door stands."""
    c = Canvas(120, 160, (70, 46, 30, 255))
    c.frame(0, 0, 120, 160, INK, 4)
    c.rect(10, 10, 110, 150, (24, 16, 12, 255))
    for y in (70, 130):
        c.rect(10, y, 110, y + 4, (96, 64, 40, 255))
    for x in (40, 56, 72, 88):
        c.rect(x, 40, x + 8, 70, PAPER)
        c.frame(x, 40, x + 8, 70, INK, 1)
        c.rect(x + 3, 35, x + 5, 40, INK)
    c.rect(44, 94, 92, 130, (120, 126, 136, 255))
    c.frame(44, 94, 92, 130, INK, 2)
    c.rect(62, 86, 74, 94, (120, 126, 136, 255))
    c.text_centered('OIL', 68, 108, 1, INK)
    c.text_centered('CUPBOARD', 60, 2, 1, PAPER)
    return c


def hall_cupboard_door():
    c = Canvas(100, 140, (110, 74, 46, 255))
    c.frame(0, 0, 100, 140, INK, 4)
    c.frame(12, 12, 88, 128, INK, 2)
    c.ellipse(86, 70, 4, 4, GOLD)
    return c


def hall_portrait(night):
    c = Canvas(90, 110, INK)
    c.rect(6, 6, 84, 104, (30, 30, 60, 255) if night else (150, 170, 200, 255))
    c.ellipse(45, 44, 18, 22, (220, 190, 160, 255))
    c.rect(24, 70, 66, 104, (60, 40, 90, 255))
    if night:
        c.rect(34, 40, 42, 44, INK)
        c.rect(48, 40, 56, 44, INK)
    else:
        c.ellipse(38, 42, 3, 3, INK)
        c.ellipse(52, 42, 3, 3, INK)
    c.frame(0, 0, 90, 110, GOLD, 4)
    return c


def hall_cat():
    c = Canvas(96, 64)
    c.ellipse(48, 44, 30, 16, (60, 60, 66, 255))
    c.ellipse(76, 28, 12, 11, (60, 60, 66, 255))
    c.polygon([(68, 20), (70, 8), (75, 18)], (60, 60, 66, 255))
    c.polygon([(80, 18), (85, 8), (87, 20)], (60, 60, 66, 255))
    c.rect(10, 40, 22, 44, (60, 60, 66, 255))
    c.ellipse(80, 27, 2, 2, GOLD)
    return c


def hall_mist():
    """Wisps that tile across the width, transparent at top and bottom."""
    w, h = 256, 64
    c = Canvas(w, h)
    for y in range(h):
        edge = min(y, h - 1 - y) / (h / 2.0)
        for x in range(w):
            wave = 0.5 + 0.5 * math.sin(2 * math.pi * x / w * 3) * math.sin(2 * math.pi * y / h)
            a = int(90 * edge * (0.4 + 0.6 * wave))
            c.put(x, y, (200, 200, 220, a))
    return c


def hall_sign():
    c = Canvas(160, 48, (110, 74, 46, 255))
    c.frame(0, 0, 160, 48, INK, 3)
    c.text_centered('LIBRARY', 80, 17, 2, PAPER)
    return c


def hall_chain_lamp():
    c = Canvas(40, 120)
    c.rect(19, 0, 21, 80, INK)
    c.polygon([(8, 80), (32, 80), (26, 110), (14, 110)], GOLD)
    c.ellipse(20, 98, 6, 8, GLOW)
    return c


def hall_vane():
    c = Canvas(96, 32)
    c.rect(8, 14, 80, 18, INK)
    c.polygon([(80, 6), (95, 16), (80, 26)], INK)
    c.polygon([(0, 4), (16, 14), (16, 18), (0, 28)], GOLD)
    return c


def hall_effect_pictures():
    """Texture files of the hall's moving things. hall_picture05 is left out
    on purpose: the flip-book's numbered series ends before it, so
    hall_picture06 is never shown."""
    pictures = {'hall_picture%02d.png' % n: hall_picture(n) for n in (1, 2, 3, 4, 6)}
    pictures.update({'hall_flame%02d.png' % n: hall_flame(n) for n in range(1, 5)})
    pictures.update({'hall_candle_glow%02d.png' % n: hall_candle_glow(n) for n in range(1, 4)})
    pictures.update({
        'hall_candle.png': hall_candle(),
        'hall_cupboard.png': hall_cupboard(),
        'hall_cupboard_door.png': hall_cupboard_door(),
        'hall_portrait_day.png': hall_portrait(False),
        'hall_portrait_night.png': hall_portrait(True),
        'hall_cat.png': hall_cat(),
        'hall_mist.png': hall_mist(),
        'hall_sign.png': hall_sign(),
        'hall_chain_lamp.png': hall_chain_lamp(),
        'hall_vane.png': hall_vane(),
    })
    return pictures


def hall_effect_meshes(hall, triggers):
    """The meshes of the hall's moving things in Back_1.zorm and the trigger
    shapes of the cupboard door's frames in Back_1_tr.zorm (screen point
    (sx, sy) is scene point (sx - 512, sy 384 - sy))."""
    for m in ('candle', 'cupboard', 'cupboard_door', 'portrait_day', 'portrait_night', 'cat', 'sign',
              'chain_lamp', 'vane'):
        hall.material('hall_' + m, 'hall_%s.png' % m)
    hall.material('hall_picture', 'hall_picture01.png')
    for n in range(1, 5):
        hall.material('hall_flame%02d' % n, 'hall_flame%02d.png' % n, 'MT_TEXTURE_ALPHA_SMOOTH_OVERLAY')
    hall.material('hall_candle_glow', 'hall_candle_glow01.png', 'MT_TEXTURE_ALPHA_SMOOTH_OVERLAY')
    hall.material('hall_mist', 'hall_mist.png')
    # The picture hangs on the right wall under the orchard's window,
    # between the two lessons' boxes.
    hall.quad('S_Picture', 432, 12, -18, 80, 60, 'hall_picture')
    # The candle stands on the desk's left end.
    hall.quad('S_Candle', -128, 25, 16, 24, 48, 'hall_candle')
    for n in range(1, 5):
        hall.quad('S_Flame%02d' % n, -128, 26, 56, 16, 32, 'hall_flame%02d' % n)
    hall.quad('S_CandleGlow', -128, 27, 56, 64, 64, 'hall_candle_glow')
    # The cupboard stands in the left corner in front, below the lantern.
    hall.quad('S_Cupboard', -448, 12, -212, 120, 160, 'hall_cupboard')
    # The door opens towards the viewer: narrower each frame, hinged left.
    for n, w in ((1, 100), (2, 70), (3, 40), (4, 16)):
        hall.quad('S_CupboardDoor%02d' % n, -498 + w / 2.0, 14, -212, w, 140, 'hall_cupboard_door')
        triggers.triangles('T_CupboardDoor%02d' % n, rect_triangles(-498 + w / 2.0, -212, w, 140, 14))
    # The portrait hangs left of the door, above the lantern.
    hall.quad('S_Portrait_Day', -456, 12, 160, 72, 88, 'hall_portrait_day')
    hall.quad('S_Portrait_Night', -456, 13, 160, 72, 88, 'hall_portrait_night')
    # The cat sleeps on the floor between the cupboard and the hearth.
    hall.quad('S_Cat', -232, 40, -254, 96, 64, 'hall_cat')
    hall.quad('S_Mist', 0, 45, -330, 1024, 64, 'hall_mist', uv=(0.0, 0.0, 4.0, 1.0))
    # The door's sign on its arch, below the keeper's tips bar: it names
    # the room the door leads to, as the tips do ("the library door").
    door = HALL_DOOR_X - 512
    hall.quad('S_Sign', door, 15, 232, 160, 48, 'hall_sign', pivot=(door, 15, 256))
    hall.quad('S_ChainLamp_6', 8, 12, 264, 40, 120, 'hall_chain_lamp', pivot=(8, 12, 324))
    hall.quad('S_Vane', 318, 8, 190, 96, 32, 'hall_vane')


# ---------------------------------------------------------------------------
# The arrow the pointer turns into over a way out of a room. The panel draws
# the way's own mesh (its portal entry's NameModel) with its middle on the
# pointer and bobs it along the line from where the mesh rests toward the
# middle of the way's trigger shape; the scene never draws it. So each mesh
# rests on the side of its way away from where the way leads, and the arrow
# first bobs toward the way out.

WAY_ARROW_SIZE = 56  # the picture's side, drawn pixel for pixel: about a pointer's size
WAY_ARROW_REST = 96  # how far from its way's middle an arrow rests
# The arrows by mesh, each with where it points: up, down, right on the
# screen, or in, through a door in the back wall (an up arrow seen going
# away from the player).
WAY_ARROWS = {
    'S_ArrowDoor': 'in',     # the hall's door on to the library
    'S_ArrowBack': 'right',  # the library's doorway back to the hall, in its right wall
    'S_ArrowUp': 'up',       # the library's hatch up to the lamp room
    'S_ArrowDown': 'down',   # the lamp room's hatch down to the library
}
# Where each way leads in the scene (x, z).
WAY_DIRECTIONS = {'in': (0, 1), 'up': (0, 1), 'down': (0, -1), 'right': (1, 0)}


def way_arrow_picture(way):
    """The arrow pointing `way`: gold in an ink outline and a pale rim, so
    that it reads on the darkest wall and the brightest window alike;
    opaque, on a clear ground."""
    n = WAY_ARROW_SIZE
    mid = n / 2.0
    if way == 'in':
        # Going away from the player: the shaft narrows toward a flat head,
        # lit where it is near.
        shape = [(mid, 10), (mid + 20, 26), (mid + 5, 26), (mid + 15, 50), (mid - 15, 50), (mid - 5, 26),
                 (mid - 20, 26)]
        near, far = GLOW, (176, 128, 40, 255)
    else:
        shape = [(mid, 6), (mid + 21, 27), (mid + 8, 27), (mid + 8, 50), (mid - 8, 50), (mid - 8, 27),
                 (mid - 21, 27)]
        near, far = GOLD, GLOW
    inside = polygon_pixels(shape)
    edge = [(x, y) for x, y in inside if on_edge(inside, x, y)]
    up = Canvas(n, n)
    for y in range(n):
        for x in range(n):
            if (x, y) in inside:
                up.put(x, y, blend(far, near, min(1.0, max(0.0, (y - 8) / 42.0))))
                continue
            d = min((x - ex) ** 2 + (y - ey) ** 2 for ex, ey in edge)
            if d <= 3.25 ** 2:
                up.put(x, y, INK)
            elif d <= 5.25 ** 2:
                up.put(x, y, PAPER)
    # Turned from pointing up to pointing `way`.
    c = Canvas(n, n)
    for y in range(n):
        for x in range(n):
            sx, sy = {'down': (x, n - 1 - y), 'right': (y, n - 1 - x)}.get(way, (x, y))
            c.px[y * n + x] = list(up.px[sy * n + sx])
    return c


def way_arrow(model, name, way_box):
    """The arrow mesh `name` of the way whose trigger shape is way_box
    (middle x, z and size), resting WAY_ARROW_REST from the way's middle on
    the side away from where it leads."""
    way = WAY_ARROWS[name]
    dx, dz = WAY_DIRECTIONS[way]
    model.material('way_arrow_' + way, 'way_arrow_%s.png' % way)
    model.quad(name, way_box[0] - dx * WAY_ARROW_REST, 60, way_box[1] - dz * WAY_ARROW_REST, WAY_ARROW_SIZE,
               WAY_ARROW_SIZE, 'way_arrow_' + way)


# ---------------------------------------------------------------------------
# Model files


class Model:
    """An OBJ file with its MTL: textured quads in the scene plane."""

    def __init__(self, name):
        self.name = name
        self.obj = ['# Made by tools/make_art.py', 'mtllib %s.mtl' % name]
        self.mtl = ['# Made by tools/make_art.py']
        self.materials = set()
        self.count = 0

    def material(self, name, texture, render='MT_TEXTURE_ALPHA_SMOOTH'):
        if name in self.materials:
            return
        self.materials.add(name)
        self.mtl += ['', 'newmtl %s' % name, 'Ka 0 0 0', 'Kd 1 1 1', 'd 1', 'map_Kd %s' % texture,
                     'render %s' % render]

    def quad(self, name, cx, y, cz, w, h, material=None, pivot=None, uv=(0.0, 0.0, 1.0, 1.0)):
        """A w x h quad centred on (cx, cz) at depth y (x across, z up)."""
        x0, x1, z0, z1 = cx - w / 2.0, cx + w / 2.0, cz - h / 2.0, cz + h / 2.0
        self.obj.append('o %s' % name)
        if pivot is not None:
            self.obj.append('#@pivot %g %g %g' % pivot)
        for x, z in ((x0, z0), (x1, z0), (x1, z1), (x0, z1)):
            self.obj.append('v %g %g %g' % (x, y, z))
        u0, v0, u1, v1 = uv
        for u, v in ((u0, v0), (u1, v0), (u1, v1), (u0, v1)):
            self.obj.append('vt %g %g' % (u, v))
        if material:
            self.obj.append('usemtl %s' % material)
        b = self.count
        self.obj.append('f %d/%d %d/%d %d/%d %d/%d' % (b + 1, b + 1, b + 2, b + 2, b + 3, b + 3, b + 4, b + 4))
        self.count += 4

    def grid(self, name, cx, y, top, w, h, rows, material, pivot):
        """A w x h quad hanging down from z = top, cut into rows strips (so
        that its vertices can be bent row by row)."""
        self.obj.append('o %s' % name)
        self.obj.append('#@pivot %g %g %g' % pivot)
        for r in range(rows + 1):
            z = top - h * r / float(rows)
            for x in (cx - w / 2.0, cx + w / 2.0):
                self.obj.append('v %g %g %g' % (x, y, z))
        for r in range(rows + 1):
            for u in (0.0, 1.0):
                self.obj.append('vt %g %g' % (u, 1.0 - r / float(rows)))
        self.obj.append('usemtl %s' % material)
        b = self.count
        for r in range(rows):
            i = b + 2 * r
            self.obj.append('f %d/%d %d/%d %d/%d %d/%d' % (i + 1, i + 1, i + 2, i + 2, i + 4, i + 4, i + 3, i + 3))
        self.count += 2 * (rows + 1)

    def box_of(self, name):
        """The (centre x, centre z, width, height) of a mesh written so far:
        a trigger shape laid over it follows the mesh wherever it is put."""
        xs, zs, inside = [], [], False
        for line in self.obj:
            if line.startswith('o '):
                inside = line[2:] == name
            elif inside and line.startswith('v '):
                _, x, _, z = line.split()
                xs.append(float(x))
                zs.append(float(z))
        return (min(xs) + max(xs)) / 2.0, (min(zs) + max(zs)) / 2.0, max(xs) - min(xs), max(zs) - min(zs)

    def triangles(self, name, corners):
        """A trigger shape: triangles of (x, y, z) corners."""
        self.obj.append('o %s' % name)
        for i in range(0, len(corners), 3):
            for x, y, z in corners[i:i + 3]:
                self.obj.append('v %g %g %g' % (x, y, z))
            b = self.count
            self.obj.append('f %d %d %d' % (b + 1, b + 2, b + 3))
            self.count += 3

    def points(self, name, pts):
        self.obj.append('o %s' % name)
        first = self.count + 1
        for x, y, z in pts:
            self.obj.append('v %g %g %g' % (x, y, z))
        self.count += len(pts)
        self.obj.append('p ' + ' '.join(str(i) for i in range(first, self.count + 1)))

    def write(self, folder, extension='zorm'):
        # Trigger and point models have no material: naming a material file
        # that is never written would only be reported as missing.
        has_materials = len(self.mtl) > 1
        lines = self.obj if has_materials else [l for l in self.obj if not l.startswith('mtllib ')]
        write_lines(os.path.join(folder, '%s.%s' % (self.name, extension)), lines)
        if has_materials:
            write_lines(os.path.join(folder, '%s.mtl' % self.name), self.mtl)


# Where the library's nine hidden objects lie: on the shelf and about the
# room, clear of the panel, the door back and the other clickable things.
# The library's hatch up to the lamp room, high in the right corner over the
# doorway back (its middle x, z and its size: its picture and its trigger
# shape): below the title, right of the right shelf, clear of the bars the
# game shows over the top left (x 16 .. 536, y 16 .. 120) and of the
# dialog's top line (y 0 .. 29), so that it stays in sight and in reach
# while a tip or the keeper's word shows.
LIBRARY_HATCH = (420, 230, 128, 90)
# The way back to the hall: an open doorway in the right wall (its middle
# x, z and its size; each edge falls on an edge of the background's texels,
# 4 pixels of the screen), right of the narrower right shelf, standing on
# the floor and clear of the candle, the panel and the hint button; the
# hall's banner hangs from a rod in its arch (the rod's middle x, z; the
# banner's size).
LIBRARY_DOOR_BACK = (420, 0, 144, 304)
LIBRARY_BANNER = (420, 122, 72, 96)
# The title at the top right, right of the sky window; the small rain window
# stands at the top left, left of the sky window.
LIBRARY_TITLE = (858, 56)
LIBRARY_RAIN_WINDOW = (-182, 327)
LIBRARY_KEEPER = (-210, -176)
LIBRARY_KEEPER_TALK = (-120, -80)
# The reading desk stands on the floor at the left, clear of the shelf's
# things, the keeper and the panel; tools/make_anim.py lifts its lid and
# slides its drawer from here.
LIBRARY_DESK = (-400, -210)
LIBRARY_HOG_PLACES = ((-380, 220), (-260, 220), (-140, 220), (-380, 20), (-260, 120), (-140, 20),
                      (0, -100), (200, 40), (240, -60))


def wrap_border(canvas):
    """The canvas inside a one-texel border copied from its opposite edges,
    and the texture coordinates of the canvas inside it. Stretched over a
    quad with those coordinates it shows what the canvas repeating at its
    edges showed, and since it is sampled no nearer its edges than half a
    texel, the device may clamp it (a software rasteriser's fast path)."""
    w, h = canvas.w, canvas.h
    out = Canvas(w + 2, h + 2)
    for y in range(h + 2):
        for x in range(w + 2):
            out.px[y * (w + 2) + x] = list(canvas.px[((y - 1) % h) * w + (x - 1) % w])
    return out, (1.0 / (w + 2), 1.0 / (h + 2), (w + 1.0) / (w + 2), (h + 1.0) / (h + 2))


def rect_triangles(cx, cz, w, h, y=0.0):
    x0, x1, z0, z1 = cx - w / 2.0, cx + w / 2.0, cz - h / 2.0, cz + h / 2.0
    return [(x0, y, z0), (x1, y, z0), (x1, y, z1), (x0, y, z0), (x1, y, z1), (x0, y, z1)]


# ---------------------------------------------------------------------------
# Render settings

SETTINGS = [  # name, blend, depth test, depth write, lighting, second texture, alpha cut
    ('MT_TEXTURE', 'none', 1, 1, 1, 'none', 0),
    ('MT_TEXTURE_ALPHA_SMOOTH', 'alpha', 1, 1, 1, 'none', 0),
    ('MT_TEXTURE_ALPHA_CULL_NONE', 'alpha', 1, 1, 1, 'none', 0),
    ('MT_TEXTURE_ALPHA_CUT', 'alpha', 1, 1, 1, 'none', 128),
    ('MT_TEXTURE_ALPHA_LOGO', 'alpha', 0, 0, 0, 'none', 0),
    ('MT_TEXTURE_ALPHA_SMOOTH_SECONDTEX_MULTALPHA', 'alpha', 1, 0, 1, 'multalpha', 0),
    ('MT_TEXTURE_ALPHA_SMOOTH_OVERLAY', 'add', 0, 0, 1, 'none', 0),
    ('MT_PARTICLE', 'alpha', 1, 0, 0, 'none', 0),
    ('MT_PARTICLE_OVERLAY', 'add', 1, 0, 0, 'none', 0),
    ('MT_PARTICLE_GAME', 'add', 0, 0, 0, 'none', 0),
    ('MT_FIRE', 'add', 1, 0, 1, 'none', 0),
    ('MT_LUCHI_PIL', 'add', 1, 0, 1, 'modulate', 0),
    ('MT_STRUYA', 'alpha', 1, 0, 1, 'none', 0),
    ('RS_FONTRENDER', 'alpha', 0, 0, 0, 'none', 0),
]


def settings_xml():
    """The lines of the render settings file."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- Render settings of the sample game (made by tools/make_art.py). -->',
             '<RenderSetings>']
    for name, blend, test, write, light, second, cut in SETTINGS:
        lines.append('  <Seting Name="%s" Blend="%s" DepthTest="%d" DepthWrite="%d" Cull="none" Filter="linear"'
                     ' SecondTex="%s" AlphaCut="%d" Lighting="%d"/>' % (name, blend, test, write, second, cut, light))
    lines.append('</RenderSetings>')
    return lines


def cursors_xml():
    """The lines of the cursor list."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- Cursor list of the sample game (made by tools/make_art.py). -->',
             '<Cursors>']
    for name, hx, hy in CURSORS:
        lines.append('  <Cursor Name="%s" Image="Data\\Cursors\\%s.png" HotX="%d" HotY="%d"/>' % (name, name, hx, hy))
    lines.append('  <Hint Name="hint_def" Font="DejaVuSans.ttf" Height="16" Color="0xFFF4E6C4" Back="0xC0201410"'
                 ' Padding="6"/>')
    lines.append('</Cursors>')
    return lines


# ---------------------------------------------------------------------------


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    game = os.path.join(root, 'Game')
    textures = os.path.join(game, 'Data', 'Textures')
    models = os.path.join(game, 'Data', 'Models')
    cursors = os.path.join(game, 'Data', 'Cursors')
    logo = os.path.join(game, 'DataLoc', 'Logo')
    for d in (textures, models, cursors, logo):
        os.makedirs(d, exist_ok=True)

    def save(folder, name, canvas, alpha=True):
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(canvas.png(alpha))

    pictures = {
        'hall_back.png': (hall_background(), False),
        'hall_lantern.png': (lantern(), True),
        'hall_lantern_dark.png': (lantern(False), True),
        'hall_key.png': (key(), True),
        'credits_lantern.png': (credits_lantern(), False),
        'hall_desk.png': (desk(), True),
        'hall_wick.png': (wick(), True),
        'hall_knife.png': (knife(), True),
        'hall_title.png': (room_title('ENTRANCE HALL', 4), True),
        'glow.png': (glow(), True),
        'load_sky.png': (load_sky(), False),
        'load_sky_top.png': (load_sky_top(), True),
        'load_logo.png': (load_logo(), True),
        'load_panel.png': (load_panel(), True),
        'load_bar_mask.png': (load_bar_mask(), True),
        'load_bar.png': (load_bar(), True),
        'load_decor.png': (load_decor(), True),
        'border.png': (border(), False),
        'tip_face.png': (tip_face(), False),
        'keeper_face.png': (keeper_face(), False),
        'check_clear.png': (check_box(False), False),
        'check_ticked.png': (check_box(True), False),
        'check_clear_off.png': (check_box(False, False), False),
        'check_ticked_off.png': (check_box(True, False), False),
        'library_back.png': (library_background(), False),
        'library_candle.png': (candle(), True),
        'library_moth.png': (moth(), True),
        'library_desk.png': (library_desk('body'), True),
        'library_desk_lid.png': (library_desk('lid'), True),
        'library_desk_drawer.png': (library_desk('drawer'), True),
        'library_flag.png': (library_flag(), True),
        'library_title.png': (room_title('LIBRARY', 4), True),
        'library_window.png': (library_window(), False),
        'library_bird1.png': (library_bird(1), True),
        'library_bird2.png': (library_bird(2), True),
        'library_bird3.png': (library_bird(3), True),
        'library_pond.png': (library_pond(), True),
        **{'library_shelf%02d.png' % n: (shelf_thing(n), True) for n in range(1, len(SHELF_THINGS) + 1)},
        'desk_close.png': (desk_close(), False),
        'desk_title.png': (desk_title(), True),
        'desk_cross.png': (cross(), True),
        'desk_rope.png': (tied_wick(), True),
        **{'way_arrow_%s.png' % way: (way_arrow_picture(way), True) for way in sorted(WAY_DIRECTIONS)},
        # (story) The sparkle over an item to find: the scene's own emitter
        # asks for this name.
        'A_ZonaBlesk.tga': (glow(), True),
    }
    for name, (canvas, alpha) in sorted(pictures.items()):
        save(textures, name, canvas, alpha)
    for name, canvas in sorted(hall_effect_pictures().items()):
        save(textures, name, canvas)

    # Logo slides: PNG pictures under the names the game looks for.
    save(logo, 'Logo001.jpg', logo_slide([('LANTERN HALL', 6), ('A SMALL OPEN GAME', 3)], GOLD), False)
    save(logo, 'Logo002.jpg', logo_slide([('MADE WITH', 4), ('SDL  OPENGL  TINYXML', 3)], (120, 150, 220, 255)),
         False)

    for name, _, _ in CURSORS:
        save(cursors, name + '.png', cursor(name))
    write_lines(os.path.join(cursors, 'Cursors.xml'), cursors_xml())
    write_lines(os.path.join(game, 'Data', 'BaseSetings.xml'), settings_xml())

    # The entrance hall: background, objects, their trigger shapes, glint points.
    hall = Model('Back_1')
    for m, tex in (('hall_back', 'hall_back.png'), ('hall_lantern', 'hall_lantern.png'),
                   ('hall_key', 'hall_key.png'), ('hall_desk', 'hall_desk.png'), ('hall_wick', 'hall_wick.png')):
        hall.material(m, tex)
    hall.material('hall_glow', 'glow.png', 'MT_TEXTURE_ALPHA_SMOOTH_OVERLAY')
    hall.quad('S_Back_1', 0, 0, 0, 1024, 768, 'hall_back')
    # The desk's top lies under the point the desk's lesson points at.
    hall.quad('S_Desk', -24, 20, -48, 256, 176, 'hall_desk')
    # The lantern hangs by the door. It stands (and rocks a little) about
    # its glass, where the hint's marker lands on it.
    hall.quad('S_Lantern', -456, 30, 4, 96, 160, 'hall_lantern')
    # The lantern before the wick is in: hangs still in the lit lantern's
    # place until it is lit (the lit one is the wick's push target).
    hall.material('hall_lantern_dark', 'hall_lantern_dark.png')
    hall.quad('S_LanternDark', -456, 29, 4, 96, 160, 'hall_lantern_dark')
    hall.quad('S_Key', -44, 40, 46, 128, 64, 'hall_key')
    hall.quad('S_Wick', 92, 40, -252, 64, 48, 'hall_wick')
    hall.quad('S_LanternGlow', -456, 35, 14, 192, 192, 'hall_glow')

    triggers = Model('Back_1_tr')
    hall_effect_meshes(hall, triggers)
    points = Model('Back_1_pt')
    weather_hall_meshes(hall, points)
    hall_fire_meshes(hall)  # the hearth and the torches (fire objects)
    orchard_art(hall, textures)  # the orchard window, the wall lamp and the rays
    title_quad(hall, 'hall_title', pictures['hall_title.png'][0], HALL_TITLE)
    way_arrow(hall, 'S_ArrowDoor', HALL_DOOR)
    hall.write(models)

    door = HALL_DOOR_X - 512
    triggers.triangles('T_Desk', rect_triangles(-24, -48, 256, 140, 20))
    triggers.triangles('T_Lantern', rect_triangles(-456, 4, 80, 140, 30))
    triggers.triangles('T_Key', rect_triangles(-44, 46, 120, 40, 40))
    triggers.triangles('T_Wick', rect_triangles(92, -252, 64, 30, 40))
    triggers.triangles('T_Door', rect_triangles(*HALL_DOOR, 10))
    # The door's lock by its knob, where the key is used.
    triggers.triangles('T_DoorLock', rect_triangles(door + 68, 4, 56, 56, 12))
    # Things that answer a click with a line: the door while it is shut
    # (under the door's own shape, which takes the click once it leads on)
    # and the sleeping cat.
    door_x, door_z, door_w, door_h = triggers.box_of('T_Door')
    triggers.triangles('T_DoorShut', rect_triangles(door_x, door_z, door_w, door_h, 9))
    cat_x, cat_z, cat_w, cat_h = hall.box_of('S_Cat')
    triggers.triangles('T_Cat', rect_triangles(cat_x, cat_z, cat_w - 16, cat_h - 16, 41))
    # The desk's close-up opens from the same place.
    triggers.triangles('TR_B1R4', rect_triangles(-24, -48, 256, 140, 21))
    # Where the camera flies before the door leads on to the library.
    triggers.triangles('TPOC_Back_2', rect_triangles(door, 24, 40, 40, 11))
    triggers.write(models)

    points.points('P_Glints', [(-74, 50, 56), (-14, 50, 36), (-476, 50, 44), (-444, 50, -26)])
    points.points('P_DustPath', [(-400, 60, 100), (-200, 60, 160), (0, 60, 180), (200, 60, 160), (400, 60, 100)])
    points.write(models)

    # Items: one model file per item, the whole item first (F_ + name for a
    # found item, then its pieces K_ + name + _01 ...), as the item tables
    # load them; they stand at the origin, where the panel moves them. Each
    # fits the strip's slot (79 apart), so neighbours never run together.
    # The knife, the strip's first item while the panel's lesson points
    # there, has a picture of its own (item_picture); so has the key, which
    # stands there instead for a player who found it before the desk, and
    # the wick, drawn as they are so that the found window shows the three
    # alike.
    for item, tex, w, h in (('Key', 'item_key_strip.png', 78, 64), ('B1Noj', 'item_knife.png', 78, 64),
                            ('Wick', 'item_wick_strip.png', 78, 64)):
        model = Model('I_' + item)
        model.material('item_' + item.lower(), tex)
        model.quad('F_' + item, 0, 100, 0, w, h, 'item_' + item.lower())
        model.write(models)
    # The library, the second room: a tall candle, a clock whose hand
    # turns and a moth in the warm air.
    library = Model('Back_2')
    for m, tex in (('library_back', 'library_back.png'), ('library_candle', 'library_candle.png'),
                   ('library_moth', 'library_moth.png'), ('hall_key', 'hall_key.png')):
        library.material(m, tex)
    library.material('hall_glow', 'glow.png', 'MT_TEXTURE_ALPHA_SMOOTH_OVERLAY')
    library.quad('S_Back_2', 0, 0, 0, 1024, 768, 'library_back')
    library.quad('S_Candle', 300, 20, -150, 48, 96, 'library_candle')
    library.quad('S_CandleGlow', 300, 25, -110, 96, 96, 'hall_glow')
    library.quad('S_ClockHand', 0, 30, 200, 128, 16, 'hall_key', pivot=(0, 30, 200))
    library.quad('S_Moth', -200, 40, 150, 48, 32, 'library_moth')
    # The library's moving things: the hall's banner in the doorway back,
    # whose foot stirs (a vertex track), a bird crossing the window (three
    # wing frames along a path in Back_2.zorp) and the window's reflection
    # rippling in a pond.
    for m in ('library_flag', 'library_bird1', 'library_bird2', 'library_bird3'):
        library.material(m, m + '.png')
    library.material('library_window', 'library_window.png', 'MT_TEXTURE')
    library.material('library_pond', 'library_pond.png')
    rod_x, rod_z, banner_w, banner_h = LIBRARY_BANNER
    library.quad('S_Flag', rod_x, 22, rod_z - banner_h / 2.0, banner_w, banner_h, 'library_flag',
                 pivot=(rod_x, 22, rod_z))
    library.quad('S_Window', 100, 10, 260, 256, 128, 'library_window')
    for n in (1, 2, 3):
        library.quad('S_Bird%02d' % n, 0, 12, 0, 32, 32, 'library_bird%d' % n, pivot=(0, 12, 0))
    library.grid('S_Pond', 100, 12, -190, 256, 96, 6, 'library_pond', pivot=(100, 12, -190))
    weather_library_meshes(library)
    library_lights(library, textures)
    # The hatch in the ceiling's corner, the way up to the lamp room.
    library.material('library_hatch', 'library_hatch.png')
    hatch_x, hatch_z, hatch_w, hatch_h = LIBRARY_HATCH
    library.quad('S_Hatch', hatch_x, 46, hatch_z, hatch_w, hatch_h, 'library_hatch')
    # The shelf's nine hidden objects (the hidden-object list), each with
    # its trigger shape below.
    sw, sh = SHELF_THING_SIZE
    for n, (x, z) in enumerate(LIBRARY_HOG_PLACES, 1):
        library.material('library_shelf%02d' % n, 'library_shelf%02d.png' % n)
        library.quad('S_Hog_%02d' % n, x, 40, z, sw, sh, 'library_shelf%02d' % n)
    # The old keeper waits on the floor by the shelf to have his word about
    # the lit lantern, with the mark beside his head (the lamp room's
    # pictures of him); on the floor, clear of the shelf's things.
    for m in ('lamproom_keeper', 'lamproom_talk'):
        library.material(m, m + '.png')
    library.quad('S_Keeper', LIBRARY_KEEPER[0], 18, LIBRARY_KEEPER[1], 128, 224, 'lamproom_keeper')
    library.quad('S_KeeperTalk', LIBRARY_KEEPER_TALK[0], 19, LIBRARY_KEEPER_TALK[1], 96, 48, 'lamproom_talk')
    # The reading desk: its lid lifts on the logbook and its drawer slides
    # out, each when clicked, and stays so (key-frame animations; the
    # drawer's from its baked companion).
    for m in ('library_desk', 'library_desk_lid', 'library_desk_drawer'):
        library.material(m, m + '.png')
    desk_x, desk_z = LIBRARY_DESK
    library.quad('S_Desk', desk_x, 20, desk_z, 160, 96, 'library_desk')
    library.quad('S_DeskDrawer', desk_x, 21, desk_z - 28, 112, 24, 'library_desk_drawer')
    library.quad('S_DeskLid', desk_x, 22, desk_z + 36, 160, 24, 'library_desk_lid')
    title_quad(library, 'library_title', pictures['library_title.png'][0], LIBRARY_TITLE)
    way_arrow(library, 'S_ArrowBack', LIBRARY_DOOR_BACK)
    way_arrow(library, 'S_ArrowUp', LIBRARY_HATCH)
    library.write(models)

    # The bird's way across the window, in the path file the mover looks
    # for beside the room's model file.
    library_path = Model('Back_2')
    library_path.points('S_Bird', [(-20, 12, 240), (40, 12, 270), (100, 12, 285), (160, 12, 270), (220, 12, 240)])
    library_twinkle_points(library_path)
    library_path.write(models, 'zorp')

    library_tr = Model('Back_2_tr')
    library_tr.triangles('T_Candle', rect_triangles(300, -150, 48, 96, 20))
    # The way back to the hall (the doorway's whole picture), and where the
    # camera flies before it.
    door_x, door_z, door_w, door_h = LIBRARY_DOOR_BACK
    library_tr.triangles('T_DoorBack', rect_triangles(door_x, door_z, door_w, door_h, 10))
    library_tr.triangles('TPOC_Back_1', rect_triangles(door_x, door_z, 40, 40, 11))
    for n, (x, z) in enumerate(LIBRARY_HOG_PLACES, 1):
        library_tr.triangles('T_Hog_%02d' % n, rect_triangles(x, z, sw, sh, 40))
    # The hatch up to the lamp room, and where the camera flies before it.
    library_tr.triangles('T_Hatch', rect_triangles(*LIBRARY_HATCH, 46))
    library_tr.triangles('TPOC_Back_4', rect_triangles(hatch_x, hatch_z, 40, 40, 47))
    # The keeper answers a click on himself and on the mark beside his head
    # while he waits: one trigger shape of two rectangles, his body and the
    # mark's whole picture.
    library_tr.triangles('T_Keeper', rect_triangles(LIBRARY_KEEPER[0], LIBRARY_KEEPER[1] - 14, 112, 196, 18) +
                         rect_triangles(LIBRARY_KEEPER_TALK[0], LIBRARY_KEEPER_TALK[1], 96, 48, 18))
    # The desk's top half answers for its lid (up to where the lid lifts),
    # its bottom half for its drawer (down to where the drawer comes out).
    library_tr.triangles('T_DeskLid', rect_triangles(desk_x, desk_z + 38, 160, 76, 22))
    library_tr.triangles('T_DeskDrawer', rect_triangles(desk_x, desk_z - 28, 160, 56, 21))
    library_tr.write(models)

    # The close-up of the hall's desk (Back_1_reg_4) with its typewriter is
    # made by tools/make_typewriter_closeup.py from the textures above.

    # The loading screen: placed 895 above the screen; the game moves it down.
    load = Model('LHT60_MM')
    for m, tex in (('load_sky', 'load_sky.png'), ('load_sky_top', 'load_sky_top.png'),
                   ('load_logo', 'load_logo.png'), ('load_panel', 'load_panel.png'),
                   ('load_bar_mask', 'load_bar_mask.png'), ('load_bar', 'load_bar.png'),
                   ('load_decor', 'load_decor.png')):
        load.material(m, tex)
    up = 895
    load.quad('S_nebo', 0, 0, up, 1024, 768, 'load_sky')
    load.quad('S_neboVerh', 0, 10, up + 304, 1024, 160, 'load_sky_top')
    load.quad('S_logoCE', 0, 20, up + 200, 640, 160, 'load_logo')
    load.quad('S_loader_podlojka', 0, 30, up - 250, 640, 64, 'load_panel')
    # The mask covers the bar and shrinks toward its right end.
    load.quad('Alpha_loader_shkala', 0, 60, up - 250, 576, 32, 'load_bar_mask', pivot=(288, 60, up - 250))
    load.quad('S_loader_shkala', 0, 50, up - 250, 576, 32, 'load_bar')
    load.quad('S_loader_decor', 0, 70, up - 320, 720, 96, 'load_decor')
    title_scene_art(game, load)  # the title scene's set behind the main menu
    load.write(models, 'ZORM')

    # The wide-screen border: dark panels beside the 4:3 picture.
    wide = Model('obrezka_screen')
    wide.material('border', 'border.png', 'MT_TEXTURE')
    wide.quad('S_obrezka_left', -912, 0, 0, 800, 768, 'border', pivot=(0, 0, 0), uv=(0, 0, 12.5, 12))
    wide.quad('S_obrezka_right', 912, 0, 0, 800, 768, 'border', uv=(0, 0, 12.5, 12))
    wide.write(models)

    panel_art(game)
    final_art(game)
    minigame_art(game)
    for name, canvas in sorted(weather_pictures().items()):
        save(textures, name, canvas)
    fire_art(game)
    extras_art(game)  # the extras' galleries and guide screenshots
    map_art(game)  # the location map's sheet, places and footprints
    lamp_room_art(game)  # the third room, up the library's hatch
    puzzle_rooms_art(game)  # the last door's mosaic, the hexagon box, the moon star


# ---------------------------------------------------------------------------
# The game panel: its button pictures, overlays, trigger areas, the found-item
# window's place and the inventory item pictures.

PANEL_TOP = -296   # the panel's upper edge in the interface space (z)


# The hint button's lesson hangs its arrow from the button's top right
# corner (the code's place, screen 990, 691): the arrow reaches down to
# about y 711 and left to about x 965 (picture x 61), its tip pointing down
# at the button, so the label stands in the button's left part and a small
# sign of what the button does fills the right part under the arrow.
PANEL_BUTTON_LABEL_RIGHT = 58


# The hint and skip buttons in their three looks: ready (lit, the form's
# BHint and BSkip), charging (the part of the charge already gathered) and
# empty (the part still to come, under the charge's shade). Only the ready
# look is lit: a charging button stays greyed and its lamp cold until a
# press would give a hint, however little of the charge is left.
HINT_FACES = {'ready': GLOW, 'charge': (132, 120, 104, 255), 'empty': (100, 92, 82, 255)}
SKIP_FACES = {'ready': (178, 240, 164, 255), 'charge': (116, 128, 114, 255), 'empty': (92, 102, 90, 255)}
# The button's oval (its ink ring) in its 100 x 64 picture: the radii stop
# short of whole pixels, so that no lone pixel sticks out of the ring at
# its ends.
PANEL_BUTTON_OVAL = (50, 32, 45.6, 29.6)


def panel_button(label, accent, sign, lit=False):
    cx, cy, rx, ry = PANEL_BUTTON_OVAL
    c = Canvas(100, 64, (0, 0, 0, 0))
    c.ellipse(cx, cy, rx, ry, INK)
    c.ellipse(cx, cy, rx - 4, ry - 4, accent)
    width = (len(label) * 6 - 1) * 2
    c.text(label, PANEL_BUTTON_LABEL_RIGHT - width, 25, 2, INK)
    # The sign is drawn in a deep shade of the face, not in the label's ink:
    # the words stay the button's only ink.
    shade = blend(accent, INK, 0.5)
    if sign == 'lamp':
        # A little lantern: cap, glass and foot; lit, its glass glows round
        # a flame, else it is smoky with a cold wick.
        c.rect(70, 17, 80, 20, shade)
        c.rect(67, 20, 83, 22, shade)
        if lit:
            c.rect(70, 24, 80, 38, (255, 246, 214, 255))
            c.ellipse(75, 31, 3, 5, (238, 118, 34, 255))
            c.ellipse(75, 32, 1, 2, (255, 236, 150, 255))
        else:
            c.rect(70, 24, 80, 38, blend(accent, INK, 0.25))
            c.rect(74, 34, 76, 38, shade)
        c.frame(68, 22, 82, 40, shade, 2)
        c.rect(66, 40, 84, 43, shade)
    else:
        # Two chevrons: on past this.
        for x0 in (64, 74):
            c.polygon([(x0, 22), (x0 + 9, 32), (x0, 42), (x0 + 4, 42), (x0 + 13, 32), (x0 + 4, 22)], shade)
    return c


def charge_shade():
    """The charge's shade: the button's oval, dark, over the part of the
    charge still to come (the empty look under it shows through); the
    corners of the picture stay clear, so it never darkens the frame."""
    cx, cy, rx, ry = PANEL_BUTTON_OVAL
    c = Canvas(100, 64, (0, 0, 0, 0))
    c.ellipse(cx, cy, rx, ry, (0, 0, 0, 140))
    return c


def flat(color, w=8, h=8):
    return Canvas(w, h, color)


def notebook():
    """The open book that grows over the diary button when a new page
    comes. Its label stands under the book, on a plate as light as the lit
    button that follows it, large enough to read at a glance: on the pages
    it was a few pixels high and cut by the spine."""
    c = Canvas(96, 64, (0, 0, 0, 0))
    # The cover, the two pages with a few written lines and the spine.
    c.rect(8, 0, 88, 40, (120, 60, 40, 255))
    c.rect(12, 3, 84, 37, PAPER)
    for y in range(9, 34, 6):
        c.rect(17, y, 42, y + 1, (150, 130, 110, 255))
        c.rect(54, y, 79, y + 1, (150, 130, 110, 255))
    c.rect(46, 0, 50, 40, INK)
    c.rect(14, 43, 82, 64, INK)
    c.rect(16, 45, 80, 62, (232, 200, 144, 255))
    c.text_centered('DIARY', 48, 47, 2, INK)
    return c


# The diary button (GamePanel.xml: x 22 .. 122, y 686 .. 718) and the halo
# that lights it while a new page is announced: the halo brightens the
# button's rim and the panel around it, never the caption in its middle.
DIARY_BUTTON = (22, 686, 100, 32)
DIARY_HALO = 12


def diary_glow():
    _, _, bw, bh = DIARY_BUTTON
    m = DIARY_HALO
    c = Canvas(bw + 2 * m, bh + 2 * m)
    for y in range(c.h):
        for x in range(c.w):
            # Distance outside the button (0 inside) and, inside, to its edge.
            dx = max(m - x - 0.5, x + 0.5 - (m + bw), 0.0)
            dy = max(m - y - 0.5, y + 0.5 - (m + bh), 0.0)
            outside = math.hypot(dx, dy)
            if outside > 0:
                a = max(0.0, 1.0 - outside / m) ** 2 * 0.9
            else:
                inside = min(x + 0.5 - m, m + bw - x - 0.5, y + 0.5 - m, m + bh - y - 0.5)
                a = max(0.0, 1.0 - inside / 6.0) ** 2 * 0.7
            c.px[y * c.w + x] = [255, 220, 140, int(round(a * 255))]
    return c


def ghost_window():
    """The ghost window (at rest at screen x 10 .. 210): it slides in from
    the screen's left edge and out again, so its ghost stands at its right
    end, the first to come in and the last to go, under the close cross;
    the caption and the count (GamePanel.xml) stand left of it."""
    c = Canvas(200, 80, (40, 48, 72, 230))
    c.frame(0, 0, 200, 80, GOLD, 3)
    c.ellipse(150, 50, 18, 22, (220, 230, 255, 200))
    c.rect(172, 6, 194, 28, (120, 40, 40, 255))
    c.text(('X'), 178, 10, 2, PAPER)
    return c


# The strip's first place lies under the panel lesson's arrow (the code's
# point, screen 285, 699, the arrow reaching down to about y 719): a strip
# picture that stands there keeps its top rows clear and draws its thing
# below them, at one texel a pixel so that its label reads as drawn. The
# found window draws the same picture at the same size, in a tray that fits
# what lies below those rows: the thing in the first ITEM_THING_ROWS, then
# a bare row or two, then its name in the hall's lettering (twice its size,
# 14 rows), light on the dark tray and strip.
ITEM_CLEAR_ROWS = 28
ITEM_THING_ROWS = 20
ITEM_LABEL_ROW = ITEM_CLEAR_ROWS + 22


def item_label(c, name):
    c.text_centered(name, 39, ITEM_LABEL_ROW, 2, PAPER)


def item_picture(kind):
    if kind == 'knife':
        c = Canvas(78, 64, (0, 0, 0, 0))
        top = ITEM_CLEAR_ROWS
        # The handle, riveted, and the bolster.
        c.rect(2, top + 2, 32, top + 15, (122, 74, 38, 255))
        c.frame(2, top + 2, 32, top + 15, INK, 2)
        for x in (9, 23):
            c.rect(x, top + 7, x + 3, top + 10, GOLD)
        c.rect(32, top, 37, top + 17, (150, 152, 162, 255))
        # The blade: a straight back, the edge rising to the point.
        c.polygon([(37, top + 2), (66, top + 2), (77, top + 7), (66, top + 13), (37, top + 15)],
                  (212, 216, 226, 255))
        c.rect(37, top + 2, 66, top + 4, (246, 248, 252, 255))
        item_label(c, 'KNIFE')
        return c
    if kind == 'key_strip':
        c = Canvas(78, 64, (0, 0, 0, 0))
        top = ITEM_CLEAR_ROWS
        # The bow with its hole, a stout shaft lit along its top and two
        # bits, all within the thing's rows (the name stands clear under
        # them), stout enough to read at a glance in the strip and on its
        # flight there.
        c.ellipse(10.5, top + 9.5, 9.5, 9.5, GOLD)
        c.ellipse(10.5, top + 9.5, 4, 4, INK)
        c.rect(19, top + 4, 77, top + 15, GOLD)
        c.rect(19, top + 4, 77, top + 6, (252, 222, 140, 255))
        c.rect(54, top + 15, 62, top + ITEM_THING_ROWS, GOLD)
        c.rect(66, top + 15, 75, top + ITEM_THING_ROWS - 2, GOLD)
        item_label(c, 'KEY')
        return c
    if kind == 'wick_strip':
        c = Canvas(78, 64, (0, 0, 0, 0))
        top = ITEM_CLEAR_ROWS
        # A length of braided wick lying in a lazy wave across the thing's
        # rows: its burnt end at the left, loose threads at the right.
        cotton, braid, burnt = (236, 224, 190, 255), (178, 160, 120, 255), (86, 70, 60, 255)
        # It keeps a few texels from the picture's sides, so that it never
        # runs into its neighbours in the strip.
        for x in range(3, 67):
            mid = top + 9.5 + 4.5 * math.sin((x - 3) / 64.0 * 2 * math.pi)
            y0 = int(round(mid - 5))
            c.rect(x, y0, x + 1, y0 + 10, burnt if x < 9 else cotton)
            if x >= 9 and x % 3 == 0:  # the braid's slant
                for k in range(1, 9, 3):
                    c.put(x, y0 + k, braid)
                    c.put(x + 1, y0 + k + 1, braid)
        end = top + 9
        for dy, dx in ((-4, 7), (-1, 8), (2, 8), (4, 6)):
            for i in range(dx):
                c.put(67 + i, end + dy + (i * dy) // 8, cotton)
        item_label(c, 'WICK')
        return c
    c = Canvas(64, 64, (0, 0, 0, 0))
    if kind == 'key':
        c.ellipse(16, 32, 12, 12, GOLD)
        c.rect(26, 29, 58, 35, GOLD)
        c.rect(48, 35, 52, 44, GOLD)
        c.ellipse(16, 32, 5, 5, INK)
    elif kind == 'wick':
        c.rect(28, 14, 36, 54, PAPER)
        c.ellipse(32, 12, 6, 8, (255, 180, 60, 255))
        c.rect(22, 52, 42, 58, INK)
    else:
        c.rect(26, 4, 38, 10, INK)
        c.rect(14, 12, 50, 18, INK)
        c.rect(18, 18, 46, 50, (255, 200, 96, 220))
        c.frame(18, 18, 46, 50, INK, 3)
        c.rect(12, 50, 52, 58, INK)
    return c


def panel_side(hole):
    """A corner backing of the panel, 144 x 96, drawn over the buttons it
    holds: open where its button shows through (hole: x0, y0, x1, y1)."""
    c = Canvas(144, 96, (74, 50, 34, 255))
    x0, y0, x1, y1 = hole
    c.rect(x0 - 3, y0 - 3, x1 + 3, y1 + 3, INK)
    for y in range(y0, y1):  # cleared outright: painting clear over ink keeps the ink
        for x in range(x0, x1):
            c.px[y * c.w + x] = [0, 0, 0, 0]
    return c


def panel_art(game):
    textures = os.path.join(game, 'Data', 'Textures')
    models = os.path.join(game, 'Data', 'Models')

    def save(name, canvas, alpha=True):
        with open(os.path.join(textures, name), 'wb') as f:
            f.write(canvas.png(alpha))

    save('gp_hint.png', panel_button('HINT', HINT_FACES['ready'], 'lamp', lit=True))
    save('gp_hint_charge.png', panel_button('HINT', HINT_FACES['charge'], 'lamp'))
    save('gp_hint_dis.png', panel_button('HINT', HINT_FACES['empty'], 'lamp'))
    save('gp_skip.png', panel_button('SKIP', SKIP_FACES['ready'], 'on', lit=True))
    save('gp_skip_charge.png', panel_button('SKIP', SKIP_FACES['charge'], 'on'))
    save('gp_skip_dis.png', panel_button('SKIP', SKIP_FACES['empty'], 'on'))
    save('gp_charge_shade.png', charge_shade())
    save('gp_shade.png', flat((0, 0, 0, 170)))
    save('gp_black.png', flat((0, 0, 0, 255)), False)
    save('gp_dirka.png', flat((0, 0, 0, 200)))
    save('gp_notebook.png', notebook())
    save('gp_ghost_window.png', ghost_window())
    save('gp_diary_glow.png', diary_glow())
    save('gp_arrow.png', arrow_picture())
    # The diary button (22, 14 in its backing) and the hint button (22, 18).
    save('gp_left_side.png', panel_side((22, 14, 122, 46)))
    save('gp_right_side.png', panel_side((22, 18, 122, 82)))
    for kind in ('key', 'wick', 'lantern', 'knife', 'key_strip', 'wick_strip'):
        save('item_%s.png' % kind, item_picture(kind))

    gp = Model('LHT60_GP')
    for m, tex, render in (('gp_hint', 'gp_hint.png', 'MT_TEXTURE_ALPHA_SMOOTH'),
                           ('gp_hint_charge', 'gp_hint_charge.png', 'MT_TEXTURE_ALPHA_SMOOTH'),
                           ('gp_hint_dis', 'gp_hint_dis.png', 'MT_TEXTURE_ALPHA_SMOOTH'),
                           ('gp_skip', 'gp_skip.png', 'MT_TEXTURE_ALPHA_SMOOTH'),
                           ('gp_skip_charge', 'gp_skip_charge.png', 'MT_TEXTURE_ALPHA_SMOOTH'),
                           ('gp_skip_dis', 'gp_skip_dis.png', 'MT_TEXTURE_ALPHA_SMOOTH'),
                           ('gp_charge_shade', 'gp_charge_shade.png', 'MT_TEXTURE_ALPHA_SMOOTH'),
                           ('gp_shade', 'gp_shade.png', 'MT_TEXTURE_ALPHA_SMOOTH'),
                           ('gp_dirka', 'gp_dirka.png', 'MT_TEXTURE_ALPHA_SMOOTH'),
                           ('gp_notebook', 'gp_notebook.png', 'MT_TEXTURE_ALPHA_SMOOTH'),
                           ('gp_diary_glow', 'gp_diary_glow.png', 'MT_TEXTURE_ALPHA_SMOOTH_OVERLAY'),
                           ('gp_arrow', 'gp_arrow.png', 'MT_TEXTURE_ALPHA_SMOOTH'),
                           ('gp_left_side', 'gp_left_side.png', 'MT_TEXTURE_ALPHA_SMOOTH'),
                           ('gp_right_side', 'gp_right_side.png', 'MT_TEXTURE_ALPHA_SMOOTH')):
        gp.material(m, tex, render)
    # The hint (or skip) button fills the hole of the right corner's backing
    # (GamePanel.xml: x 902 .. 1002, y 690 .. 754), where the form's BHint
    # and BSkip stand. While it charges the empty look lies under the
    # charge's shade and the charging look is drawn where the shade is not;
    # the shade hangs from the button's upper edge and shrinks up towards
    # it, so the charge rises through the oval from below and meets its top
    # as the charge is full (the 5 % the shade keeps covers the ring's top
    # only).
    hint_x, hint_z = 440, -338
    shade_pivot = (hint_x, 0, hint_z + 32)
    gp.quad('B_hint_dis', hint_x, 0, hint_z, 100, 64, 'gp_hint_dis')
    gp.quad('B_hint_def', hint_x, 0, hint_z, 100, 64, 'gp_hint_charge')
    gp.quad('Alpha_hint', hint_x, 0, hint_z, 100, 64, 'gp_charge_shade', pivot=shade_pivot)
    gp.quad('B_skip_dis', hint_x, 0, hint_z, 100, 64, 'gp_skip_dis')
    gp.quad('B_skip_def', hint_x, 0, hint_z, 100, 64, 'gp_skip_charge')
    gp.quad('Alpha_skip', hint_x, 0, hint_z, 100, 64, 'gp_charge_shade', pivot=shade_pivot)
    gp.quad('Alpha_ekran', 0, 700, 0, 1024, 768, 'gp_shade')
    gp.quad('Dirka', 0, 700, 0, 1024, 768, 'gp_dirka')
    # The notebook opens over the diary button: 39 frames growing upwards.
    for i in range(1, 40):
        h = 8 + 56 * i / 39.0
        gp.quad('O_DnevnikAnim_%02d' % i, -442, 10, -380 + h / 2.0 + 40, 96, h, 'gp_notebook')
    bx, by, bw, bh = DIARY_BUTTON
    gp.quad('B_dnevnikClose_sel', bx + bw / 2.0 - 512, 12, 384 - (by + bh / 2.0), bw + 2 * DIARY_HALO,
            bh + 2 * DIARY_HALO, 'gp_diary_glow')
    # The lessons' arrow: hung from the model's origin, where the code puts
    # the point a lesson shows, pointing down at what lies under it.
    aw, ah = ARROW_SIZE
    gp.quad('Hint_arrow', 0, 990, 0, aw, ah, 'gp_arrow', pivot=(0, 990, ah / 2.0))
    # The corner backings, open over the diary and hint buttons they are
    # drawn after.
    gp.quad('gp_left_side', -440, 2, -336, 144, 96, 'gp_left_side')
    gp.quad('gp_right_side', 440, 2, -336, 144, 96, 'gp_right_side')
    # The buttons' ready looks, lit, which the form's BHint and BSkip show.
    gp.quad('B_hint_on', hint_x, 0, hint_z, 100, 64, 'gp_hint')
    gp.quad('B_skip_on', hint_x, 0, hint_z, 100, 64, 'gp_skip')
    gp.write(models)

    tr = Model('LHT60_GP_tr')
    tr.name = 'LHT60_GP'
    # 01: the buttons on both sides; 02: the strip, which slides with the
    # panel; 03: the panel's whole height at the screen's bottom, which
    # stays put while the panel slides away, so the pointer anywhere the
    # panel stands calls it back.
    tr.triangles('Kursor_panel_01_T', rect_triangles(-442, -340, 140, 88) + rect_triangles(442, -340, 140, 88))
    tr.triangles('Kursor_panel_02_T', rect_triangles(0, -340, 744, 88))
    tr.triangles('Kursor_panel_03_T', rect_triangles(0, -340, 1024, 88))
    tr.write(models, 'zort')

    beam = Model('Hint_luchBack')
    beam.material('beam', 'glow.png', 'MT_TEXTURE_ALPHA_SMOOTH_OVERLAY')
    beam.quad('Hint_luchBack', 0, 0, 0, 160, 160, 'beam')
    beam.write(models)

    morph = Model('morfing_effect')
    morph.material('morph', 'glow.png', 'MT_TEXTURE_ALPHA_SMOOTH_OVERLAY')
    morph.quad('A_morfEffectOverlay', 0, 0, 0, 256, 256, 'morph')
    morph.write(models)

    ghost = Model('ghost_window')
    ghost.material('ghost', 'gp_ghost_window.png')
    # Below the game's tips (which open at the screen's top left, down to
    # y 120), so a tip never covers the count.
    ghost.quad('ghost_window_back', -402, 600, 200, 200, 80, 'ghost')
    ghost.write(models)
    ghost_tr = Model('ghost_window')
    # The close cross's click area lies on the cross drawn in the window's
    # picture (x 172 .. 194, y 6 .. 28 of it).
    ghost_tr.triangles('Close_window_T', rect_triangles(-319, 223, 22, 22))
    ghost_tr.write(models, 'zort')

    lines = Model('Rolik_interface')
    lines.material('black', 'gp_black.png', 'MT_TEXTURE')
    lines.quad('Rolik_interface_01', 0, 650, 384 - 29, 1024, 58, 'black')
    lines.quad('Rolik_interface_02', 0, 650, -384 + 29, 1024, 58, 'black')
    lines.quad('Rolik_zatemnenie', 0, 660, 0, 1024, 768, 'black')
    lines.write(models)

    place = Model('Objects_found_window')
    # The found-item window (PredmetMenu.xml) stands 100 above its layout;
    # the item's middle there is screen y 352, between its title and text.
    place.triangles('Object_place_T', rect_triangles(0, -68, 20, 20))
    place.write(models, 'zort')

    items = Model('Predmets')
    for kind in ('key', 'wick', 'lantern'):
        items.material('item_%s' % kind, 'item_%s.png' % kind)
        items.quad('P_%s' % kind.capitalize(), 0, 0, 0, 64, 64, 'item_%s' % kind)
    items.write(models)


# The lessons' arrow is a broad head with a notch and no shaft, pointing
# down: the code puts its top on the point a lesson shows and bobs it down
# from there, toward what lies under the point, so its tip points at that;
# a short head leaves it in sight (the strip's first item, the hint
# button's label). An ink rim keeps it plain on the golden hint button.
ARROW_SIZE = (44, 18)


def arrow_picture():
    w, h = ARROW_SIZE
    c = Canvas(w, h, (0, 0, 0, 0))
    mid = w / 2.0
    c.polygon([(mid, h), (w, 0), (mid, 5), (0, 0)], INK)
    c.polygon([(mid, h - 2.5), (w - 3.5, 1.5), (mid, 7), (3.5, 1.5)], GOLD)
    return c


# ---------------------------------------------------------------------------
# The final cut-scene's end-text window: a dark frame behind the scrolling
# closing text, a black back frame, the game's logo and its sheen, and the
# sheen's moving line.

def tga(canvas):
    """An uncompressed 32-bit TGA, rows from the top."""
    header = bytes([0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                    canvas.w & 255, canvas.w >> 8, canvas.h & 255, canvas.h >> 8, 32, 0x28])
    body = bytearray()
    for r, g, b, a in canvas.px:
        body += bytes([b, g, r, a])
    return header + bytes(body)


def sheen_line():
    c = Canvas(64, 16, (255, 255, 255, 0))
    c.fill(0, 0, 64, 16, lambda x, y: (255, 255, 255, max(0, 255 - abs(x - 32) * 12)))
    return c


# The dark frame behind the closing text, its left and right on the screen:
# evenly dark over the whole column the text rises in (FinalRolik.xml, x 192
# .. 832), its sides fading out beyond it. The end cut-scene's lanterns that
# hang inside the column burn dimmed behind it, so the cream lines never run
# over a bright glass; the two outermost (screen x 88 and 936) hang beside
# it and burn bright.
FINAL_FRAME_BOX = (102, 922)
FINAL_FRAME_FADE = 90  # screen pixels each side fades over
FINAL_FRAME_SCALE = 4  # screen pixels a texel


def smoothstep(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3.0 - 2.0 * t)


def final_frame():
    """The dark frame behind the closing text: even over the text's column,
    its sides fading out beyond it."""
    x0, x1 = FINAL_FRAME_BOX
    k, fade = FINAL_FRAME_SCALE, FINAL_FRAME_FADE
    c = Canvas((x1 - x0) // k, 768 // k)

    def alpha_at(tx, ty):
        x = x0 + (tx + 0.5) * k
        a = 190.0 * smoothstep((x - x0) / fade) * smoothstep((x1 - x) / fade)
        return (0, 0, 0, int(round(a)))

    c.fill(0, 0, c.w, c.h, alpha_at)
    return c


def final_art(game):
    textures = os.path.join(game, 'Data', 'Textures')
    models = os.path.join(game, 'Data', 'Models')
    with open(os.path.join(textures, 'final_frame.png'), 'wb') as f:
        f.write(final_frame().png(True))
    with open(os.path.join(textures, 'MM_Start_Screenline.tga'), 'wb') as f:
        f.write(tga(sheen_line()))

    final = Model('Final_text_window')
    final.material('final_frame', 'final_frame.png')
    final.material('final_back', 'gp_black.png')
    final.material('final_logo', 'load_logo.png')
    # The sheen is the logo's letters in pale light (the main menu's glint),
    # so the moving line lights the letters and never a box round them.
    final.material('final_sheen', 'mm_logo_blik.png')
    x0, x1 = FINAL_FRAME_BOX
    final.quad('Text_black_rect', (x0 + x1) / 2.0 - 512, 700, 0, x1 - x0, 768, 'final_frame')
    final.quad('Back_black_rect', 0, 705, 0, 1024, 768, 'final_back')
    final.quad('S_logo', 0, 710, 120, 640, 160, 'final_logo')
    final.quad('S_logoBlik', 0, 715, 120, 640, 160, 'final_sheen')
    final.write(models, 'ZORM')


def minigame_art(game):
    """The mini-game frame's window: one dark pane over the screen that
    fades in when a mini-game closes."""
    models = os.path.join(game, 'Data', 'Models')
    window = Model('minigame_window')
    window.material('minigame_pane', 'gp_black.png')
    window.quad('Alpha_ekran', 0, 690, 0, 1024, 768, 'minigame_pane')
    window.write(models, 'ZORM')


# ---------------------------------------------------------------------------
# Weather: a glint star sparkling on the hall's key, clouds drifting past the
# library's window, rain outside its small top window and a fountain
# rising from the pond.

def glint_star():
    """A four-pointed star, bright in the middle."""
    c = Canvas(32, 32)
    c.polygon([(16, 0), (19, 13), (31, 16), (19, 19), (16, 31), (13, 19), (0, 16), (13, 13)],
              (255, 250, 220, 200))
    c.ellipse(16, 16, 4, 4, (255, 255, 255, 255))
    return c


def weather_cloud():
    """Two frames side by side, each a soft puff of night cloud, grey-blue
    in the moonlight."""
    c = Canvas(128, 64)
    for frame, (rx, ry) in enumerate(((26, 18), (22, 22))):
        cx = 32 + 64 * frame
        c.ellipse(cx, 32, rx, ry, (120, 130, 170, 90))
        c.ellipse(cx, 32, rx * 2 // 3, ry * 2 // 3, (150, 160, 196, 160))
    return c


def weather_drop():
    """A thin streak, soft at its ends."""
    c = Canvas(8, 32)
    c.fill(2, 4, 6, 28, lambda x, y: (255, 255, 255, 255))
    c.fill(2, 0, 6, 4, lambda x, y: (255, 255, 255, 120))
    c.fill(2, 28, 6, 32, lambda x, y: (255, 255, 255, 120))
    return c


def weather_jet():
    """Streaks of water running along v, so that a scroll shows the flow."""
    c = Canvas(16, 64)
    c.fill(0, 0, 16, 64, lambda x, y: (150, 200, 255, 120 + (60 if (x + y // 8) % 4 == 0 else 0)))
    for y in range(0, 64, 16):
        c.fill(4, y, 7, y + 9, lambda x, yy: (235, 245, 255, 220))
    return c


def weather_rain_window():
    """A small night window: dark sky behind a cross frame."""
    c = Canvas(64, 64)
    c.vgradient(0, 0, 64, 64, (70, 90, 120, 255), (120, 140, 170, 255))
    c.frame(0, 0, 64, 64, (70, 50, 30, 255), 4)
    c.rect(30, 0, 34, 64, (70, 50, 30, 255))
    c.rect(0, 30, 64, 34, (70, 50, 30, 255))
    return c


def weather_pictures():
    return {
        'glint_star.png': glint_star(),
        'weather_cloud.png': weather_cloud(),
        'weather_drop.png': weather_drop(),
        'weather_jet.png': weather_jet(),
        'library_rain_window.png': weather_rain_window(),
    }


def weather_hall_meshes(hall, points):
    """The glint star (drawn at every point of P_KeyGlints) and the points
    over the key."""
    hall.material('glint_star', 'glint_star.png', 'MT_TEXTURE_ALPHA_SMOOTH_OVERLAY')
    hall.quad('S_KeyGlints', 0, 45, 0, 24, 24, 'glint_star')
    points.points('P_KeyGlints', [(-84, 45, 56), (-36, 45, 34), (-2, 45, 62), (-64, 45, 30)])


def weather_library_meshes(library):
    """The clouds' birth box inside the window, the small rain window at the
    top left with the rain's place, and the fountain growing up from its
    foot in the pond."""
    library.material('weather_cloud', 'weather_cloud.png', 'MT_PARTICLE')
    library.material('weather_drop', 'weather_drop.png', 'MT_PARTICLE')
    library.material('weather_jet', 'weather_jet.png', 'MT_STRUYA')
    library.material('library_rain_window', 'library_rain_window.png', 'MT_TEXTURE')
    library.quad('S_CloudBox', 100, 11, 272, 130, 55, 'weather_cloud')
    rain_x, rain_z = LIBRARY_RAIN_WINDOW
    library.quad('S_RainWindow', rain_x, 10, rain_z, 140, 114, 'library_rain_window')
    library.quad('S_Rain', rain_x, 11, rain_z, 8, 8, 'weather_drop')
    library.quad('S_Fountain', 100, 14, -160, 24, 110, 'weather_jet', pivot=(100, 14, -215))

# ---------------------------------------------------------------------------
# The hall's fires: a hearth whose fire burns as a texture coloured by its
# own palette, and two torches by the door, each burning in three layers: a
# small burning texture, flames cut from a 32-frame strip and soft glow
# spots. The particles tint the strip and the spot, so both are white with
# their shape in alpha.

FLAME_FRAMES = 32


def fire_flame_strip():
    """32 flame tongues side by side, 16 x 32 each, tip at the top; along
    the strip each sways and narrows a little further."""
    fw, fh = 16, 32
    c = Canvas(fw * FLAME_FRAMES, fh, (255, 255, 255, 0))
    for n in range(FLAME_FRAMES):
        sway = math.sin(2 * math.pi * n / FLAME_FRAMES) * 2.5
        width = 7.0 - 3.0 * n / FLAME_FRAMES
        for y in range(fh):
            k = y / (fh - 1.0)  # 0 at the tip, 1 at the base
            half = width * math.sin(math.pi / 2 * min(1.0, k * 1.25)) * (1.0 - 0.5 * max(0.0, k - 0.8) / 0.2)
            cx = fw / 2.0 + sway * (1.0 - k)
            for x in range(fw):
                d = abs(x + 0.5 - cx) / max(half, 0.01)
                if d < 1.0:
                    c.px[y * c.w + n * fw + x] = [255, 255, 255, int(255 * (1.0 - d) ** 0.6 * min(1.0, k * 3.0))]
    return c


def fire_spot():
    """A soft round glow."""
    size = 32
    c = Canvas(size, size, (255, 255, 255, 0))
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) / (size / 2.0)
            if d < 1.0:
                c.px[y * size + x] = [255, 255, 255, int(255 * (1.0 - d) ** 2)]
    return c


def fire_palette():
    """64 heats in one row: the coldest transparent, then dark red, orange,
    yellow and nearly white, ever more opaque."""
    c = Canvas(64, 1)
    keys = [(0, (0, 0, 0, 0)), (8, (60, 0, 0, 0)), (24, (200, 40, 0, 150)), (40, (255, 140, 20, 220)),
            (56, (255, 230, 90, 255)), (63, (255, 250, 210, 255))]
    for i in range(64):
        for (a, ca), (b, cb) in zip(keys, keys[1:]):
            if a <= i <= b:
                c.px[i] = list(blend(ca, cb, (i - a) / float(b - a)))
                break
    return c


def hall_hearth():
    """A stone hearth with a dark opening where the fire burns."""
    c = Canvas(160, 120)
    c.rect(0, 10, 160, 120, (92, 86, 80, 255))
    for row in range(5):
        for col in range(6):
            x = col * 28 + (14 if row % 2 else 0) - 6
            c.frame(x, 10 + row * 22, x + 28, 32 + row * 22, (60, 56, 52, 255), 1)
    c.rect(0, 0, 160, 12, (70, 66, 62, 255))
    c.rect(32, 36, 128, 120, (22, 14, 12, 255))
    c.ellipse(80, 40, 48, 10, (22, 14, 12, 255))
    c.rect(36, 108, 124, 116, (58, 36, 22, 255))
    return c


def hall_torch():
    """A torch on a wall bracket: a wooden stick in an iron cup."""
    c = Canvas(24, 72)
    c.rect(10, 14, 14, 72, (96, 64, 36, 255))
    c.polygon([(3, 0), (21, 0), (17, 14), (7, 14)], (52, 48, 46, 255))
    c.rect(2, 44, 22, 48, INK)
    return c


def hall_fire_meshes(hall):
    """The hearth below the desk and a torch either side of the
    door; each fire's quad sits where its flames burn (the torch's on top of
    the cup, so the flames rise from the cup's rim)."""
    hall.material('hall_hearth', 'hall_hearth.png')
    hall.material('hall_torch', 'hall_torch.png')
    hall.quad('S_Hearth', -40, 16, -262, 160, 120, 'hall_hearth')
    hall.quad('S_HearthFire', -40, 17, -272, 96, 80, 'hall_glow')
    door = HALL_DOOR_X - 512
    for name, x in (('Left', door - 124), ('Right', door + 112)):
        hall.quad('S_Torch' + name, x, 16, 98, 24, 72, 'hall_torch')
        hall.quad('S_Torch%sFire' % name, x, 17, 152, 32, 40, 'hall_glow')


def fire_art(game):
    textures = os.path.join(game, 'Data', 'Textures')
    with open(os.path.join(textures, 'FX_part_fire_x32_2.tga'), 'wb') as f:
        f.write(tga(fire_flame_strip()))
    with open(os.path.join(textures, 'spot_part.tga'), 'wb') as f:
        f.write(tga(fire_spot()))
    for name, canvas in (('fire_palette.png', fire_palette()), ('hall_hearth.png', hall_hearth()),
                         ('hall_torch.png', hall_torch())):
        with open(os.path.join(textures, name), 'wb') as f:
            f.write(canvas.png(True))
# The library's lights: a broken wall lamp that sparks, pulsing rays over the
# doorway, lightning in the window, twinkles on the pond and falling leaves.


def wall_lamp():
    c = Canvas(48, 64)
    c.rect(20, 0, 28, 20, INK)
    c.polygon([(6, 20), (42, 20), (34, 44), (14, 44)], (150, 120, 70, 255))
    c.frame(6, 20, 42, 44, INK, 2)
    c.polygon([(14, 44), (34, 44), (30, 60), (18, 60)], (60, 60, 70, 255))
    return c


def spark(n):
    """Spark n: a small jagged bolt, bright blue-white."""
    c = Canvas(32, 32)
    paths = {1: [(4, 4), (14, 14), (10, 18), (28, 28)],
             2: [(28, 6), (18, 12), (22, 18), (6, 26)],
             3: [(16, 2), (12, 14), (20, 18), (14, 30)]}[n]
    for (x0, y0), (x1, y1) in zip(paths, paths[1:]):
        steps = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i // steps
            y = y0 + (y1 - y0) * i // steps
            c.rect(x - 1, y - 1, x + 2, y + 2, (200, 230, 255, 255))
            c.put(x, y, (255, 255, 255, 255))
    return c


def spark_glow():
    c = Canvas(64, 64)
    for y in range(64):
        for x in range(64):
            d = math.hypot(x - 31.5, y - 31.5) / 32.0
            c.px[y * 64 + x] = [150, 190, 255, int(round(max(0.0, 1.0 - d) ** 2 * 255))]
    return c


def door_rays():
    """Soft vertical rays fading towards the floor."""
    c = Canvas(64, 128)
    for y in range(128):
        fall = 1.0 - y / 128.0
        for x in range(64):
            band = 0.5 + 0.5 * math.cos((x - 32) / 64.0 * 6.0 * math.pi)
            edge = max(0.0, 1.0 - abs(x - 31.5) / 32.0)
            a = band * edge * (0.35 + 0.65 * fall)
            c.px[y * 64 + x] = [255, 236, 180, int(round(a * 200))]
    return c


def lightning_sky():
    c = Canvas(64, 32)
    c.vgradient(0, 0, 64, 32, (220, 230, 255, 255), (150, 170, 230, 255))
    return c


def lightning_bolt():
    c = Canvas(32, 64)
    path = [(20, 0), (12, 22), (19, 24), (9, 44), (15, 46), (6, 64)]
    for (x0, y0), (x1, y1) in zip(path, path[1:]):
        steps = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i // steps
            y = y0 + (y1 - y0) * i // steps
            c.rect(x - 1, y, x + 2, y + 1, (255, 255, 255, 255))
    return c


def twinkle():
    """A four-pointed sparkle."""
    c = Canvas(16, 16)
    for y in range(16):
        for x in range(16):
            dx, dy = abs(x - 7.5), abs(y - 7.5)
            a = max(0.0, 1.0 - min(dx, dy) / 1.5) * max(0.0, 1.0 - max(dx, dy) / 8.0)
            a = max(a, max(0.0, 1.0 - math.hypot(dx, dy) / 3.0))
            c.px[y * 16 + x] = [255, 255, 240, int(round(min(1.0, a) * 255))]
    return c


def leaf(n):
    colours = {1: (196, 120, 40, 255), 2: (170, 60, 30, 255), 3: (210, 170, 50, 255)}
    c = Canvas(32, 32)
    c.ellipse(16, 16, 12 - n, 7 + n, colours[n])
    c.rect(15, 4, 17, 30, (90, 50, 20, 255))
    return c


LIGHTS_PICTURES = {
    'library_wall_lamp.png': wall_lamp,
    'library_spark1.png': lambda: spark(1),
    'library_spark2.png': lambda: spark(2),
    'library_spark3.png': lambda: spark(3),
    'library_spark_glow.png': spark_glow,
    'library_rays.png': door_rays,
    'library_lightning_sky.png': lightning_sky,
    'library_lightning_bolt.png': lightning_bolt,
    'library_twinkle.png': twinkle,
    'library_leaf1.png': lambda: leaf(1),
    'library_leaf2.png': lambda: leaf(2),
    'library_leaf3.png': lambda: leaf(3),
}


def library_lights(library, textures):
    """The pictures and meshes of the library's lights (drawn by their effects)."""
    for name, make in sorted(LIGHTS_PICTURES.items()):
        with open(os.path.join(textures, name), 'wb') as f:
            f.write(make().png(True))
    for m in ('library_wall_lamp', 'library_spark1', 'library_spark2', 'library_spark3', 'library_rays',
              'library_lightning_bolt', 'library_twinkle', 'library_leaf1', 'library_leaf2', 'library_leaf3'):
        library.material(m, m + '.png')
    library.material('library_spark_glow', 'library_spark_glow.png', 'MT_TEXTURE_ALPHA_SMOOTH_OVERLAY')
    library.material('library_lightning_sky', 'library_lightning_sky.png', 'MT_TEXTURE_ALPHA_SMOOTH_OVERLAY')
    library.quad('S_WallLamp', -470, 20, 20, 48, 64, 'library_wall_lamp')
    library.quad('S_Spark01', -478, 26, -4, 32, 32, 'library_spark1')
    library.quad('S_SparkGlow', -470, 25, 0, 128, 128, 'library_spark_glow')
    library.quad('S_Spark02', -458, 27, -10, 32, 32, 'library_spark2')
    library.quad('S_Spark03', -470, 28, -20, 32, 32, 'library_spark3')
    library.quad('S_DoorRays', LIBRARY_DOOR_BACK[0], 14, LIBRARY_DOOR_BACK[1], 160, 300, 'library_rays')
    library.quad('S_LightningSky', 100, 11, 260, 248, 120, 'library_lightning_sky')
    library.quad('S_LightningBolt', 60, 12, 262, 40, 110, 'library_lightning_bolt')
    library.quad('S_PondTwinkle', 100, 14, -190, 12, 12, 'library_twinkle')
    for n in (1, 2, 3):
        library.quad('S_Leaf%02d' % n, 0, 45, 0, 28, 28, 'library_leaf%d' % n, pivot=(0, 45, 0))


def library_twinkle_points(library_path):
    """Where the pond twinkles: a loose grid over its surface."""
    pts = []
    for row in range(4):
        for col in range(10):
            x = 100 - 110 + col * 24 + (row % 2) * 10
            z = -205 - row * 20
            pts.append((x, 13 + row, z))
    library_path.points('P_PondTwinkles', pts)
# The hall's orchard window: an apple tree swaying in the wind behind the
# right window's lower pane (DEREVO: a trunk, two boughs, four twigs), a wall
# lamp whose glow flickers (LAMPA) and light rays from the window with two
# layers of drifting dust (LUCHIPIL) (Back_1_anim.xml).

ORCHARD_SKY = (44, 58, 104, 255)
ORCHARD_GRASS = (34, 70, 40, 255)
BARK = (88, 60, 38, 255)
LEAF = (60, 128, 56, 255)
LEAF_LIGHT = (110, 170, 80, 255)


def orchard_window():
    c = Canvas(160, 146, INK)
    c.vgradient(6, 6, 154, 110, ORCHARD_SKY, (90, 96, 140, 255))
    c.rect(6, 110, 154, 140, ORCHARD_GRASS)
    for x in range(10, 154, 22):
        c.ellipse(x, 108, 12, 8, (30, 56, 40, 255))
    # The label stands left of the tree: its trunk (canvas x 74-86) sways
    # over the middle of the grass.
    c.text_centered('ORCHARD', 40, 128, 1, PAPER)
    c.frame(0, 0, 160, 146, INK, 6)
    return c


def orchard_trunk():
    c = Canvas(12, 56, BARK)
    for y in range(4, 56, 9):
        c.rect(3, y, 6, y + 4, INK)
    return c


def orchard_bough(right):
    """A bough from its foot at a lower corner up to the opposite upper
    corner, with a few leaves."""
    c = Canvas(36, 36)
    for t in range(0, 36):
        x = t if right else 35 - t
        c.rect(x - 1, 35 - t - 1, x + 2, 35 - t + 2, BARK)
    for lx, ly in ((10, 20), (22, 10), (28, 26)):
        c.ellipse(lx if right else 35 - lx, ly, 4, 3, LEAF)
    return c


def orchard_twig(n):
    """A cluster of leaves, an apple on every other one."""
    c = Canvas(36, 36)
    c.ellipse(18, 18, 16, 14, LEAF)
    for lx, ly in ((10, 12), (24, 10), (14, 24), (26, 22)):
        c.ellipse(lx, ly, 4, 3, LEAF_LIGHT)
    if n % 2:
        c.ellipse(20, 20, 4, 4, (200, 40, 40, 255))
    return c


def wall_lamp():
    c = Canvas(24, 40)
    c.rect(10, 0, 14, 12, INK)
    c.polygon([(2, 12), (22, 12), (18, 36), (6, 36)], GOLD)
    c.ellipse(12, 26, 5, 7, GLOW)
    return c


def wall_lamp_glow():
    c = Canvas(96, 96)
    for r, a in ((46, 40), (36, 70), (26, 110), (16, 170)):
        c.ellipse(48, 48, r, r, (255, 214, 140, a))
    return c


def orchard_rays():
    """Streaks of pale light, bright at the window (top) and fading towards
    the floor (bottom)."""
    w, h = 64, 128
    c = Canvas(w, h)
    for y in range(h):
        fade = 1.0 - y / float(h)
        for x in range(w):
            streak = 0.55 + 0.45 * math.sin(2 * math.pi * x / w * 4)
            c.put(x, y, (255, 240, 200, int(150 * fade * streak)))
    return c


def orchard_dust():
    """Specks of dust on black: the rays' light multiplied by it shows only
    the specks."""
    c = Canvas(64, 64, (0, 0, 0, 255))
    seed = 12345
    for _ in range(48):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        x = seed % 64
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        y = seed % 64
        c.rect(x, y, x + 1 + (seed >> 7) % 2, y + 1 + (seed >> 9) % 2, (255, 236, 190, 255))
    return c


def orchard_art(hall, textures):
    """The pictures of the orchard window, the wall lamp and the rays, and
    their meshes in Back_1.zorm. The lower pane of the right window is
    screen x 774 .. 934, y 214 .. 360 (scene x 262 .. 422, z 24 .. 170)."""
    pictures = {
        'hall_orchard_window.png': orchard_window(),
        'hall_orchard_trunk.png': orchard_trunk(),
        'hall_orchard_bough_l.png': orchard_bough(False),
        'hall_orchard_bough_r.png': orchard_bough(True),
        'hall_orchard_twig1.png': orchard_twig(1),
        'hall_orchard_twig2.png': orchard_twig(2),
        'hall_wall_lamp.png': wall_lamp(),
        'hall_wall_lamp_glow.png': wall_lamp_glow(),
        'hall_rays.png': orchard_rays(),
        'hall_dust.png': orchard_dust(),
    }
    for name, canvas in sorted(pictures.items()):
        with open(os.path.join(textures, name), 'wb') as f:
            f.write(canvas.png(True))
    for m in ('orchard_window', 'orchard_trunk', 'orchard_bough_l', 'orchard_bough_r', 'orchard_twig1',
              'orchard_twig2', 'wall_lamp'):
        hall.material('hall_' + m, 'hall_%s.png' % m)
    hall.material('hall_wall_lamp_glow', 'hall_wall_lamp_glow.png', 'MT_TEXTURE_ALPHA_SMOOTH_OVERLAY')
    hall.quad('S_OrchardWindow', 342, 5, 97, 160, 146, 'hall_orchard_window')
    # Each branch turns about its foot; the drawing goes from the lowest y up.
    hall.quad('S_OrchardTree', 342, 6, 52, 12, 56, 'hall_orchard_trunk', pivot=(342, 6, 24))
    hall.quad('S_OrchardBoughL', 324, 6.2, 98, 36, 36, 'hall_orchard_bough_l', pivot=(342, 6.2, 80))
    hall.quad('S_OrchardBoughR', 360, 6.1, 98, 36, 36, 'hall_orchard_bough_r', pivot=(342, 6.1, 80))
    hall.quad('S_OrchardTwigL1', 300, 6.4, 128, 36, 36, 'hall_orchard_twig1', pivot=(306, 6.4, 116))
    hall.quad('S_OrchardTwigL2', 329, 6.5, 121, 34, 34, 'hall_orchard_twig2', pivot=(324, 6.5, 98))
    hall.quad('S_OrchardTwigR1', 384, 6.3, 128, 36, 36, 'hall_orchard_twig2', pivot=(378, 6.3, 116))
    hall.quad('S_OrchardTwigR2', 355, 6.6, 121, 34, 34, 'hall_orchard_twig1', pivot=(360, 6.6, 98))
    hall.quad('S_WallLamp', 156, 12, 84, 24, 40, 'hall_wall_lamp')
    hall.quad('S_WallLampGlow', 156, 13, 80, 96, 96, 'hall_wall_lamp_glow')
    # The rays: from the pane's foot down to the floor left of the window,
    # half transparent by their material (the rays' own alpha starts there).
    hall.materials.add('hall_rays')
    hall.mtl += ['', 'newmtl hall_rays', 'Ka 0 0 0', 'Kd 1 1 1', 'd 0.6', 'map_Kd hall_rays.png',
                 'render MT_TEXTURE_ALPHA_SMOOTH_OVERLAY']
    hall.obj += ['o S_SunRays', '#@pivot 342 60 24']
    for x, z in ((-40, -330), (140, -330), (422, 24), (262, 24)):
        hall.obj.append('v %g 60 %g' % (x, z))
    for u, v in ((0, 0), (1, 0), (1, 1), (0, 1)):
        hall.obj.append('vt %g %g' % (u, v))
    b = hall.count
    hall.obj += ['usemtl hall_rays', 'f %d/%d %d/%d %d/%d %d/%d' % (b + 1, b + 1, b + 2, b + 2, b + 3, b + 3,
                                                                    b + 4, b + 4)]
    hall.count += 4
# The extras: concept-art and wallpaper galleries (thumbnail, enlarged
# picture and pick shape each), the guide's three screenshot places and the
# guide's screenshots.

def extras_picture(n, w, h, hue):
    c = Canvas(w, h)
    top = blend((40, 30, 20, 255), hue, 0.6)
    c.vgradient(0, 0, w, h, top, (20, 14, 10, 255))
    # A lantern-like shape and a frame, shifted by the picture's number.
    cx = w // 2 + (n * 7) % (w // 4) - w // 8
    c.rect(cx - w // 12, h // 3, cx + w // 12, h - h // 5, (230, 190, 90, 255))
    c.rect(cx - w // 20, h // 4, cx + w // 20, h // 3, (120, 90, 50, 255))
    for x0, y0, x1, y1 in ((0, 0, w, 2), (0, h - 2, w, h), (0, 0, 2, h), (w - 2, 0, w, h)):
        c.rect(x0, y0, x1, y1, (232, 184, 72, 255))
    return c


def extras_art(game):
    textures = os.path.join(game, 'Data', 'Textures')
    models = os.path.join(game, 'Data', 'Models')

    def save(folder, name, canvas):
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(canvas.png(False))

    hues = [(200, 80, 60, 255), (80, 160, 90, 255), (70, 110, 200, 255), (190, 170, 60, 255)]
    window = Model('Extras_window')
    shapes = Model('Extras_window')
    # Concept art: 13 pictures in rows of five; enlarged in the middle. The
    # pictures themselves are sketches of the rooms, drawn by
    # tools/make_extras_art.py once the rooms are made.
    for i in range(1, 14):
        window.material('concept%d' % i, 'extras_concept%d.png' % i)
        col, row = (i - 1) % 5, (i - 1) // 5
        cx, cz = -280 + col * 140, 134 - row * 110
        window.quad('ST_concept%d' % i, cx, 0, cz, 120, 90, 'concept%d' % i)
        window.quad('ST_concept%d_big' % i, 0, 0, -16, 640, 480, 'concept%d' % i)
        shapes.triangles('ST_concept%d_T' % i, rect_triangles(cx, cz, 120, 90))
    # Wallpapers: nine in three rows, each with its two size buttons below
    # (the rooms themselves, by tools/make_extras_art.py).
    for i in range(1, 10):
        window.material('wallpaper%d' % i, 'extras_wallpaper%d.png' % i)
        col, row = (i - 1) % 3, (i - 1) // 3
        cx, cz = -212 + col * 212, 154 - row * 150
        window.quad('ST_wallpaper%d' % i, cx, 0, cz, 160, 100, 'wallpaper%d' % i)
        window.quad('ST_wallpaper%d_big' % i, 0, 0, -16, 640, 400, 'wallpaper%d' % i)
        shapes.triangles('ST_wallpaper%d_T' % i, rect_triangles(cx, cz, 160, 100))
    # The guide's screenshot places and the enlarged screenshot.
    save(textures, 'extras_screen.png', extras_picture(0, 48, 36, hues[0]))
    window.material('screen', 'extras_screen.png')
    for j in range(1, 4):
        cx, cz = -250 + (j - 1) * 250, -100
        window.quad('Screen_small_0%d' % j, cx, 0, cz, 180, 120, 'screen')
        shapes.triangles('Screen_small_0%d_T' % j, rect_triangles(cx, cz, 180, 120))
    window.quad('Screen_big', 0, 0, -16, 720, 480, 'screen')
    window.write(models, 'zorm')
    shapes.write(models, 'zort')
    for n in range(1, 7):
        save(textures, 'scr%03d.jpg' % n, extras_picture(n + 40, 96, 64, hues[n % 4]))


# ---------------------------------------------------------------------------
# The title scene's set in LHT60_MM: the mansion with its 19 windows, trees
# and swaying branches, fountain, bush and urn. The main menu raises each
# layer from below during its fly-in and leaves it raised by its own
# amount (bush 166, urn 295, fountain 308, trees and branches 798), so each
# stands that much below its final place here.

def title_scene_art(game, load):
    textures = os.path.join(game, 'Data', 'Textures')

    def save(name, canvas):
        with open(os.path.join(textures, name), 'wb') as f:
            f.write(canvas.png(True))

    house = Canvas(140, 84, (0, 0, 0, 0))
    house.vgradient(10, 24, 130, 84, (52, 44, 60, 255), (26, 22, 30, 255))
    for i in range(24):  # the roof
        house.rect(10 + i * 2, 24 - i, 130 - i * 2, 25 - i, (40, 30, 36, 255))
    house, house_uv = wrap_border(house)
    save('mm_dom.png', house)
    save('mm_okno.png', flat((250, 210, 120, 255)))
    tree = Canvas(48, 96, (0, 0, 0, 0))
    tree.rect(20, 60, 28, 96, (40, 28, 20, 255))
    for r in range(24):
        tree.rect(24 - r, 10 + r * 2, 24 + r, 12 + r * 2, (18, 40, 26, 255))
    # The trunk meets the picture's bottom edge, which a stretched picture
    # blends with its top: the border keeps that look and lets the device
    # clamp the trees (and the house, fountain and urn, alike).
    tree, tree_uv = wrap_border(tree)
    save('mm_derevo.png', tree)
    branch = Canvas(64, 16, (0, 0, 0, 0))
    branch.rect(0, 6, 64, 10, (30, 24, 18, 255))
    branch.rect(40, 2, 60, 14, (20, 44, 28, 255))
    save('mm_vetka.png', branch)
    fountain = Canvas(64, 40, (0, 0, 0, 0))
    fountain.rect(4, 24, 60, 40, (90, 90, 100, 255))
    fountain.rect(28, 4, 36, 24, (110, 110, 120, 255))
    fountain, fountain_uv = wrap_border(fountain)
    save('mm_fontan.png', fountain)
    save('mm_glow.png', flat((120, 160, 255, 90)))
    save('mm_kust.png', flat((16, 36, 22, 255)))
    urn = Canvas(24, 40, (0, 0, 0, 0))
    urn.rect(4, 8, 20, 32, (96, 84, 70, 255))
    urn.rect(8, 32, 16, 40, (80, 70, 60, 255))
    urn, urn_uv = wrap_border(urn)
    save('mm_urna.png', urn)
    for m, tex in (('mm_dom', 'mm_dom.png'), ('mm_okno', 'mm_okno.png'), ('mm_derevo', 'mm_derevo.png'),
                   ('mm_vetka', 'mm_vetka.png'), ('mm_fontan', 'mm_fontan.png'), ('mm_kust', 'mm_kust.png'),
                   ('mm_urna', 'mm_urna.png')):
        load.material(m, tex)
    load.material('mm_glow', 'mm_glow.png', 'MT_TEXTURE_ALPHA_SMOOTH_OVERLAY')
    load.quad('S_dom', 0, -40, 20, 700, 420, 'mm_dom', uv=house_uv)
    # The windows' columns keep clear of the edges of the boxes over the
    # title (the dialogs 500 wide, x -250..250, and the menu's panel, x
    # -160..160): each column lies wholly outside a box or wholly under it,
    # so no lit sliver of a window sticks out beside a box's edge.
    columns = (-276, -200, -80, 0, 80, 200, 276)
    for i in range(1, 20):
        col, row = (i - 1) % 7, (i - 1) // 7
        load.quad('A_okno_%02d' % i, columns[col], -41, 60 - row * 90, 28, 44, 'mm_okno')
    trees, fountain, bush, urn = -798, -308, -166, -295
    load.quad('S_derevoSleva', -430, -42, -40 + trees, 220, 440, 'mm_derevo', uv=tree_uv)
    load.quad('S_derevoSprava', 430, -42, -40 + trees, 220, 440, 'mm_derevo', uv=tree_uv)
    load.quad('S_vetkaSleva', -400, -43, 250 + trees, 260, 60, 'mm_vetka')
    load.quad('S_vetkaSprava', 400, -43, 250 + trees, 260, 60, 'mm_vetka', uv=(1.0, 0.0, 0.0, 1.0))
    for i in range(1, 8):
        x = -420 + (i - 1) * 140
        load.quad('A_vetkaKachaetsya_%02d' % i, x, -44, 300 + trees, 140, 36, 'mm_vetka',
                  pivot=(x, -44, 318 + trees))
    load.quad('S_fontan', 0, -45, -300 + fountain, 220, 140, 'mm_fontan', uv=fountain_uv)
    load.quad('A_zasvetFontan', 0, -46, -290 + fountain, 260, 160, 'mm_glow')
    load.quad('S_kustSleva', -330, -47, -320 + bush, 260, 120, 'mm_kust')
    load.quad('S_urnaSleva', 300, -48, -300 + urn, 72, 120, 'mm_urna', uv=urn_uv)
    # The weather over the title scene: a flash lighting the sky, a bolt
    # over the right-hand trees and the rays of the two gate lamps.
    sky_flash = Canvas(32, 32, (0, 0, 0, 0))
    sky_flash.vgradient(0, 0, 32, 32, (210, 220, 255, 255), (60, 70, 110, 0))
    save('mm_molnia_nebo.png', sky_flash)
    bolt = Canvas(32, 96, (0, 0, 0, 0))
    bolt.polygon([(18, 0), (22, 0), (14, 40), (24, 40), (8, 96), (12, 52), (4, 52)], (240, 244, 255, 255))
    save('mm_molnia.png', bolt)
    rays = Canvas(64, 64, (0, 0, 0, 0))
    for r in range(32):
        rays.polygon([(32 - r // 2, r * 2), (32 + r // 2, r * 2), (32 + r // 2 + 1, r * 2 + 2),
                      (32 - r // 2 - 1, r * 2 + 2)], (255, 220, 140, 150 - r * 4))
    save('mm_luch.png', rays)
    load.material('mm_molnia_nebo', 'mm_molnia_nebo.png', 'MT_TEXTURE_ALPHA_SMOOTH_OVERLAY')
    load.material('mm_molnia', 'mm_molnia.png', 'MT_TEXTURE_ALPHA_SMOOTH')
    load.material('mm_luch', 'mm_luch.png', 'MT_TEXTURE_ALPHA_SMOOTH_OVERLAY')
    load.quad('A_molniyaNebo', 0, -37, 250, 1024, 280, 'mm_molnia_nebo')
    load.quad('A_molniya_01', 330, -38, 250, 60, 180, 'mm_molnia')
    load.quad('A_molniya_02', -300, -38, 270, 50, 150, 'mm_molnia', uv=(1.0, 0.0, 0.0, 1.0))
    load.quad('A_luchLampa_1', -170, -49, -230, 90, 120, 'mm_luch')
    load.quad('A_luchLampa_2', 170, -49, -230, 90, 120, 'mm_luch')
    # The logo's glint: the logo's letters in pale light, drawn over the logo
    # through the sweeping screen line (the main menu binds it as a second
    # texture), so only the letters under the line light up.
    blik = Canvas(640, 160)
    blik.text_centered('LANTERN HALL TALE', 320, 40, 6, (255, 252, 236, 255))
    blik.text_centered("A KEEPER'S NIGHT", 320, 110, 3, (255, 252, 236, 255))
    save('mm_logo_blik.png', blik)
    load.material('mm_logo_blik', 'mm_logo_blik.png')
    load.quad('S_logoBlikCE', 0, 21, 895 + 200, 640, 160, 'mm_logo_blik')
    # The lock and chains over the Extras button (which ends 295 above its
    # place in the model, like the urn): the chains cross the button and
    # the padlock hangs where they meet, both within the button's height,
    # so that a box over the title that hides the button hides them whole.
    # Both turn about their top.
    lock = Canvas(48, 64)
    for r in range(14):  # the shackle
        lock.rect(12 + r // 3, 4 + r, 16 + r // 3, 6 + r, (170, 170, 180, 255))
        lock.rect(32 - r // 3, 4 + r, 36 - r // 3, 6 + r, (170, 170, 180, 255))
    lock.rect(12, 2, 36, 6, (170, 170, 180, 255))
    lock.rect(4, 24, 44, 62, (150, 110, 40, 255))
    lock.frame(4, 24, 44, 62, (90, 60, 20, 255), 2)
    lock.ellipse(24, 38, 4, 4, (30, 20, 10, 255))
    lock.rect(22, 40, 26, 52, (30, 20, 10, 255))
    save('mm_zamok.png', lock)
    chains = Canvas(256, 48)
    for i in range(16):  # two rows of links meeting at the middle
        for y in (8 + i * 2, 38 - i * 2):
            x = i * 8 if y < 24 or i < 8 else 255 - i * 8
            chains.frame(x, y - 4, x + 12, y + 4, (130, 130, 140, 255), 2)
            chains.frame(255 - x - 12, y - 4, 255 - x, y + 4, (130, 130, 140, 255), 2)
    save('mm_cepi.png', chains)
    load.material('mm_zamok', 'mm_zamok.png')
    load.material('mm_cepi', 'mm_cepi.png')
    extras_z = -58 - 295
    load.quad('A_cepiExtras', 0, 80, extras_z, 280, 44, 'mm_cepi', pivot=(0, 80, extras_z + 22))
    load.quad('A_zamokExtras', 0, 81, extras_z - 2, 30, 40, 'mm_zamok', pivot=(0, 81, extras_z + 18))


# ---------------------------------------------------------------------------
# The location map: the sheet (and the bonus chapter's), a picture per place
# with its highlights, exclamation mark, footprint backing and pick shape,
# and 16 footprint frames.

MAP_PLACES = [('Back_1', -150, 40), ('Back_2', 160, 60), ('Back_4', 160, -120)]
MAP_LABELS = {'Back_1': 'HALL', 'Back_2': 'LIBRARY', 'Back_4': 'LAMP ROOM'}
# The bonus chapter's map: the lamp room alone, on a sheet of its own. It
# stands where the story's lamp room stands: a player who has chosen no
# mode yet sees both maps' places at once, and the story's lamp room, listed
# after it, then covers it whole (its highlights and marks, drawn twice
# there, are opaque, so they look as drawn once).
MAP_BONUS_PLACES = [p for p in MAP_PLACES if p[0] == 'Back_4']
# A place's highlight (task or "you are here"): an opaque frame round its
# picture, as large as the highlight's quad, so one texel falls on one pixel.
MAP_HIGHLIGHT = (210, 160)


def map_bonus_sheet():
    """The bonus chapter's sheet: the same parchment, the lamp room's tower
    drawn on it, where the room stands, under the night's moon and stars."""
    c = Canvas(128, 96)
    c.vgradient(0, 0, 128, 96, (206, 190, 150, 255), (172, 152, 110, 255))
    star_scatter(c, 9, (10, 41, 108), (8, 29, 30), (90, 70, 40, 255))
    c.ellipse(20, 16, 6, 6, (110, 84, 44, 255))
    c.ellipse(23, 14, 5, 5, (200, 182, 140, 255))
    # The tower's outline behind the room's picture (the picture covers the
    # sheet's texels 77 .. 119 across and 59 .. 92 down), its roof above.
    c.frame(72, 52, 124, 94, (120, 92, 56, 255), 2)
    c.polygon([(70, 54), (98, 38), (126, 54)], (120, 92, 56, 255))
    for x0, y0, x1, y1 in ((0, 0, 128, 2), (0, 94, 128, 96), (0, 0, 2, 96), (126, 0, 128, 96)):
        c.rect(x0, y0, x1, y1, (110, 80, 40, 255))
    return c


def map_bonus_room():
    """The lamp room on the bonus map: its name, the great lamp and the
    ghost light by it, clear of the footprints' backing low in the middle."""
    c = Canvas(64, 48)
    c.rect(0, 0, 64, 48, (120, 96, 64, 255))
    c.rect(4, 4, 60, 44, (60, 62, 100, 255))
    c.text_centered('LAMP ROOM', 32, 7, 1, PAPER)
    c.rect(14, 28, 18, 36, (150, 110, 60, 255))
    c.ellipse(16, 23, 6, 6, GLOW)
    c.ellipse(48, 24, 3, 3, (200, 230, 255, 255))
    return c



def map_art(game):
    textures = os.path.join(game, 'Data', 'Textures')
    models = os.path.join(game, 'Data', 'Models')

    def save(name, canvas):
        with open(os.path.join(textures, name), 'wb') as f:
            f.write(canvas.png(True))

    sheet = Canvas(128, 96)
    sheet.vgradient(0, 0, 128, 96, (214, 196, 150, 255), (180, 158, 112, 255))
    for x0, y0, x1, y1 in ((0, 0, 128, 2), (0, 94, 128, 96), (0, 0, 2, 96), (126, 0, 128, 96)):
        sheet.rect(x0, y0, x1, y1, (110, 80, 40, 255))
    save('map_sheet.png', sheet)
    save('map_sheet_bonus.png', map_bonus_sheet())
    save('map_room_bonus.png', map_bonus_room())
    # Each place's picture carries its name, so the map reads without the
    # pointer over it.
    for place, _, _ in MAP_PLACES:
        room = Canvas(64, 48)
        room.rect(0, 0, 64, 48, (120, 96, 64, 255))
        room.rect(4, 4, 60, 44, (160, 130, 90, 255))
        room.text_centered(MAP_LABELS[place], 32, 20, 1, INK)
        save('map_room_%s.png' % place.lower(), room)
    for name, colour in (('map_task', (255, 220, 120, 255)), ('map_here', (140, 220, 140, 255))):
        ring = Canvas(*MAP_HIGHLIGHT)
        ring.frame(0, 0, MAP_HIGHLIGHT[0], MAP_HIGHLIGHT[1], colour, 5)
        save(name + '.png', ring)
    mark = Canvas(16, 32)
    mark.rect(6, 2, 10, 22, (200, 40, 30, 255))
    mark.rect(6, 26, 10, 30, (200, 40, 30, 255))
    save('map_mark.png', mark)
    # The footprints' backing: a light patch, opaque, with a dark rim, as
    # large as its quad, so the dark footprints read on it.
    back = Canvas(48, 40, (222, 200, 150, 255))
    back.frame(0, 0, 48, 40, (110, 80, 40, 255), 2)
    save('map_footback.png', back)
    for n in range(1, 17):
        foot = Canvas(32, 32)
        k = n - 1
        foot.rect(4 + k % 4 * 6, 20 - k // 4 * 5, 10 + k % 4 * 6, 28 - k // 4 * 5, (50, 30, 10, 255))
        save('map_nogi_%02d.png' % n, foot)

    # The name plate under a hovered place's name: a dark band as wide as
    # the longest name, cut to the name's width by two clear masks that sit
    # in front of it on the depth buffer, and two end caps.
    band = Canvas(64, 32)
    band.vgradient(0, 4, 64, 28, (60, 40, 24, 230), (36, 24, 14, 230))
    band.rect(0, 4, 64, 6, (200, 160, 90, 255))
    band.rect(0, 26, 64, 28, (200, 160, 90, 255))
    save('map_name_back.png', band)
    save('map_name_mask.png', flat((0, 0, 0, 0)))
    cap = Canvas(16, 32)
    cap.rect(0, 4, 6, 28, (60, 40, 24, 230))
    cap.polygon([(6, 4), (14, 16), (6, 28)], (60, 40, 24, 230))
    cap.rect(0, 4, 6, 6, (200, 160, 90, 255))
    cap.rect(0, 26, 6, 28, (200, 160, 90, 255))
    cap.polygon([(6, 4), (15, 16), (13, 16), (6, 6)], (200, 160, 90, 255))
    cap.polygon([(6, 28), (15, 16), (13, 16), (6, 26)], (200, 160, 90, 255))
    save('map_name_cap.png', cap)

    for name in ('LHT60_map', 'LHT60_mapCE'):
        m = Model(name)
        m.material('map_sheet', 'map_sheet.png' if name == 'LHT60_map' else 'map_sheet_bonus.png')
        m.quad('Map_back', 0, 5, 0, 600, 440, 'map_sheet')
        # The plate's pieces stand at the origin; the map moves them to the
        # name. The masks start at their pivot and reach outwards.
        m.material('map_name_back', 'map_name_back.png')
        m.material('map_name_mask', 'map_name_mask.png')
        m.material('map_name_cap', 'map_name_cap.png')
        m.quad('Lokaciya_name_back', 0, 0, 0, 600, 32, 'map_name_back')
        m.quad('Alpha_sprava', 200, 0, 0, 400, 40, 'map_name_mask', pivot=(0, 0, 0))
        m.quad('Alpha_sleva', -200, 0, 0, 400, 40, 'map_name_mask', pivot=(0, 0, 0))
        # The caps' coordinates stop half a texel short of the picture's
        # sides: filtering across the wrapped edge drew a seam at the tip.
        inset = 0.5 / 16
        m.quad('Lokaciya_name_right', 8, 0, 0, 16, 32, 'map_name_cap', pivot=(0, 0, 0),
               uv=(inset, 0.0, 1.0 - inset, 1.0))
        m.quad('Lokaciya_name_left', -8, 0, 0, 16, 32, 'map_name_cap', pivot=(0, 0, 0),
               uv=(1.0 - inset, 0.0, inset, 1.0))
        # The story's map holds its places and the footprints; the bonus
        # chapter's its own lamp room (the map takes the footprints from
        # the story's file).
        story = name == 'LHT60_map'
        places = MAP_PLACES if story else MAP_BONUS_PLACES
        rooms = [('map_room_' + place.lower()) if story else 'map_room_bonus' for place, _, _ in places]
        for tex in list(dict.fromkeys(rooms)) + ['map_task', 'map_here', 'map_mark', 'map_footback']:
            m.material(tex, tex + '.png')
        if story:
            for n in range(1, 17):
                m.material('map_nogi_%02d' % n, 'map_nogi_%02d.png' % n)
                m.quad('O_nogi_%02d' % n, 0, 0, 0, 32, 32, 'map_nogi_%02d' % n)
        t = Model(name)
        for (place, cx, cz), room in zip(places, rooms):
            m.quad(place, cx, 4, cz, 200, 150, room)
            m.quad(place + '_ef1', cx, 3, cz, *MAP_HIGHLIGHT, 'map_task')
            m.quad(place + '_ef2', cx, 3, cz, *MAP_HIGHLIGHT, 'map_here')
            m.quad(place + '_vosklznak', cx + 80, 2, cz + 55, 16, 32, 'map_mark')
            m.quad(place + '_nogiBack', cx, 2, cz - 40, 48, 40, 'map_footback')
            # Raised in front of the sheet: the name plate stands at the
            # pick shape's depth and tests depth against the map.
            t.triangles(place + '_T', rect_triangles(cx, cz, 200, 150, 30))
        t.write(models, 'zort')
        m.write(models, 'zorm')



# ---------------------------------------------------------------------------
# The lamp room, up the library's hatch: the hall's great lamp under a glass
# dome, its beam turning over the walls, and the hatch back down.

def ladder(c, rails, top, bottom, rungs, left, right):
    """A wooden ladder through a hatch: its rails at x in `rails` from
    `top` to `bottom`, its rungs at y in `rungs` from `left` to `right`."""
    for x in rails:
        c.rect(x - 2, top, x + 2, bottom, (150, 110, 60, 255))
    for y in rungs:
        c.rect(left, y, right, y + 3, (150, 110, 60, 255))


def library_hatch():
    c = Canvas(64, 48)
    c.rect(0, 0, 64, 48, (58, 38, 26, 255))
    c.frame(0, 0, 64, 48, INK, 3)
    ladder(c, (14, 50), 6, 48, (14, 26, 38), 12, 52)
    c.text_centered('UP', 32, 2, 1, PAPER)
    return c


def lamp_room_background():
    c = Canvas(256, 192, (62, 48, 44, 255))
    c.vgradient(0, 136, 256, 192, FLOOR_TOP, FLOOR_LOW)
    # Tall, narrow windows round the tower's wall, with the night outside.
    for x0 in (24, 84, 150, 210):
        c.vgradient(x0, 34, x0 + 22, 110, NIGHT_TOP, NIGHT_LOW)
        c.frame(x0, 34, x0 + 22, 110, INK, 2)
    return c


def lamp_room_hatch():
    """The hatch down in the lamp room's floor: a dark opening with the
    ladder's top rungs, its word at the left, clear of the middle where
    the hint's arrow stands over a way out."""
    c = Canvas(140, 48)
    c.rect(0, 0, 140, 48, (40, 26, 18, 255))
    c.frame(0, 0, 140, 48, INK, 3)
    ladder(c, (98, 130), 6, 42, (12, 23, 34), 96, 132)
    c.text_centered('DOWN', 28, 17, 2, PAPER)
    return c


def tip_face():
    """The picture of the game's own tips: the hall's lantern, lit, on the
    night's blue."""
    c = Canvas(80, 80, (24, 34, 60, 255))
    c.ellipse(40, 44, 26, 26, (70, 80, 100, 255))
    c.rect(38, 6, 42, 16, INK)
    c.polygon([(26, 16), (54, 16), (48, 24), (32, 24)], GOLD)
    c.rect(28, 24, 52, 60, (120, 90, 50, 255))
    c.rect(31, 27, 49, 57, GLOW)
    c.ellipse(40, 44, 5, 9, (255, 160, 60, 255))
    c.polygon([(24, 60), (56, 60), (52, 68), (28, 68)], GOLD)
    c.frame(0, 0, 80, 80, (106, 140, 176, 255), 3)
    return c


def keeper_face():
    """The old keeper's picture in his tips bar: his face under the top hat,
    his white beard and his coat's collar, as he stands in the library."""
    c = Canvas(80, 80, (70, 48, 30, 255))
    c.vgradient(3, 3, 77, 77, (96, 66, 40, 255), (58, 38, 24, 255))
    c.polygon([(10, 80), (16, 62), (64, 62), (70, 80)], (60, 50, 80, 255))
    c.ellipse(40, 40, 15, 17, (220, 190, 160, 255))
    c.rect(22, 20, 58, 26, INK)
    c.rect(29, 4, 51, 21, INK)
    c.rect(29, 16, 51, 19, (110, 30, 30, 255))
    c.ellipse(34, 38, 2, 2, INK)
    c.ellipse(46, 38, 2, 2, INK)
    c.polygon([(27, 46), (53, 46), (46, 66), (34, 66)], (236, 236, 236, 255))
    c.frame(0, 0, 80, 80, GOLD, 3)
    return c


def lamp_room_lamp():
    c = Canvas(64, 96)
    c.rect(26, 60, 38, 92, (120, 90, 50, 255))
    c.rect(14, 86, 50, 94, (120, 90, 50, 255))
    c.ellipse(32, 34, 24, 28, (190, 220, 230, 200))
    c.ellipse(32, 36, 10, 12, GLOW)
    c.frame(8, 6, 56, 62, GOLD, 2)
    return c


def lamp_room_beam():
    c = Canvas(128, 16)
    for x in range(128):
        a = int(200 * (1.0 - x / 128.0))
        for y in range(16):
            edge = 1.0 - abs(y - 7.5) / 8.0
            c.put(x, y, (255, 230, 160, int(a * edge)))
    return c


LAMP_ROOM_LAMP = (60, 20)
# The hatch down to the library, in the floor under the lamp: its picture's
# and its trigger shape's middle x, z and size. It lies clear of the panel
# when the panel rises (its top at screen y 676) and of the hidden guests'
# places, so the hint's arrow at its middle shows whole, beside its word.
LAMP_ROOM_HATCH = (-92, -232, 280, 96)
# The title (its middle on the screen), at the top right like the hall's.
LAMP_ROOM_TITLE = (768, 70)
# The bonus chapter's guests of the lamp room: the old keeper who talks, the
# mark over his head while he speaks, and the ghost light that flickers
# between two shapes until it is caught.
LAMP_ROOM_KEEPER = (-300, -80)
LAMP_ROOM_TALK = (-230, 80)
LAMP_ROOM_GHOST = (330, -60)
# The morphing thing on the floor at the right: its lesson's arrow hangs from the point
# (390, -190) and its tip reaches 20 below it, so the thing lies just under
# the tip, where the arrow marks it and leaves it in sight, above the
# raised panel (its top at screen y 676).
LAMP_ROOM_MORPH = (390, -238)


def lamp_room_keeper():
    c = Canvas(128, 224)
    coat = (60, 50, 80, 255)
    c.polygon([(34, 70), (94, 70), (110, 196), (18, 196)], coat)
    c.ellipse(64, 46, 20, 22, (220, 190, 160, 255))
    c.rect(40, 18, 88, 28, INK)
    c.rect(50, 0, 78, 20, INK)
    c.ellipse(56, 44, 3, 3, INK)
    c.ellipse(72, 44, 3, 3, INK)
    c.polygon([(44, 56), (84, 56), (74, 80), (54, 80)], (230, 230, 230, 255))
    c.rect(98, 110, 104, 150, INK)
    c.rect(92, 150, 112, 170, GOLD)
    c.text_centered('OLD KEEPER', 64, 204, 1, PAPER)
    return c


def lamp_room_talk():
    c = Canvas(96, 48)
    c.ellipse(48, 20, 44, 18, PAPER)
    c.polygon([(20, 30), (34, 34), (14, 46)], PAPER)
    for x in (30, 48, 66):
        c.ellipse(x, 20, 4, 4, INK)
    return c


def lamp_room_ghost(n):
    """The ghost light's two shapes: a pale lantern and a pale moth."""
    c = Canvas(96, 96)
    pale = (170, 200, 255, 200)
    if n == 1:
        c.rect(34, 20, 62, 70, pale)
        c.rect(28, 14, 68, 20, pale)
        c.rect(28, 70, 68, 76, pale)
        c.ellipse(48, 45, 8, 14, (235, 245, 255, 230))
    else:
        c.ellipse(30, 40, 22, 16, pale)
        c.ellipse(66, 40, 22, 16, pale)
        c.ellipse(48, 48, 6, 20, (235, 245, 255, 230))
    c.text_centered('GHOST', 48, 84, 1, (200, 220, 255, 255))
    return c


def lamp_room_art(game):
    textures = os.path.join(game, 'Data', 'Textures')
    models = os.path.join(game, 'Data', 'Models')
    title = room_title('LAMP ROOM', 4)
    for name, canvas, alpha in (('library_hatch.png', library_hatch(), True),
                                ('lamproom_back.png', lamp_room_background(), False),
                                ('lamproom_hatch.png', lamp_room_hatch(), True),
                                ('lamproom_title.png', title, True),
                                ('lamproom_lamp.png', lamp_room_lamp(), True),
                                ('lamproom_beam.png', lamp_room_beam(), True),
                                ('lamproom_keeper.png', lamp_room_keeper(), True),
                                ('lamproom_talk.png', lamp_room_talk(), True),
                                ('lamproom_ghost1.png', lamp_room_ghost(1), True),
                                ('lamproom_ghost2.png', lamp_room_ghost(2), True)):
        with open(os.path.join(textures, name), 'wb') as f:
            f.write(canvas.png(alpha))
    room = Model('Back_4')
    for m in ('lamproom_back', 'lamproom_lamp', 'lamproom_hatch'):
        room.material(m, m + '.png')
    room.material('lamproom_beam', 'lamproom_beam.png', 'MT_TEXTURE_ALPHA_SMOOTH_OVERLAY')
    x, z = LAMP_ROOM_LAMP
    room.quad('S_Back_4', 0, 0, 0, 1024, 768, 'lamproom_back')
    hatch_x, hatch_z, hatch_w, hatch_h = LAMP_ROOM_HATCH
    room.quad('S_HatchDown', hatch_x, 5, hatch_z, hatch_w, hatch_h, 'lamproom_hatch')
    room.quad('S_Lamp', x, 20, z, 192, 288, 'lamproom_lamp')
    # The beam turns round the lamp's flame: it starts there and reaches out.
    room.quad('S_LampBeam', x + 200, 30, z + 36, 400, 48, 'lamproom_beam', pivot=(x, 30, z + 36))
    for m in ('lamproom_keeper', 'lamproom_talk'):
        room.material(m, m + '.png')
    room.material('lamproom_ghost1', 'lamproom_ghost1.png', 'MT_TEXTURE_ALPHA_SMOOTH')
    room.material('lamproom_ghost2', 'lamproom_ghost2.png', 'MT_TEXTURE_ALPHA_SMOOTH')
    room.quad('S_Keeper', LAMP_ROOM_KEEPER[0], 25, LAMP_ROOM_KEEPER[1], 128, 224, 'lamproom_keeper')
    room.quad('S_KeeperTalk', LAMP_ROOM_TALK[0], 26, LAMP_ROOM_TALK[1], 96, 48, 'lamproom_talk')
    room.quad('S_Ghost', LAMP_ROOM_GHOST[0], 27, LAMP_ROOM_GHOST[1], 96, 96, 'lamproom_ghost1')
    room.quad('S_Ghost2', LAMP_ROOM_GHOST[0], 28, LAMP_ROOM_GHOST[1], 96, 96, 'lamproom_ghost2')
    # The diary's lesson leads to a strange thing by the window, a morphing
    # item (B4) shown only while its task is open.
    room.quad('S_B4Morph', LAMP_ROOM_MORPH[0], 24, LAMP_ROOM_MORPH[1], 64, 64, 'lamproom_ghost2')
    title_quad(room, 'lamproom_title', title, LAMP_ROOM_TITLE)
    way_arrow(room, 'S_ArrowDown', LAMP_ROOM_HATCH)
    room.write(models)
    tr = Model('Back_4_tr')
    # The hatch down to the library, and where the camera flies before it.
    tr.triangles('T_HatchDown', rect_triangles(*LAMP_ROOM_HATCH, 10))
    tr.triangles('TPOC_Back_2', rect_triangles(LAMP_ROOM_HATCH[0], LAMP_ROOM_HATCH[1], 40, 40, 11))
    tr.triangles('T_Keeper', rect_triangles(LAMP_ROOM_KEEPER[0], LAMP_ROOM_KEEPER[1], 112, 200, 25))
    tr.triangles('T_Ghost', rect_triangles(LAMP_ROOM_GHOST[0], LAMP_ROOM_GHOST[1], 80, 80, 27))
    tr.triangles('TMO_B4', rect_triangles(LAMP_ROOM_MORPH[0], LAMP_ROOM_MORPH[1], 64, 64, 24))
    tr.write(models)



# ---------------------------------------------------------------------------
# The puzzle rooms: the last door's mosaic lock (Back_4_MG3), the hexagon box
# (Back_05_MG1) and the moon star (Back_41_MG1). Each room is one picture
# cut into the pieces its puzzle class moves, the pieces' pick shapes and the
# extra objects the class looks up by name. puzzle_rooms_art(game) alone
# redraws them: python3 -c "import make_art; make_art.puzzle_rooms_art('Game')"
# from tools/.

MOSAIC_SIDE = 5
MOSAIC_CELL = 96           # a cell on the screen
MOSAIC_TEXELS = 48         # a cell in the picture
MOSAIC_CENTRE = (0, 50)    # the board's middle, clear of the raised panel


def board_cell(k, side, cell, centre):
    """The scene point of cell k's middle on a square board of side x side
    cells (row k / side from the top) around centre."""
    row, col = divmod(k, side)
    half = (side - 1) / 2.0
    return (centre[0] + (col - half) * cell, centre[1] + (half - row) * cell)


def mosaic_cell(k):
    return board_cell(k, MOSAIC_SIDE, MOSAIC_CELL, MOSAIC_CENTRE)


def puzzle_room_background(title, tint):
    c = Canvas(256, 192, (54, 40, 36, 255))
    c.vgradient(0, 0, 256, 150, blend(WALL, tint, 0.3), WALL)
    c.vgradient(0, 150, 256, 192, FLOOR_TOP, FLOOR_LOW)
    c.text_centered(title, 128, 4, 2, PAPER)
    return c


def mosaic_door_background():
    c = puzzle_room_background('THE LAST DOOR', (90, 60, 30, 255))
    # The door's planks round the lock's board.
    c.rect(56, 18, 200, 186, (92, 58, 32, 255))
    for x in range(64, 200, 16):
        c.rect(x, 18, x + 1, 186, (66, 40, 22, 255))
    c.frame(56, 18, 200, 186, INK, 3)
    c.rect(68, 24, 188, 144, (30, 22, 18, 255))  # the board's well
    return c


# Each cell's edge: a grey band inside its dark rim. The lock lights the
# piece under the cursor and the selected one by drawing the piece again,
# added onto itself: the band then doubles to a plain white frame, as plain
# as the gold frame of a piece at home, while the dark picture only
# brightens.
MOSAIC_SELECT_BAND = (116, 116, 116, 255)


def mosaic_picture():
    """The lock's picture: the hall's lantern under the moon, with its
    label; each cell carries its number so that a cut piece is readable,
    and the band that frames it when selected."""
    size = MOSAIC_SIDE * MOSAIC_TEXELS
    c = Canvas(size, size, NIGHT_TOP)
    c.vgradient(0, 0, size, size * 2 // 3, NIGHT_TOP, NIGHT_LOW)
    c.vgradient(0, size * 2 // 3, size, size, WALL_PANEL, FLOOR_LOW)
    c.ellipse(186, 52, 26, 26, (236, 232, 200, 255))
    c.ellipse(196, 46, 22, 22, NIGHT_TOP)
    for x, y in ((30, 30), (70, 16), (120, 40), (150, 14), (20, 90), (220, 110)):
        c.rect(x, y, x + 2, y + 2, PAPER)
    # The lantern: its cap, glass, flame and foot.
    c.ellipse(120, 130, 56, 56, (120, 90, 40, 90))
    c.rect(96, 70, 144, 82, GOLD)
    c.rect(100, 82, 140, 170, (250, 224, 150, 255))
    c.frame(100, 82, 140, 170, INK, 3)
    c.ellipse(120, 132, 10, 22, (255, 150, 40, 255))
    c.ellipse(120, 138, 5, 12, (255, 240, 170, 255))
    c.rect(92, 170, 148, 180, GOLD)
    # The label on one line, in the middle of the bottom row of cells,
    # under the cells' numbers and clear of the bands above and below it:
    # two lines of this size ran past the picture's bottom edge.
    c.text_centered('LANTERN HALL', 120, 206, 3, GOLD)
    for k in range(MOSAIC_SIDE * MOSAIC_SIDE):
        row, col = divmod(k, MOSAIC_SIDE)
        x, y = col * MOSAIC_TEXELS, row * MOSAIC_TEXELS
        c.frame(x, y, x + MOSAIC_TEXELS, y + MOSAIC_TEXELS, (20, 14, 12, 255), 1)
        c.frame(x + 1, y + 1, x + MOSAIC_TEXELS - 1, y + MOSAIC_TEXELS - 1, MOSAIC_SELECT_BAND, 3)
        label = str(k + 1)
        c.rect(x + 2, y + 2, x + 4 + 6 * len(label), y + 11, (20, 14, 12, 200))
        c.text(label, x + 3, y + 3, 1, PAPER)
    return c


def mosaic_mark():
    """The home mark: a gold frame round a piece that lies in its own cell."""
    c = Canvas(MOSAIC_TEXELS, MOSAIC_TEXELS)
    c.frame(0, 0, MOSAIC_TEXELS, MOSAIC_TEXELS, GOLD, 4)
    c.frame(4, 4, MOSAIC_TEXELS - 4, MOSAIC_TEXELS - 4, (255, 240, 170, 140), 2)
    return c


MOSAIC_FLIGHT_BAND = 4     # the flight mark's band, in texels (2 pixels each),
MOSAIC_FLIGHT_OUT = 2      # of which this many lie outside the piece


def mosaic_flight_mark():
    """S_Flight: the pale blue band the lock draws on a piece's edge from
    the swap until it lands, when it takes clicks again; white corners make
    it stand out from the gold home mark. Half of it lies outside the piece,
    so the piece's picture stays whole and a neighbour's gold mark shows."""
    band, arm = MOSAIC_FLIGHT_BAND, 10
    n = MOSAIC_TEXELS + 2 * MOSAIC_FLIGHT_OUT
    c = Canvas(n, n)
    c.frame(0, 0, n, n, (120, 228, 255, 255), band)
    white = (235, 250, 255, 255)
    for x0 in (0, n - arm):
        for y0 in (0, n - arm):
            c.rect(x0, 0 if y0 == 0 else n - band, x0 + arm, band if y0 == 0 else n, white)
            c.rect(0 if x0 == 0 else n - band, y0, band if x0 == 0 else n, y0 + arm, white)
    return c


def mosaic_shadow():
    """S_Ten: the board's grooves and rim, laid over the pieces faintly."""
    size = MOSAIC_SIDE * MOSAIC_TEXELS + 8
    c = Canvas(size, size)
    c.frame(0, 0, size, size, (0, 0, 0, 255), 6)
    for i in range(1, MOSAIC_SIDE):
        at = 4 + i * MOSAIC_TEXELS
        c.rect(at - 1, 0, at + 1, size, (0, 0, 0, 255))
        c.rect(0, at - 1, size, at + 1, (0, 0, 0, 255))
    return c


def mosaic_art(textures, models):
    for name, canvas, alpha in (('mosaic_back.png', mosaic_door_background(), False),
                                ('mosaic_picture.png', mosaic_picture(), False),
                                ('mosaic_mark.png', mosaic_mark(), True),
                                ('mosaic_flight.png', mosaic_flight_mark(), True),
                                ('mosaic_shadow.png', mosaic_shadow(), True)):
        with open(os.path.join(textures, name), 'wb') as f:
            f.write(canvas.png(alpha))
    room = Model('Back_4_MG3')
    room.material('mosaic_back', 'mosaic_back.png', 'MT_TEXTURE')
    room.material('mosaic_picture', 'mosaic_picture.png', 'MT_TEXTURE_ALPHA_SMOOTH')
    room.material('mosaic_mark', 'mosaic_mark.png')
    room.material('mosaic_shadow', 'mosaic_shadow.png')
    room.material('mosaic_flight', 'mosaic_flight.png')
    room.quad('S_Back_4_MG3', 0, 0, 0, 1024, 768, 'mosaic_back')
    tr = Model('Back_4_MG3_tr')
    step = 1.0 / MOSAIC_SIDE
    # Each piece at its own cell, cut from the picture by its texture
    # corners (v runs up the picture); the class lays them out scrambled.
    for k in range(MOSAIC_SIDE * MOSAIC_SIDE):
        row, col = divmod(k, MOSAIC_SIDE)
        x, z = mosaic_cell(k)
        uv = (col * step, 1.0 - (row + 1) * step, (col + 1) * step, 1.0 - row * step)
        room.quad('K_%02d' % (k + 1), x, 20, z, MOSAIC_CELL, MOSAIC_CELL, 'mosaic_picture', uv=uv)
        room.quad('sel_%02d' % (k + 1), x, 22, z, MOSAIC_CELL, MOSAIC_CELL, 'mosaic_mark')
        tr.triangles('TK_%02d' % (k + 1), rect_triangles(x, z, MOSAIC_CELL - 4, MOSAIC_CELL - 4, 20))
    board = MOSAIC_SIDE * MOSAIC_CELL + 16
    room.quad('S_Ten', MOSAIC_CENTRE[0], 30, MOSAIC_CENTRE[1], board, board, 'mosaic_shadow')
    # One mark, moved onto each flying piece in turn as the lock draws it.
    mark = MOSAIC_CELL + 2 * MOSAIC_FLIGHT_OUT * MOSAIC_CELL // MOSAIC_TEXELS
    room.quad('S_Flight', 0, 32, 0, mark, mark, 'mosaic_flight')
    room.write(models)
    tr.write(models)


# The hexagon box: 13 six-sided pieces (the middle, its ring of six and six
# more on the ring's corners), each turned in sixths of a turn; upright they
# show one picture.
HEX_RADIUS = 56                      # middle to corner on the screen
HEX_STEP = HEX_RADIUS * math.sqrt(3)  # middle to middle of neighbours
HEX_CENTRE = (0, 40)


def hexagon_places():
    places = [HEX_CENTRE]
    for ring in (1, 2):
        for k in range(6):
            a = math.radians(60 * k)
            places.append((HEX_CENTRE[0] + ring * HEX_STEP * math.cos(a),
                           HEX_CENTRE[1] + ring * HEX_STEP * math.sin(a)))
    return places


def inside_hexagon(dx, dz, radius):
    """Inside a hexagon with corners up and down (flat sides left and right)."""
    dx, dz = abs(dx), abs(dz)
    return dx <= radius * math.sqrt(3) / 2 and dz <= radius - dx / math.sqrt(3)


HEX_PICTURE = (260, 240)   # the united picture in texels, drawn at twice its size


def hexagon_scene_picture():
    """The whole picture the pieces are cut from: a sun over the hall's roof."""
    w, h = HEX_PICTURE
    c = Canvas(w, h, (60, 90, 150, 255))
    c.vgradient(0, 0, w, h, (70, 110, 170, 255), (200, 150, 90, 255))
    c.ellipse(130, 70, 40, 40, (255, 214, 110, 255))
    for k in range(12):
        a = math.radians(30 * k)
        c.polygon([(130 + 44 * math.cos(a - 0.1), 70 + 44 * math.sin(a - 0.1)),
                   (130 + 62 * math.cos(a), 70 + 62 * math.sin(a)),
                   (130 + 44 * math.cos(a + 0.1), 70 + 44 * math.sin(a + 0.1))], GLOW)
    c.polygon([(40, 200), (130, 130), (220, 200)], (120, 60, 40, 255))
    c.rect(60, 200, 200, 240, WALL)
    c.rect(118, 206, 142, 240, INK)
    c.text_centered('SUN', 130, 160, 3, PAPER)
    return c


def hexagon_mask(picture):
    """The picture cut to the union of the pieces (transparent elsewhere)."""
    w, h = HEX_PICTURE
    out = Canvas(w, h)
    places = hexagon_places()
    for y in range(h):
        for x in range(w):
            sx, sz = (x - w / 2.0) * 2, (h / 2.0 - y) * 2 + HEX_CENTRE[1]
            if any(inside_hexagon(sx - px, sz - pz, HEX_RADIUS) for px, pz in places):
                out.px[y * w + x] = list(picture.px[y * w + x])
    return out


def hexagon_piece(picture, place, number):
    """One piece: its part of the picture inside its hexagon, rimmed."""
    w, h = HEX_PICTURE
    size = HEX_RADIUS  # texels across: the quad is twice as many pixels
    c = Canvas(size, size)
    px, pz = place
    for y in range(size):
        for x in range(size):
            dx, dz = (x + 0.5 - size / 2.0) * 2, (size / 2.0 - y - 0.5) * 2
            if not inside_hexagon(dx, dz, HEX_RADIUS - 1):
                continue
            tx = int((px + dx) / 2 + w / 2.0)
            ty = int(h / 2.0 - (pz + dz - HEX_CENTRE[1]) / 2)
            col = picture.px[min(h - 1, max(0, ty)) * w + min(w - 1, max(0, tx))]
            if not inside_hexagon(dx, dz, HEX_RADIUS - 6):
                col = (40, 28, 20, 255)
            c.px[y * size + x] = list(col)
    c.text_centered(str(number), size // 2, size - 16, 1, PAPER)
    return c


def hexagon_art(textures, models):
    picture = hexagon_scene_picture()
    pictures = [('hexagon_back.png', puzzle_room_background('HEXAGON BOX', (60, 80, 120, 255)), False),
                ('hexagon_united.png', hexagon_mask(picture), True)]
    places = hexagon_places()
    for i, place in enumerate(places):
        pictures.append(('hexagon_%02d.png' % (i + 1), hexagon_piece(picture, place, i + 1), True))
    for name, canvas, alpha in pictures:
        with open(os.path.join(textures, name), 'wb') as f:
            f.write(canvas.png(alpha))
    room = Model('Back_05_MG1')
    room.material('hexagon_back', 'hexagon_back.png', 'MT_TEXTURE')
    room.material('hexagon_united', 'hexagon_united.png')
    room.quad('S_Back_05_MG1', 0, 0, 0, 1024, 768, 'hexagon_back')
    tr = Model('Back_05_MG1_tr')
    for i, (x, z) in enumerate(places):
        room.material('hexagon_%02d' % (i + 1), 'hexagon_%02d.png' % (i + 1))
        room.quad('kysok_%02d' % (i + 1), x, 20, z, 2 * HEX_RADIUS, 2 * HEX_RADIUS, 'hexagon_%02d' % (i + 1))
        tr.triangles('T_kysok_%02d' % (i + 1), rect_triangles(x, z, HEX_STEP - 8, HEX_STEP - 8, 20))
    room.quad('A_DlyaMashtaba', 0, 25, HEX_CENTRE[1], HEX_PICTURE[0] * 2, HEX_PICTURE[1] * 2, 'hexagon_united')
    room.write(models)
    tr.write(models)


# The moon star: five moons on the points of a star; moon k starts on point
# k and belongs on the point the solved order names (1, 2, 0, 4, 3: point 0
# wants moon 1, ...). Each point's plate shows the number of its own moon.
MOON_CENTRE = (0, 40)
MOON_RADIUS = 190
MOON_MODELS = (('S_HLuna5_01', 'S_HLunaNajata5_01'), ('S_HLuna1_03', 'S_HLunaNajata1_03'),
               ('S_HLuna3_05', 'S_HLunaNajata3_05'), ('S_HLuna9_07', 'S_HLunaNajata9_07'),
               ('S_HLuna7_09', 'S_HLunaNajata7_09'))
MOON_SOLVED = (1, 2, 0, 4, 3)


def moon_point(p):
    a = math.radians(90 - 72 * p)
    return MOON_CENTRE[0] + MOON_RADIUS * math.cos(a), MOON_CENTRE[1] + MOON_RADIUS * math.sin(a)


def moon_background():
    c = puzzle_room_background('MOON STAR', (40, 50, 110, 255))
    # The star's lines join every point to the two points two away; the
    # screen is four times the picture.
    pts = [(int(round((x + 512) / 4.0)), int(round((384 - z) / 4.0))) for x, z in (moon_point(p) for p in range(5))]
    for p in range(5):
        (ax, ay), (bx, by) = pts[p], pts[(p + 2) % 5]
        n = int(max(abs(bx - ax), abs(by - ay)))
        for i in range(n + 1):
            t = i / float(n)
            c.rect(int(ax + (bx - ax) * t), int(ay + (by - ay) * t), int(ax + (bx - ax) * t) + 2,
                   int(ay + (by - ay) * t) + 2, GOLD)
    for p, (x, y) in enumerate(pts):
        c.ellipse(x, y, 16, 16, (30, 26, 50, 255))
        c.text_centered(str(MOON_SOLVED[p] + 1), x, y + 18, 1, PAPER)
    return c


def moon_picture(k, lit):
    c = Canvas(64, 64)
    if lit:
        c.ellipse(32, 32, 31, 31, (255, 230, 140, 160))
    # Its phase: the disc's part a shadow ellipse covers is dark; the
    # shadow moves across the disc with k.
    sx = 32 + 12 * (k - 2)
    for y in range(6, 59):
        for x in range(6, 59):
            if (x - 32) ** 2 + (y - 32) ** 2 > 26 ** 2:
                continue
            dark = ((x - sx) / 22.0) ** 2 + ((y - 32) / 24.0) ** 2 <= 1.0
            c.put(x, y, (40, 40, 70, 255) if dark else (236, 232, 200, 255))
    c.rect(27, 26, 38, 37, PAPER)
    c.text_centered(str(k + 1), 32, 28, 1, INK)
    return c


def moon_art(textures, models):
    pictures = [('moon_back.png', moon_background(), False)]
    for k in range(5):
        pictures.append(('moon_%d.png' % (k + 1), moon_picture(k, False), True))
        pictures.append(('moon_%d_lit.png' % (k + 1), moon_picture(k, True), True))
    for name, canvas, alpha in pictures:
        with open(os.path.join(textures, name), 'wb') as f:
            f.write(canvas.png(alpha))
    room = Model('Back_41_MG1')
    room.material('moon_back', 'moon_back.png', 'MT_TEXTURE')
    room.quad('S_Back_41_MG1', 0, 0, 0, 1024, 768, 'moon_back')
    tr = Model('Back_41_MG1_tr')
    for k, (model, lit) in enumerate(MOON_MODELS):
        x, z = moon_point(k)
        room.material('moon_%d' % (k + 1), 'moon_%d.png' % (k + 1))
        room.material('moon_%d_lit' % (k + 1), 'moon_%d_lit.png' % (k + 1))
        room.quad(model, x, 20, z, 112, 112, 'moon_%d' % (k + 1))
        room.quad(lit, x, 21, z, 112, 112, 'moon_%d_lit' % (k + 1))
        tr.triangles('T_Luna%d' % (2 * k + 1), rect_triangles(x, z, 100, 100, 20))
    room.write(models)
    tr.write(models)


def puzzle_rooms_art(game):
    textures = os.path.join(game, 'Data', 'Textures')
    models = os.path.join(game, 'Data', 'Models')
    mosaic_art(textures, models)
    hexagon_art(textures, models)
    moon_art(textures, models)


if __name__ == '__main__':
    main()
