#!/usr/bin/env python3
"""Lays out the rail puzzle's tray so that the skip's fixed demonstration
solves it.

The demonstration clicks at fixed points: a click in the tray (x above 338)
takes the lowest-numbered piece whose trigger lies under it, the next click
on the board drops it, and the piece's anchor lands at
    home + (board point - tray point).
So choosing, for every drop, the cell the anchor should land in fixes the
piece's home.  This script searches anchors near the board points (and
shapes from the 21 pieces) that build a rail from the start to the end,
places the other pieces on free cells, gives every piece a trigger made of
its own cells (where a player clicks it) and a small square about each
point the demonstration clicks it at, and then replays the whole
demonstration with the puzzle's own rules to check it.

The demonstration's pair 18 drops a piece, pair 19 takes it up again and
pair 20 sends it home over the tray; it is taken again at pair 43.

A drop is taken by the cell within 28.5 of where the piece comes down, so
each home may also move a little (up to SLACK) without changing the cell it
lands in; that, and the choice of cells and shapes for the pieces off the
rail, lays the tray out for a player: the pieces as little over each other
as the tray's room allows, inside the tray above the panel, and each near
the point where the demonstration takes it.

Prints the table of pieces (home x, z, and the half-width and half-depth of
the box about the home that holds its click points) as C++ rows;
tools/make_rail_puzzle.py builds the sample scene from the same solution.
Usage: tools/rail_demo_layout.py
"""
import math
import random
import sys

ANGLE = 0.6588618
ORIGIN = (-782.0, -1.0)
PITCH = 57.0
SIZE = 17
START, END = (3, 6), (15, 7)
TRAY_X = 338.0

DEMO = [(400, 271), (185, 156), (463, 133), (205, 72), (403, 109), (188, -59), (454, 184), (228, -122),
        (462, -209), (166, -167), (492, 92), (129, -191), (473, -121), (71, -165), (422, -126), (-16, -96),
        (419, 183), (27, 4), (38, 10), (436, 151), (491, -53), (50, 27), (381, 104), (28, 86),
        (452, 250), (-25, 114), (370, 252), (-23, 261), (417, 59), (-123, 298), (485, 292), (-201, 265),
        (463, 21), (-259, 289), (382, -125), (-377, 204), (446, -9), (-288, 106), (381, -197), (-243, 68),
        (482, 347), (-215, 17), (436, 196), (-268, -26), (383, -32), (-337, -75)]

# dColumn, dRow, sides 0..3 (0 row - 1, 1 column + 1, 2 row + 1, 3 column - 1)
SHAPES = [
    [(0, 0, (0, 1, 1, 0)), (1, 0, (0, 1, 0, 1)), (0, 1, (1, 0, 1, 0)), (0, 2, (1, 0, 1, 0))],
    [(0, 0, (0, 0, 1, 1)), (-1, 0, (0, 1, 0, 1)), (0, 1, (1, 0, 1, 0))],
    [(0, 0, (1, 0, 0, 1)), (-1, 0, (0, 1, 0, 1))],
    [(0, 0, (1, 1, 0, 0))],
    [(0, 0, (1, 0, 0, 1))],
    [(0, 0, (0, 1, 0, 1))],
    [(0, 0, (1, 0, 1, 0))],
]
PIECE_SHAPE = [0, 0, 2, 3, 4, 0, 5, 2, 2, 6, 3, 1, 1, 5, 6, 2, 0, 0, 6, 6, 5]
STEP = [(0, -1), (1, 0), (0, 1), (-1, 0)]
REACH = 100.0  # how far an anchor may lie from its board point
SLACK = 18.0   # how far a home may move from where its drop puts it exactly
# The tray as the player sees it: right of the boundary, left of the
# screen's edge, above the panel.
TRAY_VIEW = (TRAY_X, 512.0, -290.0, 384.0)


def centre(c, r):
    a = (math.cos(ANGLE), math.sin(ANGLE))
    b = (math.cos(ANGLE), -math.sin(ANGLE))
    return (ORIGIN[0] + PITCH * c * a[0] + PITCH * r * b[0], ORIGIN[1] + PITCH * c * a[1] + PITCH * r * b[1])


def find_cell(x, z):
    for r in range(SIZE):
        for c in range(SIZE):
            cx, cz = centre(c, r)
            if math.hypot(cx - x, cz - z) <= 28.5:
                return c, r
    return None


