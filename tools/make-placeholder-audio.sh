#!/usr/bin/env bash
# Generates the placeholder sound effects (assets/sounds/*.wav) and the placeholder music theme
# (assets/music/adventure*: three intensity levels that loop in step, two stingers) with sox.
# The output is committed; run this again only to change the placeholders. Needs: sox.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
sounds="$root/assets/sounds"
music="$root/assets/music"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$sounds" "$music"

# -R: repeatable noise, so a rerun gives the same files.
fx() { sox -R -n -r 22050 -c 1 -b 16 "$@"; }

fx "$sounds/click.wav" synth 0.08 sine 1200 fade 0 0.08 0.06 gain -6
fx "$sounds/hit.wav" synth 0.25 brownnoise gain -6 lowpass 900 fade 0 0.25 0.2
fx "$sounds/swing.wav" synth 0.35 pinknoise fade 0.05 0.35 0.2 bandpass 1500 800 gain -2
fx "$sounds/chime.wav" synth 0.8 sine 880 sine 1320 remix - fade 0 0.8 0.7 gain -8
fx "$sounds/pickup.wav" synth 0.3 square 660-1320 fade 0 0.3 0.1 gain -14
fx "$sounds/hum-loop.wav" synth 1.0 sine 100 sine 150 remix - gain -12

# Music: 8 s at 120 beats a minute (four bars of 2 s), the same length for every level.
note() { sox -R -n -r 22050 -c 1 -b 16 "$tmp/$1.wav" synth "$2" "$3" "$4" fade 0.01 "$2" 0.05 gain "$5"; }
bass=(110 110 146.83 130.81)
for i in 0 1 2 3; do note "bass$i" 2 sine "${bass[$i]}" -10; done
sox "$tmp"/bass0.wav "$tmp"/bass1.wav "$tmp"/bass2.wav "$tmp"/bass3.wav "$tmp/level1.wav"

arp=(440 523.25 659.25 523.25)
parts=()
for bar in 0 1 2 3; do
    for step in 0 1 2 3; do
        note "arp$bar$step" 0.5 triangle "${arp[$step]}" -18
        parts+=("$tmp/arp$bar$step.wav")
    done
done
sox "${parts[@]}" "$tmp/arp.wav"
sox -m "$tmp/level1.wav" "$tmp/arp.wav" "$tmp/level2.wav"

hats=()
for beat in $(seq 0 31); do
    sox -R -n -r 22050 -c 1 -b 16 "$tmp/hat$beat.wav" synth 0.25 whitenoise gain -20 highpass 6000 fade 0 0.25 0.2
    hats+=("$tmp/hat$beat.wav")
done
sox "${hats[@]}" "$tmp/hats.wav"
sox -m "$tmp/level2.wav" "$tmp/hats.wav" "$tmp/level3.wav"

for level in 1 2 3; do sox "$tmp/level$level.wav" -C 3 "$music/adventure-level$level.ogg"; done
sox -R -n -r 22050 -c 1 "$music/adventure-stinger1.ogg" synth 1.5 sine 523.25 sine 783.99 remix - \
    fade 0 1.5 1.2 gain -9
sox -R -n -r 22050 -c 1 "$music/adventure-stinger2.ogg" synth 2.0 sawtooth 220-110 gain -12 fade 0 2.0 1.5 \
    lowpass 2000

cat > "$music/adventure.theme.json" <<'JSON'
{
  "levels": ["music/adventure-level1", "music/adventure-level2", "music/adventure-level3"],
  "stingers": ["music/adventure-stinger1", "music/adventure-stinger2"],
  "fade": 2.0,
  "bar": 2.0
}
JSON
echo "wrote $(ls "$sounds" | wc -l) sounds and $(ls "$music" | wc -l) music files"
