#!/usr/bin/env python3
"""What the built game costs as a player's machine runs it: the real
executable in a virtual X server (Xvfb), a fresh per-user folder for each
start, and a replay of its own input at the game's pace (1/60 s a turn).

Each start runs full screen (a fresh per-user folder without game.ini: the
game's default) on a 1024 x 768 screen, and windowed (game.ini's
FullScreen=0, a 1024 x 768 window) on a 1280 x 1024 one, by turns. Prints the process's CPU (every thread, from
/proc/<pid>/stat) for
  - start: exec to "Main menu [OK]." in log.html, the logo's two slides
    clicked away as soon as they show (so it includes the title's fly-in);
  - the main menu at rest, as % of one core: 20 s from 3 s after "Main
    menu [OK].", the pointer in the screen's top left corner;
  - the hall, ms of CPU per turn (a new player's hall after the difficulty
    box, the desk's lesson showing);
  - a puzzle room (the last door's mosaic lock, reached by a player kept
    from a first play), ms of CPU per turn, at the first mode;
each the median of --runs starts, with the machine's load (uptime) beside;
and the heavy scene's CPU a frame against SDL2's software renderer drawing
the same pictures (bench_RenderBench of the same build, in process).

A turn is a tick of the game's pacer. A build whose pacer thread is named
"lht-pacer" ticks on an exact timetable of 60 a second, so a window of t
seconds holds 60 t of them; an older build's pacer (the first thread after
the main one) sleeps once a tick, so its voluntary context switches count
them. At these costs every tick is a turn.

    bench/real_executable_bench.py [--exe build/Source/LanternHallTale] [--runs 3]
        [--modes full,window] [--cpus 6,7] [--no-room] [--no-render]
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from datetime import datetime

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools", "replay"))
import make_story_replay as story  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")
RATE = 60
FRAME_TIME = 1 / RATE
# The story's replays wait in turns of 0.05 s; at the game's pace a wait is
# three times as many turns.
SCALE = 3
SAMPLE_S = 0.02
USER_FOLDER = os.path.join("Kestov Entertainment", "LanternHallTale")
LOG_LINE = re.compile(r"(\d\d):(\d\d):(\d\d)\.(\d\d\d)\s.*?\]\s*(.*)")


def scaled(steps, extra_first=0):
    return [(what, wait * SCALE + (extra_first if i == 0 else 0), how, where)
            for i, (what, wait, how, where) in enumerate(steps)]


def write_replay(path, what, steps, quit_after_turns):
    story.FRAME_TIME = FRAME_TIME
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(story.replay_lines(what, steps, quit_after_turns)) + "\n")


# The virtual X servers' screens: full screen on one of the game's own
# size, so it draws as many pixels as a window does; the window on a
# larger one (on a screen of its own size the game takes a window as full
# screen).
SCREENS = {"full": "1024x768x24", "window": "1280x1024x24"}
# Where the pointer rests while the main menu is measured: over nothing.
REST_POINT = (0, 0)
# The main menu at rest: this long, from this long after it is ready.
REST_FROM_S = 3
REST_S = 20


def hall_replay(path, menu_s, hall_s):
    # The menu rests menu_s longer before Play is clicked, the pointer in a
    # corner.
    logo_clicks, play = story.LOGO[:2], story.LOGO[2:]
    corner = [("the pointer rests in a corner", 2, "hover", REST_POINT)]
    steps = (scaled(logo_clicks) + corner + scaled(play, int(menu_s * 60)) +
             scaled(story.NEW_PLAYER + story.DIFFICULTY))
    write_replay(path, "the bench's start, main menu and hall", steps, int(hall_s * 60))


def room_replay(path, room_s):
    write_replay(path, "the bench's puzzle room", scaled(story.LOGO + story.GO_ON), int(room_s * 60))


class Xvfb:
    def __init__(self, screen=SCREENS["full"]):
        self.screen = screen

    def __enter__(self):
        read, write = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", self.screen, "-nolisten",
                                      "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.display = ":" + f.readline().strip()
        return self

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait()


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime of every thread


def pacer_ticks(pid):
    """The pacer's ticks so far, or None when it keeps an exact timetable."""
    tasks = sorted(int(t) for t in os.listdir("/proc/%d/task" % pid))
    chosen = None
    for tid in tasks:
        with open("/proc/%d/task/%d/comm" % (pid, tid)) as f:
            if f.read().strip() == "lht-pacer":
                return None
    if chosen is None:
        others = [t for t in tasks if t != pid]
        if not others:
            return 0
        chosen = others[0]
    with open("/proc/%d/task/%d/status" % (pid, chosen)) as f:
        for line in f:
            if line.startswith("voluntary_ctxt_switches"):
                return int(line.split()[1])
    return 0


