#!/usr/bin/env bash
# The vovo executable as a player or a script meets it: the help, a wrong argument, a headless run's
# length and closing line, a quiet normal run, and an unwritable data folder said once.
set -uo pipefail
vovo="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$vovo" --help >"$work/help" 2>&1 || fail "--help exited with $?"
grep -q -- "--frames" "$work/help" || fail "--help does not list --frames"

"$vovo" --frames -1 >/dev/null 2>"$work/err"
[ $? -eq 2 ] || fail "--frames -1 did not exit with 2"
grep -q -- "--frames -1: must be a whole number of at least 1" "$work/err" || fail "--frames -1 said: $(cat "$work/err")"

"$vovo" --headless --scene CharacterTestScene --data-dir "$work/data" >"$work/out" 2>"$work/log" ||
    fail "headless run exited with $?"
[ "$(wc -l <"$work/out")" -eq 1 ] || fail "a headless run printed more than its summary: $(cat "$work/out")"
grep -qE '^vovo: CharacterTestScene, 600 frames, 10\.00 s of game time; Vovo at \(.*\) with [0-9]+ health; 0 warnings, 0 errors$' \
    "$work/out" || fail "summary: $(cat "$work/out")"
[ ! -s "$work/log" ] || fail "a normal run logged: $(head -5 "$work/log")"
"$vovo" --headless --scene Sandbox --frames 1 --data-dir "$work/data" >"$work/out" 2>/dev/null ||
    fail "a one-frame run exited with $?"
grep -qE '^vovo: Sandbox, 1 frame, .*; 0 warnings, 0 errors$' "$work/out" || fail "one frame: $(cat "$work/out")"

"$vovo" --headless --scene CharacterTestScene --frames 20 --log debug --data-dir "$work/data" >/dev/null 2>"$work/log"
grep -q "^debug: " "$work/log" || fail "--log debug showed no debug line"

touch "$work/file"
"$vovo" --headless --scene CharacterTestScene --frames 40 --data-dir "$work/file/data" >"$work/out" 2>"$work/log" ||
    fail "a run with an unwritable data folder exited with $?"
[ "$(wc -l <"$work/log")" -eq 1 ] || fail "the unwritable folder was said more than once: $(cat "$work/log")"
grep -q "the data folder $work/file/data cannot be written (Not a directory); the game goes on without saving" "$work/log" ||
    fail "unwritable folder: $(cat "$work/log")"
mkdir -p "$work/content/scenes"
VOVO_CONTENT_DIR="$work/content" "$vovo" --describe >"$work/out" 2>&1 || fail "--describe exited with $?: $(cat "$work/out")"
grep -q "^## BoxCollider$" "$work/content/scenes/COMPONENTS.md" || fail "--describe wrote no reference of BoxCollider"
echo "headless run: all checks passed"
