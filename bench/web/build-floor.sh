#!/usr/bin/env bash
# Builds the floor page into build/web-floor/ with the web build's libraries and flags.
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=/usr/share/nodejs
prefix=$(bash tools/web/build-deps.sh | tail -n 1)
mkdir -p build/web-floor
emcc -O3 -I"$prefix/include/SDL2" bench/web/floor.c "$prefix/lib/libSDL2.a" -sALLOW_MEMORY_GROWTH=1 \
  -sENVIRONMENT=web -sMINIFY_HTML=0 -o build/web-floor/floor.html
echo build/web-floor/floor.html
