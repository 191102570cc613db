#!/usr/bin/env bash
# The tour: plays the sample's whole road as a new player meets it (the
# replay tools/replay/make_tour_replay.py writes) in the real game, full
# screen on a virtual 1024 x 768 screen with no game.ini (the fresh
# default), and keeps a picture of each moment, named for what it shows.
# Then it plays the lessons the developer's words start (the replay written
# beside it), with cheats on.
#
#   tools/tour.sh [folder]     (default build/tour; the game must be built)
#
# The folder gets the pictures (NN-what.png), the replays and the game's
# logs of the runs. A few minutes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/build/tour}")"
exe="${LHT_EXE:-$root/build/Source/LanternHallTale}"
[ -x "$exe" ] || { echo "tour: no game at $exe (build it first)" >&2; exit 1; }

mkdir -p "$out"
rm -f "$out"/*.png
python3 "$root/tools/replay/make_tour_replay.py" "$out/tour.replay"
# A fresh per-user folder for each play: no player, no game.ini, so the game
# starts as it does on a new machine (full screen).
data="$(mktemp -d)"
cheat="$(mktemp -d)"
trap 'rm -rf "$data" "$cheat"' EXIT

# play <replay> <game folder> <log suffix>: the replay ends the game by the
# Quit question's Yes or its own quit; a game still running after 15
# minutes is stopped.
play() {
  local user_data
  user_data="$(mktemp -d -p "$data")"
  (cd "$2" && XDG_DATA_HOME="$user_data" LHT_REPLAY="$1" LHT_SHOTS="$out" \
    timeout -k 10 900 xvfb-run -a -s "-screen 0 1024x768x24" "$exe") || echo "tour: the game ended with $?" >&2
  local user="$user_data/Kestov Entertainment/LanternHallTale" log
  for log in log soundlog videolog; do
    [ -f "$user/$log.html" ] && cp "$user/$log.html" "$out/$log$3.html"
  done
  return 0
}

play "$out/tour.replay" "$root/Game" ""
# A word of the developer's command line is taken only with cheats on, which
# the marker DataLoc/CheatOn in the game's folder turns on at start; they
# also cut every charge to 3 s, so the tour itself plays without them. The
# lessons play from a folder of links to the game's data with the marker
# beside them, so the game's own folder is left as it is.
ln -s "$root/Game/Data" "$cheat/Data"
mkdir "$cheat/DataLoc"
ln -s "$root/Game/DataLoc/"* "$cheat/DataLoc/"
: > "$cheat/DataLoc/CheatOn"
play "$out/tour-lessons.replay" "$cheat" "-lessons"

shots=$(ls "$out"/*.png 2>/dev/null | wc -l)
asked=$(cat "$out/tour.replay" "$out/tour-lessons.replay" | grep -c ' shot ')
echo "tour: $shots of $asked pictures in $out"
[ "$shots" -eq "$asked" ]
