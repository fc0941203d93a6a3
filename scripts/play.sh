#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the game and starts it. Arguments go to vovo.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" packages.txt
cmake --preset play -S "$root" >/dev/null
cmake --build "$root/build/play" --target vovo
exec "$root/build/play/vovo" "$@"
