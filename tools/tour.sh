#!/usr/bin/env bash
# The tour: plays the sample's whole road as a new player meets it (the
# replay tools/replay/make_tour_replay.py writes) in the real game, full
# screen on a virtual 1024 x 768 screen with no game.ini (the fresh
# default), and keeps a picture of each moment, named for what it shows.
#
#   tools/tour.sh [folder]     (default build/tour; the game must be built)
#
# The folder gets the pictures (NN-what.png), the replay and the game's
# logs of the run. A few minutes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/build/tour}")"
exe="${LHT_EXE:-$root/build/Source/LanternHallTale}"
[ -x "$exe" ] || { echo "tour: no game at $exe (build it first)" >&2; exit 1; }

mkdir -p "$out"
rm -f "$out"/*.png
python3 "$root/tools/replay/make_tour_replay.py" "$out/tour.replay"
# A fresh per-user folder: no player, no game.ini, so the game starts as it
# does on a new machine (full screen).
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
cd "$root/Game"
# The replay ends the game by the Quit question's Yes; a game that is still
# running after 15 minutes is stopped.
XDG_DATA_HOME="$data" LHT_REPLAY="$out/tour.replay" LHT_SHOTS="$out" \
  timeout -k 10 900 xvfb-run -a -s "-screen 0 1024x768x24" "$exe" || echo "tour: the game ended with $?" >&2
user="$data/Kestov Entertainment/LanternHallTale"
for log in log.html soundlog.html videolog.html; do
  [ -f "$user/$log" ] && cp "$user/$log" "$out/"
done
shots=$(ls "$out"/*.png 2>/dev/null | wc -l)
asked=$(grep -c ' shot ' "$out/tour.replay")
echo "tour: $shots of $asked pictures in $out"
[ "$shots" -eq "$asked" ]
