#!/usr/bin/env bash
# Builds the I/O worker's tests with ThreadSanitizer in build-tsan/ and runs them several times over:
# the worker and the game thread share the pending saves, the log and the data folder's state. Only
# the worker's own sources are built, so this takes seconds. Exits non-zero on a failed test or a
# reported race.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build-tsan"
mkdir -p "$build"
cxx="${CXX:-g++}"
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(ccache)
sources=(platform/core/Files.cpp platform/core/Log.cpp core/save/SaveFiles.cpp core/save/RecordChecks.cpp tests/support/TempFolder.cpp tests/platform/FilesWorkerTest.cpp)
objects=()
for s in "${sources[@]}"; do
  o="$build/$(echo "$s" | tr / _).o"
  "${launcher[@]}" "$cxx" -std=c++20 -g -O1 -fsanitize=thread -fno-omit-frame-pointer -Wall -Wextra -Werror \
    -I"$root" -c "$root/$s" -o "$o"
  objects+=("$o")
done
"$cxx" -fsanitize=thread "${objects[@]}" -lgtest -lgtest_main -pthread -o "$build/files_worker_tests"
echo "tsan: built $build/files_worker_tests"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}" \
  "$build/files_worker_tests" --gtest_repeat="${1:-20}" --gtest_brief=1
echo "tsan: no race"
