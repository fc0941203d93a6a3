#!/usr/bin/env bash
# Generates the placeholder title music (assets/music/title.ogg) with sox: 160 s of slow pad chords,
# quiet until the stone's break at 17.288 s, where a hit and a brighter loop begin. The title
# screen loops 19.322 s to 153.559 s of it. The output is committed; run this again only to change
# the placeholder. Needs: sox.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
music="$root/assets/music"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$music"

rate=16000
pad() { sox -R -n -r $rate -c 1 -b 16 "$tmp/$1.wav" synth "$2" sine "$3" sine "$4" sine "$5" remix - \
    fade 0.8 "$2" 0.8 gain "$6"; }

# The intro: 17.288 s of a low, quiet drone.
sox -R -n -r $rate -c 1 -b 16 "$tmp/intro.wav" synth 17.288 sine 55 sine 82.41 remix - fade 3 17.288 0.2 gain -18
# The break: a short noise hit.
sox -R -n -r $rate -c 1 -b 16 "$tmp/hit.wav" synth 2.034 brownnoise lowpass 1200 fade 0 2.034 1.8 gain -6
# The loop: four chords of 4 s, repeated to the end.
pad c1 4 220 277.18 329.63 -16
pad c2 4 196 246.94 293.66 -16
pad c3 4 174.61 220 261.63 -16
pad c4 4 196 246.94 329.63 -16
parts=()
for i in $(seq 1 9); do parts+=("$tmp/c1.wav" "$tmp/c2.wav" "$tmp/c3.wav" "$tmp/c4.wav"); done
sox "${parts[@]}" "$tmp/loop.wav"
sox "$tmp/intro.wav" "$tmp/hit.wav" "$tmp/loop.wav" "$tmp/title.wav" trim 0 160
sox "$tmp/title.wav" -C -1 "$music/title.ogg"
echo "wrote $music/title.ogg"
