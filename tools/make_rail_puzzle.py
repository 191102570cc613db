#!/usr/bin/env python3
"""Builds the sample game's rail-laying puzzle scene from the tray layout
that tools/rail_demo_layout.py works out (so the skip's demonstration
solves it):

  Game/Data/Level/Back_12_MG4.xml            the scene file
  Game/Data/Models/Back_12_MG4.zorm (.mtl)   board, pieces, highlights, marks
  Game/Data/Models/Back_12_MG4_tr.zorm       the pieces' triggers
  Game/Data/Animation/a_b12_mg4_GridInfo.xml which cells may be built on

Every model is plain coloured (no textures). A piece's pivot is its anchor
cell, so a laid piece covers the cells it occupies. The tray is too small
for its 44 cells, so pieces in it lie partly over each other: each piece
has a dark rim and a brass tint of its own, differing from the tints of
the pieces it overlaps, so that it reads as one piece over the others.
Usage: tools/make_rail_puzzle.py [game folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rail_demo_layout as layout  # noqa: E402

HALF = layout.PITCH / 2.0
A = (math.cos(layout.ANGLE), math.sin(layout.ANGLE))
B = (math.cos(layout.ANGLE), -math.sin(layout.ANGLE))
SIDE_DIR = [(-B[0], -B[1]), A, B, (-A[0], -A[1])]  # row - 1, column + 1, row + 1, column - 1
BUILD_MAX_X = 320.0  # the tray starts at 338

MATERIALS = {
    "rail_back": (0.10, 0.09, 0.12),
    "rail_tray": (0.22, 0.18, 0.14),
    "rail_cell": (0.36, 0.27, 0.17),
    "rail_piece": (0.80, 0.66, 0.36),
    "rail_bar": (0.25, 0.20, 0.18),
    "rail_glow": (1.00, 0.92, 0.55),
    "rail_mark": (0.05, 0.05, 0.05),
    "rail_rim": (0.16, 0.11, 0.07),
}
# The pieces' tints: brass, copper, pale gold, bronze, olive brass.
TINTS = [(0.80, 0.66, 0.36), (0.78, 0.48, 0.30), (0.93, 0.84, 0.58), (0.62, 0.50, 0.30), (0.66, 0.66, 0.34)]
for k, tint in enumerate(TINTS):
    MATERIALS[f"rail_piece_{k}"] = tint


def fmt(v):
    return f"{v:.3f}".rstrip("0").rstrip(".")


class Obj:
    def __init__(self, mtl=None):
        self.lines = ["# Made by tools/make_rail_puzzle.py\n"]
        if mtl:
            self.lines.append(f"mtllib {mtl}\n")
        self.count = 0

    def mesh(self, name, pivot=None):
        self.lines.append(f"o {name}\n")
        if pivot:
            self.lines.append(f"#@pivot {fmt(pivot[0])} {fmt(pivot[1])} {fmt(pivot[2])}\n")

    def quad(self, corners, y, material=None):
        if material:
            self.lines.append(f"usemtl {material}\n")
        for x, z in corners:
            self.lines.append(f"v {fmt(x)} {fmt(y)} {fmt(z)}\n")
        b = self.count + 1
        self.lines.append(f"f {b} {b + 1} {b + 2}\nf {b} {b + 2} {b + 3}\n")
        self.count += 4

    def write(self, path):
        with open(path, "w", encoding="utf-8") as f:
            f.write("".join(self.lines))


def rhombus(cx, cz, half):
    return [(cx + s * half * A[0] + t * half * B[0], cz + s * half * A[1] + t * half * B[1])
            for s, t in ((-1, -1), (1, -1), (1, 1), (-1, 1))]


def bar(cx, cz, side, width=7.0):
    d = SIDE_DIR[side]
    n = (-d[1], d[0])
    ex, ez = cx + d[0] * HALF, cz + d[1] * HALF
    w = width / 2.0
    return [(cx - n[0] * w, cz - n[1] * w), (ex - n[0] * w, ez - n[1] * w),
            (ex + n[0] * w, ez + n[1] * w), (cx + n[0] * w, cz + n[1] * w)]


def piece_tints(home):
    """A tint for each piece, differing from those of the pieces it
    overlaps in the tray (the most overlapped first)."""
    cells = {n: layout.cell_points(layout.PIECE_SHAPE[n], home[n]) for n in home}
    touching = {n: {m for m in home if m != n and any(layout.cells_overlap(p, q) > 0.0
                                                       for p in cells[n] for q in cells[m])} for n in home}
    tint = {}
    for n in sorted(home, key=lambda n: (-len(touching[n]), n)):
        used = {tint[m] for m in touching[n] if m in tint}
        free = [k for k in range(len(TINTS)) if k not in used]
        tint[n] = free[0] if free else min(range(len(TINTS)), key=lambda k: sum(tint.get(m) == k for m in touching[n]))
    return tint


def buildable(c, r):
    x, z = layout.centre(c, r)
    return -500.0 < x < BUILD_MAX_X and abs(z) < 370.0 and (c, r) not in (layout.START, layout.END)


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.dirname(
        os.path.abspath(__file__))), "Game")
    home, clicks, anchors, _, _ = layout.solve()
    for n, cells in anchors.items():
        for anchor in cells:
            for c, r, _ in layout.cells_of(layout.PIECE_SHAPE[n], anchor):
                assert buildable(c, r), f"piece {n} needs cell {(c, r)}"

    models = os.path.join(game, "Data", "Models")
    obj = Obj("Back_12_MG4.mtl")
    obj.mesh("S_B12MG4")
    obj.quad([(-512, -384), (512, -384), (512, 384), (-512, 384)], 0.0, "rail_back")
    obj.quad([(338, -384), (512, -384), (512, 384), (338, 384)], 0.1, "rail_tray")
    for r in range(layout.SIZE):
        for c in range(layout.SIZE):
            if buildable(c, r):
                obj.quad(rhombus(*layout.centre(c, r), HALF - 2.0), 0.2, "rail_cell")
    for cell, side in ((layout.START, 1), (layout.END, 3)):
        cx, cz = layout.centre(*cell)
        obj.quad(rhombus(cx, cz, HALF - 2.0), 0.2, "rail_piece")
        obj.quad(bar(cx, cz, side), 0.3, "rail_bar")
    tint = piece_tints(home)
    for n in range(21):
        hx, hz = home[n]
        shape = layout.SHAPES[layout.PIECE_SHAPE[n]]
        obj.mesh(f"K_B_{n + 1:02d}", (hx, 1.0, hz))
        for dc, dr, sides in shape:
            cx = hx + layout.PITCH * (dc * A[0] + dr * B[0])
            cz = hz + layout.PITCH * (dc * A[1] + dr * B[1])
            obj.quad(rhombus(cx, cz, HALF - 1.0), 1.0, "rail_rim")
        for dc, dr, sides in shape:
            cx = hx + layout.PITCH * (dc * A[0] + dr * B[0])
            cz = hz + layout.PITCH * (dc * A[1] + dr * B[1])
            obj.quad(rhombus(cx, cz, HALF - 4.0), 1.0, f"rail_piece_{tint[n]}")
            for side in range(4):
                if sides[side]:
                    obj.quad(bar(cx, cz, side), 1.1, "rail_bar")
        obj.mesh(f"K_Sel_{n + 1:02d}", (hx, 2.0, hz))
        for dc, dr, _ in shape:
            cx = hx + layout.PITCH * (dc * A[0] + dr * B[0])
            cz = hz + layout.PITCH * (dc * A[1] + dr * B[1])
            obj.quad(rhombus(cx, cz, HALF - 1.0), 2.0, "rail_glow")
        obj.mesh(f"K_F_{n + 1:02d}", (hx, 0.5, hz))
        obj.quad(rhombus(hx, hz, 4.0), 0.5, "rail_mark")
    obj.write(os.path.join(models, "Back_12_MG4.zorm"))

    with open(os.path.join(models, "Back_12_MG4.mtl"), "w", encoding="utf-8") as f:
        f.write("# Made by tools/make_rail_puzzle.py\n")
        for name, (r, g, b) in MATERIALS.items():
            f.write(f"\nnewmtl {name}\nKa 0 0 0\nKd {fmt(r)} {fmt(g)} {fmt(b)}\nd 1\n")

    tr = Obj()
    # A piece is picked on its own cells (but those where the skip's
    # demonstration clicks another piece), and on a small square about each
    # point the demonstration clicks it at.
    for n in range(21):
        hx, hz = home[n]
        offsets, kept = clicks[n]
        tr.mesh(f"TK_B_{n + 1:02d}", (hx, 0.0, hz))
        points = layout.cell_points(layout.PIECE_SHAPE[n], home[n])
        for k in kept:
            tr.quad(rhombus(points[k][0], points[k][1], HALF - 1.0), 0.0)
        b = layout.CLICK_BOX
        for ox, oz in offsets:
            x, z = hx + ox, hz + oz
            tr.quad([(x - b, z - b), (x + b, z - b), (x + b, z + b), (x - b, z + b)], 0.0)
    tr.write(os.path.join(models, "Back_12_MG4_tr.zorm"))

    objects = ['    <Object NameModel="S_B12MG4"/>\n']
    for n in range(21):
        objects.append(f'    <Object NameModel="K_F_{n + 1:02d}"/>\n')
    for n in range(21):
        objects.append(f'    <Object NameModel="K_B_{n + 1:02d}" TriangleModel="TK_B_{n + 1:02d}"/>\n')
        objects.append(f'    <Object NameModel="K_Sel_{n + 1:02d}"/>\n')
    with open(os.path.join(game, "Data", "Level", "Back_12_MG4.xml"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<!-- The rail puzzle (made by tools/make_rail_puzzle.py): the board, where the\n'
                '     puzzle draws its pieces, then each piece\'s mark, model with its trigger,\n'
                '     and highlight. -->\n'
                '<Level FileRender="Back_12_MG4.zorm" FileTriangle="Back_12_MG4_tr.zorm">\n'
                '  <RenderObject>\n' + "".join(objects) + '  </RenderObject>\n</Level>\n')

    with open(os.path.join(game, "Data", "Animation", "a_b12_mg4_GridInfo.xml"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<!-- Which cells of the rail board may be built on, row by row\n'
                '     (made by tools/make_rail_puzzle.py). -->\n'
                f'<GridInfo Size="{layout.SIZE}">\n')
        for r in range(layout.SIZE):
            for c in range(layout.SIZE):
                f.write(f'  <Cell isSuitableForConstruction="{1 if buildable(c, r) else 0}"/>\n')
        f.write("</GridInfo>\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