# The demonstration's events: (tray pair, board pair) drops, in order.
DROPS = [(i, i + 1) for i in range(0, 16, 2)] + [(16, 17), (20, 21)] + [(i, i + 1) for i in range(22, 46, 2)]
LIFTED = 8            # the drop (17 -> 18) that pair 19 takes up again
RETAKE = (42, 43)     # where that piece is taken again and laid


def cells_of(shape, anchor):
    return [(anchor[0] + dc, anchor[1] + dr, sides) for dc, dr, sides in SHAPES[shape]]


def open_ends(shape):
    """(cell index, side) pairs where the rail leaves the shape."""
    inside = {(dc, dr) for dc, dr, _ in SHAPES[shape]}
    ends = []
    for k, (dc, dr, sides) in enumerate(SHAPES[shape]):
        for s in range(4):
            if sides[s] and (dc + STEP[s][0], dr + STEP[s][1]) not in inside:
                ends.append((k, s))
    return ends


def free(cells, used):
    return all(0 <= c < SIZE and 0 <= r < SIZE and (c, r) not in used and (c, r) not in (START, END)
               for c, r, _ in cells)


def board_point(drop):
    return DEMO[DROPS[drop][1]]


def search_rail():
    """Depth-first: a rail of (drop, shape, anchor) from the start's side 1."""
    counts = {s: PIECE_SHAPE.count(s) for s in range(7)}
    used_cells = set()
    used_drops = set()
    plan = []
    # The lifted piece's first drop is kept off the rail.
    used_drops.add(LIFTED)
    best = [None]
    budget = [2000000]

    def go(cell, enter_side, depth):
        budget[0] -= 1
        if budget[0] < 0:
            return False
        if cell == END:
            if enter_side == 3:
                best[0] = list(plan)
                return True
            return False
        for shape in range(7):
            if counts[shape] == 0:
                continue
            for k, s in open_ends(shape):
                if s != enter_side:
                    continue
                dc, dr, _ = SHAPES[shape][k]
                anchor = (cell[0] - dc, cell[1] - dr)
                cells = cells_of(shape, anchor)
                if not free(cells, used_cells):
                    continue
                others = [(kk, ss) for kk, ss in open_ends(shape) if (kk, ss) != (k, s)]
                if len(others) != 1:
                    continue
                kk, ss = others[0]
                oc = (anchor[0] + SHAPES[shape][kk][0] + STEP[ss][0], anchor[1] + SHAPES[shape][kk][1] + STEP[ss][1])
                ax, az = centre(*anchor)
                drops = sorted((math.hypot(ax - board_point(d)[0], az - board_point(d)[1]), d)
                               for d in range(len(DROPS)) if d not in used_drops)
                for dist, d in drops[:4]:
                    if dist > REACH:
                        break
                    counts[shape] -= 1
                    used_drops.add(d)
                    for c, r, _ in cells:
                        used_cells.add((c, r))
                    plan.append((d, shape, anchor))
                    if go(oc, (ss + 2) % 4, depth + 1):
                        return True
                    plan.pop()
                    for c, r, _ in cells:
                        used_cells.discard((c, r))
                    used_drops.discard(d)
                    counts[shape] += 1
        return False

    first = (START[0] + 1, START[1])
    go(first, 3, 0)
    return best[0]


