#!/usr/bin/env bash
# The guard around a test run: "before" notes what the game's data folders under the home ctest was
# given hold, "after" fails when any of them changed or a save file turned up anywhere else in that
# home during the run. Every test runs with a home of its own, so nothing may reach these.
set -uo pipefail
mode="$1"
state="$2"
folders=("$HOME/.local/share/vovo")
[ -n "${XDG_DATA_HOME:-}" ] && folders+=("$XDG_DATA_HOME/vovo")
[ -n "${VOVO_DATA_DIR:-}" ] && folders+=("$VOVO_DATA_DIR")

listing() {
    for f in "${folders[@]}"; do
        echo "folder $f"
        [ -d "$f" ] && find "$f" -xdev \( -type f -o -type l \) -printf '%P %s %T@\n' 2>/dev/null | sort
    done
}

case "$mode" in
before)
    mkdir -p "$state"
    listing >"$state/before"
    touch "$state/stamp"
    ;;
after)
    [ -f "$state/before" ] || { echo "home guard: no listing from before the run in $state"; exit 1; }
    listing >"$state/after"
    if ! diff -u "$state/before" "$state/after"; then
        echo "home guard: a test changed the game's data folders under $HOME"
        exit 1
    fi
    strays=$(find "$HOME" -xdev -maxdepth 6 -newer "$state/stamp" -type f \
        \( -name savestate.txt -o -name inventory.txt -o -name gamesettings.txt -o -name '*_scene.txt' \) \
        -not -path "$state/*" 2>/dev/null)
    if [ -n "$strays" ]; then
        echo "home guard: save files were written into $HOME during the run:"
        echo "$strays"
        exit 1
    fi
    echo "home guard: $HOME left as it was"
    ;;
*)
    echo "usage: home-guard.sh before|after STATE_FOLDER" >&2
    exit 2
    ;;
esac
