#!/usr/bin/env bash
# Builds the libFuzzer targets (scene files, the progress file, cached
# pictures) with clang in their own build folder and runs
# each for a bounded time from the seed corpus (fuzz/corpus/ and the game's
# own scene files). Fails when a target finds a crash; the input it saved
# (build/fuzz/findings/) goes into a regression test in tests/robust/.
#
#   bash tools/fuzz.sh             FUZZ_SECONDS=N per target (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh

seconds=${FUZZ_SECONDS:-60}
jobs=$(nproc 2>/dev/null || echo 2)
out=build/fuzz
cxx=$(command -v clang++-16 || command -v clang++)
# A folder configured with another compiler starts afresh.
grep -qs "CMAKE_CXX_COMPILER:.*=$cxx\$" "$out/CMakeCache.txt" || rm -rf "$out/CMakeCache.txt" "$out/CMakeFiles"
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DSIXROOMS_FUZZ=ON -DSIXROOMS_TESTS=OFF -DSIXROOMS_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer" >/dev/null
cmake --build "$out" -j "$jobs" --target sixrooms-fuzz-scene sixrooms-fuzz-progress sixrooms-fuzz-picture >"$out/build.log" 2>&1 ||
  { tail -40 "$out/build.log" >&2; exit 1; }

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
mkdir -p "$out/findings"
status=0
run() {  # target, then its read-only seed folders
  local target=$1; shift
  local corpus="$out/corpus-$target"
  mkdir -p "$corpus"
  echo "fuzz: $target for ${seconds} s"
  if ! "$out/fuzz/sixrooms-fuzz-$target" "$corpus" "$@" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="$out/findings/$target-" 2>"$out/$target.log"; then
    status=1
    echo "fuzz: $target FOUND A FAULT; the input is in $out/findings/ and the report in $out/$target.log" >&2
    grep -m1 -A20 "ERROR: \|==ERROR\|deadly signal\|progress fuzz:\|scene refused" "$out/$target.log" >&2 || true
  fi
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$out/$target.log" | sed "s/^/fuzz: $target /"
}
run scene fuzz/corpus/scene assets/scenes
run progress fuzz/corpus/progress
run picture fuzz/corpus/picture
exit $status