def place_pending(rail, rnd=None):
    """Every drop off the rail gets a piece of a shape still left, on free
    cells near its board point (the nearest first, or in an order `rnd`
    shuffles); the lifted piece's first drop lands where its retake will land
    it (its home is fixed by the first drop)."""
    shape_of = {d: shape for d, shape, _ in rail}
    anchor_of = {d: anchor for d, _, anchor in rail}
    used = set()
    for d, shape, anchor in rail:
        used |= {(c, r) for c, r, _ in cells_of(shape, anchor)}
    left = [PIECE_SHAPE.count(s) - list(shape_of.values()).count(s) for s in range(7)]
    retake = DROPS.index(RETAKE)
    for d in range(len(DROPS)):
        if d in shape_of or d == LIFTED:
            continue
        qx, qz = board_point(d)
        cands = sorted((math.hypot(centre(c, r)[0] - qx, centre(c, r)[1] - qz), (c, r))
                       for r in range(SIZE) for c in range(SIZE))
        cands = [(dist, anchor) for dist, anchor in cands if dist <= REACH * 1.5]
        shapes = sorted((s for s in range(7) if left[s] > 0), key=lambda s: len(SHAPES[s]))
        if rnd:
            rnd.shuffle(cands)
            rnd.shuffle(shapes)
        done = False
        for dist, anchor in cands:
            for shape in shapes:
                cells = cells_of(shape, anchor)
                if free(cells, used) and all(centre(c, r)[0] < TRAY_X - 20 for c, r, _ in cells):
                    shape_of[d], anchor_of[d] = shape, anchor
                    left[shape] -= 1
                    used |= {(c, r) for c, r, _ in cells}
                    done = True
                    break
            if done:
                break
        if not done:
            return None
    # The lifted piece: its first drop lands at C, its home is then
    # P17 + C - Q18, and its retake lands at home + Q44 - P43.
    shape = shape_of[retake]
    p1, q1 = DEMO[DROPS[LIFTED][0]], DEMO[DROPS[LIFTED][1]]
    p2, q2 = DEMO[RETAKE[0]], DEMO[RETAKE[1]]
    early = set()
    for d in range(LIFTED):
        early |= {(c, r) for c, r, _ in cells_of(shape_of[d], anchor_of[d])}
    for dist, anchor in sorted((math.hypot(centre(c, r)[0] - q1[0], centre(c, r)[1] - q1[1]), (c, r))
                               for r in range(SIZE) for c in range(SIZE)):
        cx, cz = centre(*anchor)
        home = (p1[0] + cx - q1[0], p1[1] + cz - q1[1])
        if find_cell(home[0] + q2[0] - p2[0], home[1] + q2[1] - p2[1]) != anchor_of[retake]:
            continue
        if free(cells_of(shape, anchor), early):
            shape_of[LIFTED], anchor_of[LIFTED] = shape, anchor
            return shape_of, anchor_of
    return None


def number_pieces(shape_of, seed):
    """Piece numbers for the drops (the retake shares the lifted piece's)."""
    rnd = random.Random(seed)
    pool = {s: [n for n in range(21) if PIECE_SHAPE[n] == s] for s in range(7)}
    for s in pool:
        rnd.shuffle(pool[s])
    piece_of = {}
    for d in range(len(DROPS)):
        if d == DROPS.index(RETAKE):
            continue
        piece_of[d] = pool[shape_of[d]].pop()
    piece_of[DROPS.index(RETAKE)] = piece_of[LIFTED]
    return piece_of


def drop_home(d, anchor_of, slack):
    """Where the piece of drop d lies in the tray so that it lands in its
    cell, moved by its slack."""
    p, q = DEMO[DROPS[d][0]], DEMO[DROPS[d][1]]
    cx, cz = centre(*anchor_of[d])
    sx, sz = slack.get(d, (0.0, 0.0))
    return (p[0] + cx - q[0] + sx, p[1] + cz - q[1] + sz)


CLICK_BOX = 8.0  # half the side of the square about each click point


def layout(shape_of, anchor_of, piece_of, slack=None):
    """Homes and pick shapes of the pieces: a piece is picked on a small
    square about its anchor and each point the demonstration clicks it at
    (given from its position), and on those of its cells in the tray where the demonstration
    clicks no other piece and no piece drawn after it (a higher number) lies
    over it (given by index)."""
    home = {}
    for d in range(len(DROPS)):
        n = piece_of[d]
        if n in home:
            continue
        home[n] = drop_home(d, anchor_of, slack or {})
    # Offsets of every click that must hit the piece, from its position
    # (and its anchor, where a player may well click it).
    offsets = {n: [(0.0, 0.0)] for n in home}
    for d in range(len(DROPS)):
        n = piece_of[d]
        p = DEMO[DROPS[d][0]]
        offsets[n].append((p[0] - home[n][0], p[1] - home[n][1]))
    lifted = piece_of[LIFTED]
    cx, cz = centre(*anchor_of[LIFTED])
    offsets[lifted].append((DEMO[18][0] - cx, DEMO[18][1] - cz))
    own = {n: {(round(home[n][0] + ox, 3), round(home[n][1] + oz, 3)) for ox, oz in offsets[n]} for n in home}
    cells = {}
    drawn = {n: cell_points(PIECE_SHAPE[n], home[n]) for n in home}
    for n in home:
        points = drawn[n]
        cells[n] = [k for k, (px, pz) in enumerate(points)
                    if not any(in_cell(x - px, z - pz, PITCH / 2.0) for x, z in DEMO
                               if (round(x, 3), round(z, 3)) not in own[n])
                    and not any(cells_overlap((px, pz), q) > 0.1 for m in home if m > n for q in drawn[m])]
    return home, {n: (offsets[n], cells[n]) for n in home}


