#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything with the sanitizers and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" packages.txt test-packages.txt
cmake --preset dev -S "$root" >/dev/null
cmake --build "$root/build/dev" -j "$(nproc)"
cd "$root"
ctest --preset dev
