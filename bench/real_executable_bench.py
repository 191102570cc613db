#!/usr/bin/env python3
"""What the built game costs as a player's machine runs it: the real
executable in a virtual X server (Xvfb), a fresh per-user folder for each
start, and a replay of its own input at the game's pace (1/60 s a turn).

Prints the process's CPU (every thread, from /proc/<pid>/stat) for
  - start: exec to "Main menu [OK]." in log.html, the logo's two slides
    clicked away as soon as they show (so it includes the title's fly-in);
  - the main menu at rest, as % of one core;
  - the hall, ms of CPU per turn (a new player's hall after the difficulty
    box, the desk's lesson showing);
  - a puzzle room (the last door's mosaic lock, reached by a player kept
    from a first play), ms of CPU per turn;
each the median of --runs starts, with the machine's load (uptime) beside.

A turn is a tick of the game's pacer. A build whose pacer thread is named
"lht-pacer" ticks on an exact timetable of 60 a second, so a window of t
seconds holds 60 t of them; an older build's pacer (the first thread after
the main one) sleeps once a tick, so its voluntary context switches count
them. At these costs every tick is a turn.

    bench/real_executable_bench.py [--exe build/Source/LanternHallTale] [--runs 3]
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


def hall_replay(path, menu_s, hall_s):
    # The menu rests menu_s longer before Play is clicked.
    logo_clicks, play = story.LOGO[:2], story.LOGO[2:]
    steps = scaled(logo_clicks) + scaled(play, int(menu_s * 60)) + scaled(story.NEW_PLAYER + story.DIFFICULTY)
    write_replay(path, "the bench's start, main menu and hall", steps, int(hall_s * 60))


def room_replay(path, room_s):
    write_replay(path, "the bench's puzzle room", scaled(story.LOGO + story.GO_ON), int(room_s * 60))


class Xvfb:
    def __enter__(self):
        read, write = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten",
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


def play(exe, display, replay, user_home, timeout_s=300):
    """Runs the game to its end; returns (samples, log lines): samples are
    (wall time, CPU s, pacer ticks); log lines (wall time, text)."""
    env = dict(os.environ, DISPLAY=display, XDG_DATA_HOME=user_home, LHT_REPLAY=replay, SDL_AUDIODRIVER="dummy")
    env.pop("WAYLAND_DISPLAY", None)
    proc = subprocess.Popen([exe], cwd=os.path.join(ROOT, "Game"), env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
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


def hall_run(exe, display, menu_s, hall_s, work):
    home = tempfile.mkdtemp(dir=work)
    os.makedirs(os.path.join(home, USER_FOLDER))
    with open(os.path.join(home, USER_FOLDER, "game.ini"), "w") as f:
        f.write("[Video]\nFullScreen=0\n")
    replay = os.path.join(work, "hall.replay")
    hall_replay(replay, menu_s, hall_s)
    samples, log = play(exe, display, replay, home)
    menu = when(log, "Main menu [OK].")
    start_cpu, _ = at(samples, menu)
    playing = when(log, "gLogic->Play(): Start")
    rest0, rest1 = menu + 1.5, playing - 0.3
    c0, _ = at(samples, rest0)
    c1, _ = at(samples, rest1)
    menu_pct = 100 * (c1 - c0) / (rest1 - rest0)
    # The hall: its last hall_s seconds but the way out, after the
    # difficulty box has closed.
    end = quit_time(log)
    hall_ms, rate = per_turn(samples, end - hall_s + 2, end - 0.3)
    shutil.rmtree(home)
    return start_cpu, menu - samples[0][0], menu_pct, hall_ms, rate


def room_run(exe, display, kept_home, room_s, work):
    home = tempfile.mkdtemp(dir=work)
    shutil.copytree(kept_home, home, dirs_exist_ok=True)
    replay = os.path.join(work, "room.replay")
    room_replay(replay, room_s)
    samples, log = play(exe, display, replay, home)
    end = quit_time(log)
    room_ms, _ = per_turn(samples, end - room_s + 4, end - 0.3)
    shutil.rmtree(home)
    return room_ms


def load():
    return subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--exe", default=os.path.join(ROOT, "build", "Source", "LanternHallTale"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--menu-seconds", type=float, default=6, help="extra rest in the main menu")
    parser.add_argument("--hall-seconds", type=float, default=10)
    parser.add_argument("--room-seconds", type=float, default=10)
    parser.add_argument("--no-room", action="store_true", help="skip the puzzle room (and its first play)")
    args = parser.parse_args()
    exe = os.path.abspath(args.exe)

    work = tempfile.mkdtemp(prefix="lht-bench-")
    starts, walls, menus, halls, rates, rooms = [], [], [], [], [], []
    print("machine before: " + load())
    try:
        with Xvfb() as x:
            for run in range(args.runs):
                s, w, m, h, r = hall_run(exe, x.display, args.menu_seconds, args.hall_seconds, work)
                print("run %d: start %.3f s CPU (%.2f s wall), menu at rest %.1f %% of a core, hall %.2f ms a turn "
                      "(%.1f turns a second)  [%s]" % (run + 1, s, w, m, h, r, load()), flush=True)
                starts.append(s), walls.append(w), menus.append(m), halls.append(h), rates.append(r)
            if not args.no_room:
                # A first play, at the replay's own 0.05 s turns, takes a new
                # player to the lock and keeps them there.
                kept = tempfile.mkdtemp(dir=work)
                os.makedirs(os.path.join(kept, USER_FOLDER))
                with open(os.path.join(kept, USER_FOLDER, "game.ini"), "w") as f:
                    f.write("[Video]\nFullScreen=0\n")
                play(exe, x.display, os.path.join(ROOT, "tests", "fixtures", "playgl", "door-reach.replay"), kept)
                for run in range(args.runs):
                    rooms.append(room_run(exe, x.display, kept, args.room_seconds, work))
                    print("run %d: puzzle room %.2f ms a turn  [%s]" % (run + 1, rooms[-1], load()), flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    med = statistics.median
    print("median of %d: start to the main menu %.3f s CPU (%.2f s wall); main menu at rest %.1f %% of a core; "
          "hall %.2f ms a turn (%.1f turns a second)%s" % (
              args.runs, med(starts), med(walls), med(menus), med(halls), med(rates),
              "; puzzle room %.2f ms a turn" % med(rooms) if rooms else ""))
    print("machine after: " + load())


if __name__ == "__main__":
    main()
