#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the game and starts it. Arguments go to vovo.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
cmake --preset release -S "$root" >/dev/null
cmake --build "$root/build/release" --target vovo
exec "$root/build/release/vovo" "$@"
