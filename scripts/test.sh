#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything with the sanitizers and runs every test.
# Jobs: `-j N` for both the build and the tests; else CMAKE_BUILD_PARALLEL_LEVEL for the build and
# CTEST_PARALLEL_LEVEL for the tests; else every core.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs=""
while getopts "j:" opt; do
  case "$opt" in
    j) jobs="$OPTARG" ;;
    *) echo "usage: scripts/test.sh [-j JOBS]" >&2; exit 2 ;;
  esac
done
cores="$(nproc)"
build_jobs="${jobs:-${CMAKE_BUILD_PARALLEL_LEVEL:-$cores}}"
test_jobs="${jobs:-${CTEST_PARALLEL_LEVEL:-$cores}}"
for n in "$build_jobs" "$test_jobs"; do
  [[ "$n" =~ ^[1-9][0-9]*$ ]] || { echo "scripts/test.sh: jobs \"$n\": must be a whole number of at least 1" >&2; exit 2; }
done
"$root/scripts/deps.sh" packages.txt test-packages.txt
cmake --preset dev -S "$root" >/dev/null
cmake --build "$root/build/dev" -j "$build_jobs"
cd "$root"
ctest --preset dev -j "$test_jobs"