def play(exe, display, replay, user_home, cpus=None, timeout_s=300):
    """Runs the game to its end; returns (samples, log lines): samples are
    (wall time, CPU s, pacer ticks); log lines (wall time, text)."""
    env = dict(os.environ, DISPLAY=display, XDG_DATA_HOME=user_home, LHT_REPLAY=replay, SDL_AUDIODRIVER="dummy")
    env.pop("WAYLAND_DISPLAY", None)
    pin = (lambda: os.sched_setaffinity(0, cpus)) if cpus else None
    proc = subprocess.Popen([exe], cwd=os.path.join(ROOT, "Game"), env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, preexec_fn=pin)
    samples = [(time.time(), 0.0, 0)]  # exec: no CPU spent yet
    end = time.time() + timeout_s
    while proc.poll() is None and time.time() < end:
        try:
            samples.append((time.time(), cpu_seconds(proc.pid), pacer_ticks(proc.pid)))
        except (FileNotFoundError, ProcessLookupError, IndexError):
            pass
        time.sleep(SAMPLE_S)
    if proc.poll() is None:
        proc.kill()
        proc.wait()
        raise RuntimeError("the game did not end in %d s" % timeout_s)
    return samples, read_log(os.path.join(user_home, USER_FOLDER, "log.html"))


