#!/usr/bin/env bash
# A windowed run prints nothing of the audio library's own: on a machine without a sound card the
# ALSA library's complaints go to the debug log, and the game's one warning is all stderr shows.
set -uo pipefail
vovo="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
SDL_AUDIODRIVER=alsa "$vovo" --frames 3 --scene Sandbox --data-dir "$work/data" >/dev/null 2>"$work/err" || {
    echo "FAIL: the windowed run exited with $?: $(cat "$work/err")"; exit 1; }
if grep -q "ALSA lib" "$work/err"; then
    echo "FAIL: the audio library's own lines reached stderr:"; cat "$work/err"; exit 1
fi
others=$(grep -v "^warning: no sound: " "$work/err")
[ -z "$others" ] || { echo "FAIL: a windowed run said more than the sound warning:"; echo "$others"; exit 1; }
echo "windowed run: quiet"
