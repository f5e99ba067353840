#!/usr/bin/env bash
# The robustness checks in their bounded form, on the AddressSanitizer build:
# the monkey on a few seeds (each room's walkthrough played to a random step,
# then random presses, waits, scene loads, saves, erasures and restarts on
# the real progress file, invariants checked after every event; it reports
# how often it left each room through its door), then the robustness suites
# (saves killed mid-way, failing disk calls, a full or read-only disk, FIFOs,
# cut scene files, alias bombs, oversized cached pictures). Fails on any
# failure; a monkey failure names its seed and event.
#
#   bash tools/robust.sh     MONKEY_SEEDS="1 2 3 4" MONKEY_EVENTS=30000 SIXROOMS_KILLS=100
#   MONKEY_EVERY_EXIT=1      also fail a seed that never left some room through its door
#                            (the full check: MONKEY_EVENTS=100000)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
seeds=${MONKEY_SEEDS:-"1 2 3 4"}
events=${MONKEY_EVENTS:-30000}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export SIXROOMS_KILLS=${SIXROOMS_KILLS:-100}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs" --target sixrooms-tool sixrooms-tests
bin=build/asan
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# The seeds run side by side; each keeps its own log.
pids=()
for s in $seeds; do
  "$bin/sixrooms-tool" monkey --seed "$s" --events "$events" ${MONKEY_EVERY_EXIT:+--every-exit} \
    >"$logs/monkey-$s.log" 2>&1 &
  pids+=("$!:$s")
done
"$bin/tests/sixrooms-tests" --gtest_filter='CrashSafeSaves.*:FailingSaves.*:BadSceneData.*:ProgressTrouble.*:PictureFile.*:Log.*:OneCopy.*' >"$logs/suites.log" 2>&1 &
suites=$!

failed=0
for p in "${pids[@]}"; do
  pid=${p%%:*} seed=${p#*:}
  if wait "$pid"; then
    cat "$logs/monkey-$seed.log"
  else
    failed=1
    echo "robust: monkey FAILED on seed $seed (rerun: $bin/sixrooms-tool monkey --seed $seed --events $events)" >&2
    tail -40 "$logs/monkey-$seed.log" >&2
  fi
done
if wait "$suites"; then
  grep -E '^\[  PASSED  \]|^\[==========\] [0-9]+ tests' "$logs/suites.log"
else
  failed=1
  echo "robust: the robustness suites FAILED" >&2
  grep -E -B2 -A20 'Failure|FAILED|ERROR|runtime error' "$logs/suites.log" | head -80 >&2
fi
[ "$failed" -eq 0 ] && echo "robust: all passed"
exit "$failed"
