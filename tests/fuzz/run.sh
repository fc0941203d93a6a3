#!/usr/bin/env bash
# Builds the save-reader fuzzer with clang in build-fuzz/, seeds its corpus with streams our writer
# makes, and runs libFuzzer for SECONDS (default 60). Exits non-zero when the fuzzer finds a crash,
# a leak, a timeout or an out-of-memory input (the input is kept in build-fuzz/artifacts/).
# Without clang it says so and exits 0.
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed; the fuzz run is skipped"
  exit 0
fi
build="$root/build-fuzz"
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S "$root/tests/fuzz" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"
mkdir -p "$build/corpus" "$build/artifacts"
"$build/vovo_fuzz_seeds" "$build/corpus"
echo "fuzz: running the save reader for ${seconds} s"
status=0
"$build/vovo_fuzz_save" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$build/artifacts/" "$build/corpus" || status=$?
if [ "$status" -ne 0 ]; then
  echo "fuzz: the save reader failed (exit $status); see $build/artifacts/"
  exit "$status"
fi
echo "fuzz: no failure in ${seconds} s"
