#!/usr/bin/env python3
"""Draws the pictures of the sample game's two cut-scenes, frame by frame,
as PNG files for tools/make_video.sh to encode.

  arrival/  the intro: night falls as the keeper walks up the path to the
            dark hall; the last glow in its windows dies as the keeper
            reaches the door (512 x 288, 12 frames a second, 6 s).
  lanterns/ the end: the last door swings open on the morning, and the
            lanterns along the walls light one by one and burn on under
            the end texts (512 x 384, 12 frames a second, 45 s; its
            clip loops, but the end texts' black frame covers it long
            before the loop comes round).

Shapes, gradients and glows on flat colours, standard library only: the
same frames on every run.

Usage: tools/make_cutscenes.py <output folder>
"""
import math
import os
import sys

from make_art import png_file, polygon_spans

FPS = 12
ARRIVAL_SIZE = (512, 288)
ARRIVAL_SECONDS = 6
LANTERNS_SIZE = (512, 384)
LANTERNS_SECONDS = 45


# ---------------------------------------------------------------------------
# A picture: RGB bytes, row 0 at the top.


class Picture:
    def __init__(self, w, h, color=(0, 0, 0)):
        self.w, self.h = w, h
        self.px = bytearray(bytes(color) * (w * h))

    def copy(self):
        p = Picture.__new__(Picture)
        p.w, p.h, p.px = self.w, self.h, bytearray(self.px)
        return p

    def span(self, y, x0, x1, c, a=1.0):
        """Pixels x0 <= x < x1 of row y in colour c, laid over with alpha a."""
        if not 0 <= y < self.h:
            return
        x0, x1 = max(0, int(x0)), min(self.w, int(x1))
        if x1 <= x0:
            return
        i, j = (y * self.w + x0) * 3, (y * self.w + x1) * 3
        if a >= 1.0:
            self.px[i:j] = bytes(c) * (x1 - x0)
            return
        if a <= 0.0:
            return
        row = self.px
        for k in range(i, j, 3):
            row[k] = int(row[k] + (c[0] - row[k]) * a + 0.5)
            row[k + 1] = int(row[k + 1] + (c[1] - row[k + 1]) * a + 0.5)
            row[k + 2] = int(row[k + 2] + (c[2] - row[k + 2]) * a + 0.5)

    def rect(self, x0, y0, x1, y1, c, a=1.0):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            self.span(y, x0, x1, c, a)

    def vgradient(self, x0, y0, x1, y1, top, bottom):
        for y in range(int(y0), int(y1)):
            self.span(y, x0, x1, mix(top, bottom, (y - y0) / max(1, y1 - y0 - 1)))

    def polygon(self, points, c, a=1.0):
        ys = [p[1] for p in points]
        for y, x0, x1 in polygon_spans(points, max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            self.span(y, x0, x1, c, a)

    def ellipse(self, cx, cy, rx, ry, c, a=1.0):
        for y in range(int(cy - ry), int(cy + ry) + 1):
            t = 1.0 - ((y + 0.5 - cy) / ry) ** 2
            if t <= 0:
                continue
            half = rx * math.sqrt(t)
            self.span(y, math.ceil(cx - half - 0.5), math.floor(cx + half - 0.5) + 1, c, a)

    def glow(self, cx, cy, r, c, strength):
        """Adds light of colour c round (cx, cy), falling off to nothing at r."""
        if strength <= 0:
            return
        row = self.px
        for y in range(max(0, int(cy - r)), min(self.h, int(cy + r) + 1)):
            dy = (y + 0.5 - cy) / r
            if dy * dy >= 1:
                continue
            half = r * math.sqrt(1 - dy * dy)
            for x in range(max(0, int(cx - half)), min(self.w, int(cx + half) + 1)):
                dx = (x + 0.5 - cx) / r
                f = 1.0 - (dx * dx + dy * dy)
                if f <= 0:
                    continue
                f = f * f * strength
                k = (y * self.w + x) * 3
                row[k] = min(255, int(row[k] + c[0] * f))
                row[k + 1] = min(255, int(row[k + 1] + c[1] * f))
                row[k + 2] = min(255, int(row[k + 2] + c[2] * f))

    def png(self):
        raw = bytearray()
        stride = self.w * 3
        for y in range(self.h):
            raw.append(0)
            raw += self.px[y * stride:(y + 1) * stride]
        return png_file(self.w, self.h, 2, raw, 6)


def mix(a, b, t):
    t = min(1.0, max(0.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def ease(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3 - 2 * t)


class Noise:
    """A small fixed sequence of numbers in 0..1 (no clock, no seed of the
    machine): the same stars and flickers on every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7fffffff
        return self.state / 0x7fffffff


def flicker(n, t):
    """A lantern's flame strength about 1.0, wavering at its own pace."""
    return 0.85 + 0.08 * math.sin(t * 7.1 + n * 1.7) + 0.07 * math.sin(t * 12.3 + n * 2.9)


# ---------------------------------------------------------------------------
# Colours

SKY_TOP = (10, 16, 60)
SKY_LOW = (30, 40, 92)
HILLS = (16, 20, 42)
GROUND_TOP = (26, 28, 40)
GROUND_LOW = (12, 12, 20)
HALL = (38, 36, 56)
HALL_DARK = (24, 22, 38)
WINDOW = (14, 14, 26)
FRAME = (60, 56, 78)
PATH = (50, 48, 60)
COAT = (70, 46, 30)
HAT = (30, 24, 22)
FACE = (190, 150, 120)
GOLD = (232, 184, 72)
FLAME = (255, 176, 60)
FLAME_CORE = (255, 244, 190)
LIGHT = (255, 170, 70)

# ---------------------------------------------------------------------------
# The intro: the keeper reaches the dark hall.

HALL_WINDOWS = [(x, y) for y in (118, 150) for x in (226, 262, 350, 386)]
DYING_WINDOW = (386, 118)
DOOR = (300, 164, 324, 206)  # the hall's door: x0, y0, x1, y1
PATH_POINTS = [(-10, 262), (80, 250), (170, 232), (250, 218), (300, 210), (312, 207)]


def arrival_background():
    w, h = ARRIVAL_SIZE
    p = Picture(w, h)
    p.vgradient(0, 0, w, 196, SKY_TOP, SKY_LOW)
    noise = Noise(11)
    for _ in range(60):
        x, y = int(noise.next() * w), int(noise.next() * 150)
        if 80 <= x <= 120 and 34 <= y <= 70:
            continue  # the patch of sky the cut-scene's test reads
        p.rect(x, y, x + 1, y + 1, mix(SKY_LOW, (230, 230, 250), 0.4 + 0.6 * noise.next()))
    # The moon.
    p.glow(440, 48, 40, (60, 60, 90), 0.6)
    p.ellipse(440, 48, 16, 16, (236, 232, 200))
    p.ellipse(447, 43, 14, 14, mix(SKY_TOP, SKY_LOW, 0.3))
    # Hills far off, then the ground.
    p.polygon([(0, 178), (60, 166), (140, 176), (210, 160), (300, 170), (380, 156), (460, 168), (512, 162),
               (512, 200), (0, 200)], HILLS)
    p.vgradient(0, 196, w, h, GROUND_TOP, GROUND_LOW)
    # The hall: its body, roof, tower and windows.
    p.rect(200, 104, 424, 206, HALL)
    p.polygon([(190, 106), (312, 52), (434, 106)], HALL_DARK)
    p.rect(296, 30, 328, 70, HALL_DARK)
    p.polygon([(290, 32), (312, 14), (334, 32)], HALL_DARK)
    p.rect(306, 40, 318, 54, WINDOW)  # the tower's lantern, dark
    for x, y in HALL_WINDOWS:
        p.rect(x - 2, y - 2, x + 22, y + 24, FRAME)
        p.rect(x, y, x + 20, y + 22, WINDOW)
        p.rect(x + 9, y, x + 11, y + 22, FRAME)
    p.rect(DOOR[0] - 3, DOOR[1] - 3, DOOR[2] + 3, DOOR[3], FRAME)
    p.rect(*DOOR, c=(20, 16, 20))
    p.rect(296, 206, 328, 210, FRAME)  # the step
    # The hall's own lanterns either side of the door, dark.
    for x in (DOOR[0] - 12, DOOR[2] + 12):
        p.rect(x - 4, 170, x + 4, 172, FRAME)
        p.rect(x - 3, 172, x + 3, 182, WINDOW)
        p.rect(x - 4, 182, x + 4, 184, FRAME)
    # Trees either side, black on the sky.
    for x, top in ((120, 120), (150, 134), (470, 126)):
        p.polygon([(x - 22, 200), (x, top), (x + 22, 200)], (10, 14, 22))
        p.rect(x - 3, 196, x + 3, 208, (10, 10, 14))
    # The path up to the door.
    left = [(x, y + 4 + (262 - y) * 0.35) for x, y in PATH_POINTS]
    right = [(x, y - 2 - (262 - y) * 0.25) for x, y in PATH_POINTS]
    p.polygon(left + right[::-1], PATH)
    return p


def along_path(s):
    """The point s (0..1) of the way along the path."""
    seg = len(PATH_POINTS) - 1
    f = min(max(s, 0.0), 1.0) * seg
    i = min(int(f), seg - 1)
    t = f - i
    (ax, ay), (bx, by) = PATH_POINTS[i], PATH_POINTS[i + 1]
    return ax + (bx - ax) * t, ay + (by - ay) * t


def keeper(p, x, feet, scale, step, lantern_up):
    """The keeper seen from behind, lantern in the right hand."""
    s = scale
    bob = abs(math.sin(step * math.pi)) * 1.5 * s
    top = feet - 34 * s - bob
    # Legs, striding.
    swing = math.sin(step * math.pi) * 4 * s
    p.polygon([(x - 5 * s, feet - 12 * s), (x - 1 * s, feet - 12 * s), (x - 2 * s + swing, feet),
               (x - 6 * s + swing, feet)], (26, 20, 18))
    p.polygon([(x + 1 * s, feet - 12 * s), (x + 5 * s, feet - 12 * s), (x + 6 * s - swing, feet),
               (x + 2 * s - swing, feet)], (26, 20, 18))
    # The long coat.
    p.polygon([(x - 6 * s, top + 9 * s), (x + 6 * s, top + 9 * s), (x + 9 * s, feet - 9 * s),
               (x - 9 * s, feet - 9 * s)], COAT)
    # Head and hat.
    p.ellipse(x, top + 5 * s, 4 * s, 4.5 * s, FACE)
    p.rect(x - 7 * s, top + 2 * s, x + 7 * s, top + 3.5 * s, HAT)
    p.rect(x - 4 * s, top - 4 * s, x + 4 * s, top + 2.5 * s, HAT)
    # The arm and the lantern.
    hand_y = top + (13 if lantern_up else 21) * s
    lx = x + 13 * s
    p.polygon([(x + 5 * s, top + 10 * s), (x + 8 * s, top + 10 * s), (lx + 1 * s, hand_y),
               (lx - 2 * s, hand_y)], COAT)
    ly = hand_y + 4 * s
    p.glow(lx, ly, 60 * s, LIGHT, 0.55)
    p.rect(lx - 3 * s, hand_y, lx + 3 * s, hand_y + 1.5 * s, GOLD)
    p.rect(lx - 2.5 * s, hand_y + 1.5 * s, lx + 2.5 * s, ly + 4 * s, (255, 214, 130))
    p.ellipse(lx, ly + 1 * s, 1.2 * s, 2.2 * s, FLAME)


def arrival_frames():
    back = arrival_background()
    n = ARRIVAL_SECONDS * FPS
    noise = Noise(5)
    twinkle = [(int(noise.next() * 512), int(noise.next() * 140)) for _ in range(8)]
    for f in range(n):
        t = f / FPS
        p = back.copy()
        for i, (x, y) in enumerate(twinkle):
            if (f // 3 + i) % 4 == 0 and not (80 <= x <= 120 and 34 <= y <= 70):
                p.rect(x, y, x + 1, y + 1, (250, 250, 255))
        # The last glow in the hall's windows wavers and dies by 4 s.
        dying = 1.0 - ease((t - 2.6) / 1.4)
        if dying > 0:
            wx, wy = DYING_WINDOW
            strength = dying * (0.75 + 0.25 * math.sin(t * 11.0))
            p.rect(wx, wy, wx + 9, wy + 22, (120, 70, 30), 0.8 * strength)
            p.rect(wx + 11, wy, wx + 20, wy + 22, (120, 70, 30), 0.8 * strength)
            p.glow(wx + 10, wy + 11, 26, (110, 60, 20), 0.5 * strength)
        # The keeper walks up the path for 4.5 s, then lifts the lantern at the door.
        walk = 0.1 + 0.9 * (ease(t / 4.5) * 0.6 + min(t / 4.5, 1.0) * 0.4)
        x, feet = along_path(walk)
        scale = 1.9 - 1.2 * walk
        step = t * 2.2 if t < 4.5 else 0.0
        keeper(p, x, feet, scale, step, t > 4.8)
        if t > 4.5:
            # The lantern's light falls on the shut door.
            p.glow((DOOR[0] + DOOR[2]) / 2, DOOR[3] - 18, 30, (90, 50, 20), 0.6 * ease((t - 4.5) / 0.8))
        yield p


# ---------------------------------------------------------------------------
# The end: the last door opens and the lanterns burn.

WALL_TOP = (46, 34, 40)
WALL_LOW = (70, 50, 44)
BEAM = (36, 24, 22)
FLOOR_FAR = (70, 52, 40)
FLOOR_NEAR = (40, 28, 24)
DAWN_TOP = (250, 214, 150)
DAWN_LOW = (255, 240, 200)
LEAF = (96, 60, 34)
LEAF_DARK = (66, 40, 22)
OPENING = (200, 110, 312, 300)  # the last door's opening: x0, y0, x1, y1
# The lanterns along the walls, nearest the door first: hanging point x,
# the lantern's top y, its size.
END_LANTERNS = [(176, 120, 0.8), (336, 120, 0.8), (110, 100, 1.0), (402, 100, 1.0), (44, 76, 1.25),
                (468, 76, 1.25)]
DOOR_OPENS = (0.4, 3.4)
FIRST_LIGHT = 3.2
LIGHT_STEP = 0.7


def lanterns_background():
    w, h = LANTERNS_SIZE
    p = Picture(w, h)
    p.vgradient(0, 0, w, 300, WALL_TOP, WALL_LOW)
    p.vgradient(0, 300, w, h, FLOOR_FAR, FLOOR_NEAR)
    for y in range(312, h, 18):
        p.rect(0, y, w, y + 1, (34, 24, 20))
    # The ceiling's beams and the panelled walls.
    p.rect(0, 0, w, 18, BEAM)
    for x in range(0, w, 64):
        p.rect(x, 18, x + 6, 40, BEAM)
    for x in range(8, w, 96):
        if OPENING[0] - 60 < x < OPENING[2] + 20:
            continue
        p.rect(x, 200, x + 80, 290, (58, 42, 40))
        p.rect(x + 3, 203, x + 77, 287, WALL_LOW)
    # The morning behind the door: sky, a garden's hedge, the sun low.
    x0, y0, x1, y1 = OPENING
    p.vgradient(x0, y0, x1, y1, DAWN_TOP, DAWN_LOW)
    p.glow(256, 200, 70, (255, 255, 230), 0.8)
    p.rect(x0, 250, x1, y1, (150, 170, 110))
    p.polygon([(x0, 252), (230, 238), (270, 246), (300, 236), (x1, 244), (x1, 256), (x0, 256)], (110, 140, 80))
    # The door's stone frame and its arch.
    p.rect(x0 - 10, y0 - 10, x0, y1, (90, 80, 74))
    p.rect(x1, y0 - 10, x1 + 10, y1, (90, 80, 74))
    p.rect(x0 - 10, y0 - 18, x1 + 10, y0, (90, 80, 74))
    p.rect(x0 - 14, y1, x1 + 14, y1 + 6, (100, 90, 80))
    return p


def door_leaves(p, open_t):
    """The door's two leaves, swinging in towards the viewer."""
    x0, y0, x1, y1 = OPENING
    half = (x1 - x0) / 2
    a = ease(open_t) * math.pi * 0.5 * 0.92
    width = half * math.cos(a)
    grow = 14 * math.sin(a)  # the near edge comes closer: taller
    for hinge, sign in ((x0, 1), (x1, -1)):
        edge = hinge + sign * width
        pts = [(hinge, y0), (edge, y0 - grow), (edge, y1 + grow), (hinge, y1)]
        p.polygon(pts, LEAF if open_t < 0.5 else LEAF_DARK)
        for k in (0.3, 0.7):
            xa = hinge + sign * width * k
            p.rect(xa - 1, y0 + 8, xa + 1, y1 - 8, LEAF_DARK)
        # The lock's plate on the closed leaves.
        if open_t <= 0.02 and sign == 1:
            p.rect(edge - 8, 196, edge + 8, 216, GOLD)


def floor_light(p, k):
    """The morning's light through the door across the floor."""
    if k <= 0:
        return
    x0, _, x1, y1 = OPENING
    p.polygon([(x0, y1), (x1, y1), (x1 + 120, 384), (x0 - 120, 384)], (250, 220, 160), 0.35 * k)


def end_lantern(p, x, top, s, lit, strength, body=True, flame=True):
    """A hanging lantern: with body its chain, glow, cap, glass and foot;
    with flame its flame and the flame's own small halo."""
    glass = (int(top + 10 * s), int(top + 38 * s))
    if body:
        p.rect(x - 0.5, 18, x + 0.5, top, (30, 26, 24))
        if lit > 0:
            p.glow(x, (glass[0] + glass[1]) / 2, 70 * s, LIGHT, 0.5 * lit)
        p.polygon([(x - 12 * s, top + 10 * s), (x, top), (x + 12 * s, top + 10 * s)], GOLD)
        p.rect(x - 10 * s, glass[0], x + 10 * s, glass[1], (40, 36, 40))
        if lit > 0:
            p.rect(x - 10 * s, glass[0], x + 10 * s, glass[1], (255, 214, 130), lit)
        p.rect(x - 12 * s, glass[1], x + 12 * s, glass[1] + 4 * s, GOLD)
    if flame and lit > 0:
        fh = (6 + 5 * strength) * s * lit
        cy = glass[1] - 4 * s - fh
        p.glow(x, cy, 16 * s, (120, 70, 20), strength * lit)
        p.ellipse(x, cy, 3.5 * s * lit + 0.5, fh, FLAME)
        p.ellipse(x, cy + fh * 0.3, 1.6 * s * lit + 0.3, fh * 0.5, FLAME_CORE)
    if body or (flame and lit > 0):
        # The glass's gold bars stand in front of the flame.
        for gx in (x - 10 * s, x - 1 * s, x + 9 * s):
            p.rect(gx, glass[0], gx + 1.5 * s, glass[1], GOLD)


def lanterns_frames():
    back = lanterns_background()
    all_lit = FIRST_LIGHT + (len(END_LANTERNS) - 1) * LIGHT_STEP + 0.5
    # Once the door stands open and every lantern burns, only the flames
    # move: the rest is drawn once.
    still = back.copy()
    floor_light(still, 1.0)
    door_leaves(still, 1.0)
    for x, top, s in END_LANTERNS:
        end_lantern(still, x, top, s, 1.0, 1.0, flame=False)
    n = LANTERNS_SECONDS * FPS
    for f in range(n):
        t = f / FPS
        if t >= all_lit:
            p = still.copy()
            for i, (x, top, s) in enumerate(END_LANTERNS):
                end_lantern(p, x, top, s, 1.0, flicker(i, t), body=False)
            yield p
            continue
        p = back.copy()
        open_t = (t - DOOR_OPENS[0]) / (DOOR_OPENS[1] - DOOR_OPENS[0])
        floor_light(p, ease(open_t))
        door_leaves(p, min(1.0, max(0.0, open_t)))
        for i, (x, top, s) in enumerate(END_LANTERNS):
            lit = ease((t - FIRST_LIGHT - i * LIGHT_STEP) / 0.5)
            end_lantern(p, x, top, s, lit, flicker(i, t))
        yield p


def write(folder, frames):
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        if old.endswith('.png'):
            os.remove(os.path.join(folder, old))
    for f, picture in enumerate(frames):
        with open(os.path.join(folder, 'f%04d.png' % f), 'wb') as out:
            out.write(picture.png())


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    write(os.path.join(sys.argv[1], 'arrival'), arrival_frames())
    write(os.path.join(sys.argv[1], 'lanterns'), lanterns_frames())


if __name__ == '__main__':
    main()
