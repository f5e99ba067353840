#!/usr/bin/env bash
# Builds the game and runs every test: unit suites, scenario walkthroughs and
# scene lint, the synthesiser's checks, the bounded robustness and fuzz runs,
# the web build in a browser, and every suite again under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
build/release/sixrooms-tool lint
ctest --preset release -j "$jobs"

# The sound synthesiser and the clips it made.
python3 -m unittest discover -s tools/synth -p 'test_*.py'
python3 tools/synth/check.py

# Abuse in bounded form: the monkey on a few seeds, killed and failing saves,
# cut scene files (all on the sanitizer build), then a minute of fuzzing each
# for the scene loader, the progress file and the cached pictures.
bash tools/robust.sh
bash tools/fuzz.sh

# The web build in a real Chromium (the libraries are built once per machine).
bash tools/web.sh --build-only
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error && node --test browser.test.mjs)

# Last, every suite again under AddressSanitizer and UBSan: no crash on bad input.
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