def in_cell(dx, dz, half):
    """Whether the offset (dx, dz) from a cell's middle lies in its rhombus
    of that half side (in the board's own axes)."""
    u = (dx / A_DIR[0] + dz / A_DIR[1]) / 2.0
    v = (dx / A_DIR[0] - dz / A_DIR[1]) / 2.0
    return abs(u) <= half and abs(v) <= half


def picks(n, dx, dz, clicks):
    """Whether a click (dx, dz) from piece n's position picks it."""
    offsets, cells = clicks[n]
    if any(abs(dx - ox) <= CLICK_BOX and abs(dz - oz) <= CLICK_BOX for ox, oz in offsets):
        return True
    points = cell_points(PIECE_SHAPE[n], (0.0, 0.0))
    return any(in_cell(dx - points[k][0], dz - points[k][1], PITCH / 2.0 - 1.0) for k in cells)


def simulate(shape_of, anchor_of, piece_of, home, clicks):
    """The demonstration with the puzzle's rules; the first fault, or None."""
    pos = dict(home)
    placed = {n: None for n in home}
    occupied = {START: (0, 1, 0, 0), END: (0, 0, 0, 1)}
    held = None
    grab = (0.0, 0.0)
    gliding = None
    drop = 0
    plan = []  # (expected piece picked) per tray click, in order
    for d in range(len(DROPS)):
        plan.append(piece_of[d])
    for i, (x, z) in enumerate(DEMO):
        glide_now, gliding = gliding, None
        if held is not None:
            if x > TRAY_X:
                pos[held] = home[held]
                gliding = held
                held = None
                continue
            px, pz = x - grab[0], z - grab[1]
            cell = find_cell(px, pz)
            cells = cells_of(PIECE_SHAPE[held], cell) if cell else None
            if not cells or any(not (0 <= c < SIZE and 0 <= r < SIZE) or (c, r) in occupied for c, r, _ in cells):
                return f"pair {i + 1}: piece {held} refused"
            for c, r, sides in cells:
                occupied[(c, r)] = sides
            pos[held] = centre(*cell)
            placed[held] = cell
            held = None
            continue
        hit = None
        for n in range(21):
            if n == glide_now or n not in pos:
                continue
            if picks(n, x - pos[n][0], z - pos[n][1], clicks):
                hit = n
                break
        if hit is None:
            return f"pair {i + 1}: nothing under the click"
        if x > TRAY_X:
            if drop >= len(plan) or plan[drop] != hit:
                return f"pair {i + 1}: took piece {hit}, wanted {plan[drop] if drop < len(plan) else None}"
            drop += 1
        held = hit
        grab = (x - pos[hit][0], z - pos[hit][1])
        if placed[hit]:
            for c, r, _ in cells_of(PIECE_SHAPE[hit], placed[hit]):
                occupied.pop((c, r), None)
            placed[hit] = None
    if held is not None:
        return "a piece is still held"
    return None if trace(occupied) else "the rail does not join the ends"


def trace(occupied):
    seen = {START}
    frontier = [START]
    while frontier:
        c, r = frontier.pop()
        for s in range(4):
            if not occupied[(c, r)][s]:
                continue
            n = (c + STEP[s][0], r + STEP[s][1])
            if n in occupied and occupied[n][(s + 2) % 4]:
                if n == END:
                    return True
                if n not in seen:
                    seen.add(n)
                    frontier.append(n)
    return False


A_DIR = (math.cos(ANGLE), math.sin(ANGLE))
B_DIR = (math.cos(ANGLE), -math.sin(ANGLE))
HALF_X, HALF_Z = PITCH * A_DIR[0], PITCH * A_DIR[1]  # a cell's reach across and up


def cell_points(shape, home):
    return [(home[0] + PITCH * (dc * A_DIR[0] + dr * B_DIR[0]), home[1] + PITCH * (dc * A_DIR[1] + dr * B_DIR[1]))
            for dc, dr, _ in SHAPES[shape]]


def cells_overlap(p, q):
    """How much of a cell two cells at p and q share (0..1): in the board's
    own axes their overlap is a parallelogram."""
    du, dv = (q[0] - p[0]) / HALF_X, (q[1] - p[1]) / HALF_Z
    u, v = (du + dv) / 2.0, (du - dv) / 2.0
    return max(0.0, 1.0 - abs(u)) * max(0.0, 1.0 - abs(v))


def outside(p):
    """How far (in cells) a cell at p reaches out of the tray's view."""
    left, right, bottom, top = TRAY_VIEW
    x, z = p
    return (max(0.0, left - (x - HALF_X)) + max(0.0, x + HALF_X - right) +
            max(0.0, bottom - (z - HALF_Z)) + max(0.0, z + HALF_Z - top)) / PITCH


