#!/usr/bin/env bash
# Makes the sample game's videos: Theora pictures in Ogg. Bit-exact settings
# keep the files the same on every run with the same ffmpeg.
#
# Arrival.ogv (the intro cut-scene, Intro.xml): night falls as the keeper
# walks up the path to the dark hall, and the last glow in its windows dies
# as the keeper reaches the door. 6 s, 512 x 288 (wide screen), 12 pictures
# a second, drawn by tools/make_cutscenes.py; its sound is the cut-scene's
# own (Intro_sound), so the clip has no sound track.
#
# Lanterns.ogv (the final cut-scene, Final.xml, under the end texts): the
# last door swings open on the morning, then the lanterns along the walls
# light one by one and burn on. 45 s, 512 x 384, 12 pictures a second,
# drawn by tools/make_cutscenes.py; the end texts bring their own music.
#
# Intro.ogv (the engine's test clip, read by the video and cut-scene
# suites): 2 s, 160 x 120, 12 pictures a second. The first second is deep
# blue, the second deep red; a yellow square (24 x 24, top-left corner at
# x = 8 + 60 t, y = 48) crosses the picture; the sound is a 440 Hz tone.
#
#   tools/make_video.sh [output folder]   (default Game/Data/Roliki)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-Game/Data/Roliki}"
mkdir -p "$out"

exact=(-fflags +bitexact -flags:v +bitexact -flags:a +bitexact -map_metadata -1)

frames="$(mktemp -d)"
trap 'rm -rf "$frames"' EXIT
python3 tools/make_cutscenes.py "$frames"

# Few key pictures: the clips are played from the start, never sought.
for clip in arrival:Arrival lanterns:Lanterns; do
  ffmpeg -v error -y -framerate 12 -i "$frames/${clip%%:*}/f%04d.png" \
    -c:v libtheora -q:v 6 -g 240 -pix_fmt yuv420p \
    "${exact[@]}" \
    "$out/${clip##*:}.ogv"
done

ffmpeg -v error -y \
  -f lavfi -i "color=c=0x2040A0:s=160x120:r=12:d=1" \
  -f lavfi -i "color=c=0xA03020:s=160x120:r=12:d=1" \
  -f lavfi -i "color=c=0xF0E040:s=24x24:r=12:d=2" \
  -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=2" \
  -filter_complex "[0:v][1:v]concat=n=2:v=1:a=0[bg];[bg][2:v]overlay=x='8+t*60':y=48:eval=frame[v]" \
  -map "[v]" -map 3:a \
  -c:v libtheora -q:v 10 -pix_fmt yuv420p \
  -c:a libvorbis -q:a 1 -ac 1 \
  "${exact[@]}" \
  "$out/Intro.ogv"
