#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each libFuzzer target for a bounded
# time: the save reader for SECONDS (default 60), the scene loader, the input-script reader and the
# navigation cache reader for SECONDS * 3/4 each. Seeds: streams our writer makes (save reader); the
# shipped scenes and the test fixtures (scene loader); tests/fuzz/seeds/ (both JSON readers); the
# cache its level writes (navigation cache). Exits non-zero when a target finds a
# crash, a leak, a timeout or an out-of-memory input; the reproducing input is printed and kept in
# build-fuzz/artifacts/. Without clang it says so and exits 0.
set -euo pipefail
seconds="${1:-60}"
other=$(( seconds * 3 / 4 ))
root="$(cd "$(dirname "$0")/../.." && pwd)"
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed; the fuzz run is skipped"
  exit 0
fi
build="$root/build-fuzz"
bin="$build/tests/fuzz"
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOVO_SANITIZE=ON -DVOVO_BUILD_FUZZ=ON -DVOVO_BUILD_TESTS=OFF \
  -DVOVO_BUILD_BENCH=OFF -DVOVO_BUILD_SDL=OFF >/dev/null
cmake --build "$build" -j "${VOVO_FUZZ_JOBS:-$(nproc)}" --target vovo_fuzz_save vovo_fuzz_seeds vovo_fuzz_scene \
  vovo_fuzz_input vovo_fuzz_navcache vovo_fuzz_navcache_seed
mkdir -p "$build/corpus" "$build/corpus-scene" "$build/corpus-input" "$build/corpus-navcache" "$build/artifacts"
"$bin/vovo_fuzz_seeds" "$build/corpus"
"$bin/vovo_fuzz_navcache_seed" "$build/corpus-navcache"
# The shipped scenes small enough to run quickly, and every fixture.
find "$root/scenes" "$root/tests/fixtures" "$root/tests/fuzz/seeds/scene" -name '*.scene.json' -size -64k \
  -exec cp {} "$build/corpus-scene/" \;
cp "$root"/tests/fuzz/seeds/input/*.json "$build/corpus-input/"

status=0
run() {  # name binary seconds corpus max_len
  local name="$1" bin="$2" secs="$3" corpus="$4" maxlen="$5" log="$build/$1.log" rc=0
  echo "fuzz: running the $name for ${secs} s"
  "$bin" -max_total_time="$secs" -max_len="$maxlen" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$name-" "$corpus" >"$log" 2>&1 || rc=$?
  grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
  if [ "$rc" -ne 0 ]; then
    tail -n 60 "$log"
    for a in "$build/artifacts/$name-"*; do
      [ -e "$a" ] || continue
      echo "fuzz: reproducing input $a:"
      head -c 4096 "$a" | od -A d -c | head -n 40
    done
    echo "fuzz: the $name failed (exit $rc); see $build/artifacts/"
    status=$rc
  fi
}
run "save reader" "$bin/vovo_fuzz_save" "$seconds" "$build/corpus" 65536
run "scene loader" "$bin/vovo_fuzz_scene" "$other" "$build/corpus-scene" 65536
run "input-script reader" "$bin/vovo_fuzz_input" "$other" "$build/corpus-input" 8192
run "navigation cache reader" "$bin/vovo_fuzz_navcache" "$other" "$build/corpus-navcache" 262144
if [ "$status" -ne 0 ]; then exit "$status"; fi
echo "fuzz: no failure"
