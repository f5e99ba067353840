#!/usr/bin/env bash
# Builds the release preset and measures the game against its budgets:
# start-up, room load, frame cost, idle CPU, press to picture, quit, memory
# and install size; then a whole play replayed in the game's window (the
# first press of each kind in each scene, peak memory along the menu route
# into each room), beside a bare SDL2 program. Prints one table; every
# figure is measured in this run.
#
#   bash tools/bench.sh            (BENCH_RUNS=N repeats each timing, default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
# The window probe clicks through XTEST and reads frames over shared memory.
need=()
for p in gcc libx11-dev libxext-dev libxtst-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
runs=${BENCH_RUNS:-5}
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" >/dev/null
bin=build/release
work=$(mktemp -d)

# One X server for every windowed run, on a display nobody uses.
display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "bench: no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done

rows="$work/rows"
: >"$rows"
echo "bench: start-up, quit, idle and memory (the game under Xvfb) ..." >&2
DISPLAY=$display "$bin/bench/sixrooms-launch-bench" --game "$bin/sixrooms" --bare "$bin/bench/sixrooms-bare-sdl" \
  --picture assets/art/frame/title_bg.svg --runs "$runs" --idle 10 --scene Room1 | grep '^row' >>"$rows"

echo "bench: room load and press to picture ..." >&2
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin/bench/sixrooms-scene-bench" --runs "$runs" | grep '^row' >>"$rows"

echo "bench: frame cost (Google Benchmark) ..." >&2
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin/bench/sixrooms-frame-bench" \
  --benchmark_out="$work/frame.csv" --benchmark_out_format=csv >"$work/frame.txt" 2>&1
# name,iterations,real_time,cpu_time,time_unit,...  -> milliseconds
awk -F, 'NR > 1 && $1 ~ /^"BM_/ {
  name = $1; gsub(/"/, "", name); t = $4; u = $5
  ms = (u == "ns") ? t / 1e6 : (u == "us") ? t / 1e3 : (u == "ms") ? t : t * 1e3
  if (name ~ /^BM_ScriptPass/) { sub(/^BM_ScriptPass\//, "", name); fig = "script pass, one frame of " name
    budget = (name ~ /^Room1(_|$)/) ? "0.1" : "-" }
  else { sub(/^BM_Draw1080\//, "", name); fig = "draw one frame 1920x1080 (software), " name; budget = "-" }
  printf "row\t%s\t%.4g\tms\t%s\n", fig, ms, budget }' "$work/frame.csv" >>"$rows"

echo "bench: a whole play in the game's window, press by press (3 to 4 minutes) ..." >&2
gcc -O2 -o "$work/xwatch" bench/xwatch.c -lX11 -lXext -lXtst
DISPLAY=$display timeout 420 python3 bench/xwalk.py --game "$bin/sixrooms" --tool "$bin/sixrooms-tool" \
  --bare "$bin/bench/sixrooms-bare-sdl" --picture assets/art/frame/title_bg.svg --xwatch "$work/xwatch" \
  --scenario tests/scenarios/game_walkthrough.scn --detail "$work/walk.txt" | grep '^row' >>"$rows" ||
  echo "row	the whole play in the game's window	-1	s	300" >>"$rows"

# Install size: the game binary and its assets folder, as shipped.
bytes=$(( $(stat -c %s "$bin/sixrooms") + $(du -sb assets | cut -f1) ))
awk -v b="$bytes" 'BEGIN { printf "row\tinstall size (binary + assets/)\t%.4g\tMB\t30\n", b / 1048576 }' >>"$rows"

# The table: every figure is lower-is-better against its budget; a figure
# beside the floor (the bare SDL2 program, same run) also has a largest ratio to it.
awk -F'\t' '
  function line(f, m, b, r, fl, xf, met) { printf "%-76s %12s %10s %6s %12s %11s  %s\n", f, m, b, r, fl, xf, met }
  BEGIN { line("figure", "measured", "budget", "ratio", "floor", "x floor", "met")
          line("------", "--------", "------", "-----", "-----", "-------", "---") }
  { fig = $2; m = $3; u = $4; b = $5; fl = $6; xr = $7
    if (b == "-") { line(fig, m " " u, "-", "-", "-", "-", "-"); next }
    ratio = (b > 0) ? m / b : 0
    met = (m >= 0 && m <= b) ? "yes" : "no"
    floor = "-"; xfloor = "-"
    if (fl != "") {
      floor = fl " " u
      x = (fl > 0) ? m / fl : 0
      xfloor = sprintf("%.2f/%s", x, xr)
      if (fl <= 0 || x > xr + 0) met = "no"
    }
    if (m < 0) met = "failed"
    line(fig, m " " u, b " " u, sprintf("%.2f", ratio), floor, xfloor, met)
    if (met != "yes") missed++ }
  END { printf "\n%d budget(s) not met\n", missed + 0 }' "$rows"
[ -s "$work/walk.txt" ] && { echo; cat "$work/walk.txt"; }
exit 0