def read_log(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = re.sub(r"<[^>]*>", "\n", f.read())
    today = datetime.now()
    lines = []
    for raw in text.splitlines():
        m = LOG_LINE.search(raw)
        if m:
            h, mi, s, ms = (int(g) for g in m.groups()[:4])
            stamp = today.replace(hour=h, minute=mi, second=s, microsecond=ms * 1000).timestamp()
            lines.append((stamp, m.group(5).replace("&gt;", ">")))
    return lines


def at(samples, when):
    """CPU and ticks at a wall time, between the samples either side."""
    for (t0, c0, k0), (t1, c1, k1) in zip(samples, samples[1:]):
        if t0 <= when <= t1:
            f = (when - t0) / (t1 - t0) if t1 > t0 else 0
            return c0 + f * (c1 - c0), None if k0 is None or k1 is None else k0 + f * (k1 - k0)
    raise RuntimeError("no sample at that time")


def when(log, text, last=False):
    hits = [t for t, line in log if text in line]
    if not hits:
        raise RuntimeError("log.html has no line %r" % text)
    return hits[-1] if last else hits[0]


def quit_time(log):
    """When the replay's quit reached the game (its release begins)."""
    return when(log, "Release No Window Beg.")


def per_turn(samples, start, stop):
    c0, k0 = at(samples, start)
    c1, k1 = at(samples, stop)
    turns = RATE * (stop - start) if k0 is None else k1 - k0
    return 1000 * (c1 - c0) / max(turns, 1), turns / (stop - start)


def new_user_folder(work, mode):
    """A fresh per-user folder: none of the game's own files for full
    screen (the default), a game.ini asking for a window for windowed."""
    home = tempfile.mkdtemp(dir=work)
    os.makedirs(os.path.join(home, USER_FOLDER))
    if mode == "window":
        with open(os.path.join(home, USER_FOLDER, "game.ini"), "w") as f:
            f.write("[Video]\nFullScreen=0\n")
    return home


def hall_run(exe, display, mode, menu_s, hall_s, work, cpus):
    home = new_user_folder(work, mode)
    replay = os.path.join(work, "hall.replay")
    hall_replay(replay, menu_s, hall_s)
    samples, log = play(exe, display, replay, home, cpus)
    menu = when(log, "Main menu [OK].")
    start_cpu, _ = at(samples, menu)
    playing = when(log, "gLogic->Play(): Start")
    rest0 = menu + REST_FROM_S
    rest1 = min(rest0 + REST_S, playing - 0.3)
    c0, _ = at(samples, rest0)
    c1, _ = at(samples, rest1)
    menu_pct = 100 * (c1 - c0) / (rest1 - rest0)
    # The hall: its last hall_s seconds but the way out, after the
    # difficulty box has closed.
    end = quit_time(log)
    hall_ms, rate = per_turn(samples, end - hall_s + 2, end - 0.3)
    shutil.rmtree(home)
    return start_cpu, menu - samples[0][0], menu_pct, hall_ms, rate


def room_run(exe, display, kept_home, room_s, work, cpus):
    home = tempfile.mkdtemp(dir=work)
    shutil.copytree(kept_home, home, dirs_exist_ok=True)
    replay = os.path.join(work, "room.replay")
    room_replay(replay, room_s)
    samples, log = play(exe, display, replay, home, cpus)
    end = quit_time(log)
    room_ms, _ = per_turn(samples, end - room_s + 4, end - 0.3)
    shutil.rmtree(home)
    return room_ms


HEAVY_RATIO = re.compile(r"software / GL every layer\s+([\d.]+)")
HEAVY_CPU = re.compile(r"GL, every layer drawn\s+([\d.]+)")
SOFT_CPU = re.compile(r"SDL2 software renderer\s+([\d.]+)")


def heavy_scene(render_bench, frames, cpus):
    """The heavy scene's (GL ms, SDL2 software ms, software / GL) of CPU a
    frame, every layer drawn, from bench_RenderBench."""
    pin = (lambda: os.sched_setaffinity(0, cpus)) if cpus else None
    out = subprocess.run([render_bench, str(frames)], capture_output=True, text=True, check=True,
                         preexec_fn=pin).stdout
    block = out.split("heavy scene (", 1)[1].split("heavy scene without", 1)[0]
    return (float(HEAVY_CPU.search(block).group(1)), float(SOFT_CPU.search(block).group(1)),
            float(HEAVY_RATIO.search(block).group(1)))


def load():
    return subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--exe", default=os.path.join(ROOT, "build", "Source", "LanternHallTale"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--modes", default="full,window", help="full (the default: no game.ini), window, or both")
    parser.add_argument("--cpus", default="", help="CPUs to pin the game to, e.g. 6,7")
    parser.add_argument("--menu-seconds", type=float, default=REST_FROM_S + REST_S,
                        help="extra rest in the main menu")
    parser.add_argument("--hall-seconds", type=float, default=10)
    parser.add_argument("--room-seconds", type=float, default=10)
    parser.add_argument("--no-room", action="store_true", help="skip the puzzle room (and its first play)")
    parser.add_argument("--no-render", action="store_true", help="skip the heavy scene (bench_RenderBench)")
    parser.add_argument("--render-frames", type=int, default=40)
    args = parser.parse_args()
    exe = os.path.abspath(args.exe)
    modes = [m for m in args.modes.split(",") if m]
    if any(m not in ("full", "window") for m in modes):
        sys.exit("--modes takes full and window")
    cpus = {int(c) for c in args.cpus.split(",") if c} or None
    render_bench = os.path.join(os.path.dirname(os.path.dirname(exe)), "bench", "bench_RenderBench")

    work = tempfile.mkdtemp(prefix="lht-bench-")
    runs = {m: [] for m in modes}
    rooms, heavies = [], []
    print("machine before: " + load())
    try:
        with Xvfb(SCREENS["full"]) as xf, Xvfb(SCREENS["window"]) as xw:
            displays = {"full": xf.display, "window": xw.display}
            for run in range(args.runs):
                for mode in modes:
                    r = hall_run(exe, displays[mode], mode, args.menu_seconds, args.hall_seconds, work, cpus)
                    runs[mode].append(r)
                    print("run %d %-6s: start %.3f s CPU (%.2f s wall), menu at rest %.1f %% of a core, hall %.2f ms "
                          "a turn (%.1f turns a second)  [%s]" % ((run + 1, mode) + r + (load(),)), flush=True)
                if not args.no_render and os.path.exists(render_bench):
                    heavies.append(heavy_scene(render_bench, args.render_frames, cpus))
                    print("run %d heavy scene: GL %.3f ms, SDL2 software %.3f ms CPU a frame, software / GL %.2f  [%s]"
                          % ((run + 1,) + heavies[-1] + (load(),)), flush=True)
            if not args.no_room:
                # A first play, at the replay's own 0.05 s turns, takes a new
                # player to the lock and keeps them there.
                kept = new_user_folder(work, modes[0])
                play(exe, displays[modes[0]], os.path.join(ROOT, "tests", "fixtures", "playgl", "door-reach.replay"), kept,
                     cpus)
                for run in range(args.runs):
                    rooms.append(room_run(exe, displays[modes[0]], kept, args.room_seconds, work, cpus))
                    print("run %d: puzzle room %.2f ms a turn  [%s]" % (run + 1, rooms[-1], load()), flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    def spread(values, unit, digits):
        f = "%%.%df" % digits
        return (f + "%s (" + f + "-" + f + ")") % (statistics.median(values), unit, min(values), max(values))

    print("median (spread) of %d runs:" % args.runs)
    for mode in modes:
        starts, walls, menus, halls, rates = zip(*runs[mode])
        print("  %-6s: exec to the main menu %s CPU (%.2f s wall); main menu at rest %s of a core; hall %s a turn "
              "(%.1f turns a second)" % (mode, spread(starts, " s", 3), statistics.median(walls),
                                         spread(menus, " %", 1), spread(halls, " ms", 2), statistics.median(rates)))
    if rooms:
        print("  puzzle room (%s): %s a turn" % (modes[0], spread(rooms, " ms", 2)))
    if heavies:
        gl, soft, ratio = zip(*heavies)
        print("  heavy scene: GL %s, SDL2 software %s CPU a frame; software / GL %s" % (
            spread(gl, " ms", 3), spread(soft, " ms", 3), spread(ratio, "", 2)))
    print("machine after: " + load())


if __name__ == "__main__":
    main()