def drop_cost(d, points, cells, others):
    """The tray's cost of drop d's piece against the pieces in others."""
    cost = sum(outside(p) for p in cells[d])
    for e in others:
        if e != d:
            cost += sum(cells_overlap(p, q) for p in cells[d] for q in cells[e])
    px, pz = DEMO[DROPS[d][0]]
    return cost + 0.05 * math.hypot(points[d][0] - px, points[d][1] - pz) / PITCH


SLACKS = [(sx, sz) for sx in (-SLACK, -SLACK / 1.5, -SLACK / 3, 0.0, SLACK / 3, SLACK / 1.5, SLACK)
          for sz in (-SLACK, -SLACK / 1.5, -SLACK / 3, 0.0, SLACK / 3, SLACK / 1.5, SLACK)]


def tidy(shape_of, anchor_of):
    """Slacks for the drops that lay the tray out best, and the tray's cost."""
    retake = DROPS.index(RETAKE)
    drops = [d for d in range(len(DROPS)) if d != retake]
    slack = {d: (0.0, 0.0) for d in drops}
    points = {d: drop_home(d, anchor_of, slack) for d in drops}
    cells = {d: cell_points(shape_of[d], points[d]) for d in drops}
    for _ in range(3):
        for d in drops:
            best = None
            for option in SLACKS:
                trial = {d: option}
                at = drop_home(d, anchor_of, trial)
                if d == LIFTED:
                    p2, q2 = DEMO[RETAKE[0]], DEMO[RETAKE[1]]
                    if find_cell(at[0] + q2[0] - p2[0], at[1] + q2[1] - p2[1]) != anchor_of[retake]:
                        continue
                points[d], cells[d] = at, cell_points(shape_of[d], at)
                cost = drop_cost(d, points, cells, drops)
                if best is None or cost < best[0]:
                    best = (cost, option)
            slack[d] = best[1]
            points[d] = drop_home(d, anchor_of, slack)
            cells[d] = cell_points(shape_of[d], points[d])
    total = 0.0
    for i, d in enumerate(drops):
        total += sum(outside(p) for p in cells[d])
        for e in drops[i + 1:]:
            total += sum(cells_overlap(p, q) for p in cells[d] for q in cells[e])
    return slack, total


def solve(restarts=120):
    """(home, click points, anchor cells) of each piece number, the
    numbering seed and the rail's length; raises when the demonstration
    cannot be met. The pieces off the rail are placed again `restarts` times
    in shuffled orders, and the tidiest tray whose numbering the
    demonstration accepts is kept."""
    rail = search_rail()
    if rail is None:
        raise RuntimeError("no rail found")
    rnd = random.Random(1)
    layouts = []
    for attempt in range(restarts + 1):
        placed = place_pending(rail, rnd if attempt else None)
        if placed is None:
            continue
        shape_of, anchor_of = placed
        slack, cost = tidy(shape_of, anchor_of)
        layouts.append((cost, attempt, shape_of, anchor_of, slack))
    if not layouts:
        raise RuntimeError("some drop could not be met")
    fault = None
    for cost, _, shape_of, anchor_of, slack in sorted(layouts, key=lambda t: (t[0], t[1])):
        for seed in range(2000):
            piece_of = number_pieces(shape_of, seed)
            home, clicks = layout(shape_of, anchor_of, piece_of, slack)
            fault = simulate(shape_of, anchor_of, piece_of, home, clicks)
            if fault is None:
                anchors = {}
                for d, n in piece_of.items():
                    anchors.setdefault(n, []).append(anchor_of[d])
                return home, clicks, anchors, seed, len(rail)
    raise RuntimeError(f"no numbering works: {fault}")


def main():
    try:
        home, clicks, anchors, seed, rail = solve()
    except RuntimeError as error:
        print(error, file=sys.stderr)
        return 1
    print(f"// rail of {rail} pieces; numbering seed {seed}")
    print("// piece: home x, z, half-width and half-depth of its click points' box")
    for n in range(21):
        w = max(CLICK_BOX, max(abs(o[0]) for o in clicks[n][0]) + 4.0)
        d = max(CLICK_BOX, max(abs(o[1]) for o in clicks[n][0]) + 4.0)
        print(f"    {{{home[n][0]:.1f}f, {home[n][1]:.1f}f, {w:.1f}f, {d:.1f}f}},  // {n}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
