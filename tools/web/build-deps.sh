#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_image, SDL2_mixer,
# SDL2_ttf, freetype, yaml-cpp, libyaml) for WebAssembly from Debian's own source
# packages, into a prefix under the user's cache folder keyed by the package
# and compiler versions, so later runs and fresh clones reuse it.
# Prints the prefix on its last line.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export NODE_PATH=/usr/share/nodejs

pkgs=(libsdl2 freetype libsdl2-image libsdl2-mixer libsdl2-ttf yaml-cpp libyaml)
key="emcc-$(emcc -dumpversion)"
for p in "${pkgs[@]}"; do
  v=$(apt-cache showsrc "$p" | awk '/^Version:/{print $2; exit}')
  [ -n "$v" ] || { echo "web: no source package $p (is a deb-src entry there?)" >&2; exit 1; }
  key+="_${p}-${v}"
done
cache="${XDG_CACHE_HOME:-$HOME/.cache}/sixrooms-web"
root="$cache/$(printf '%s' "$key" | sha256sum | cut -c1-16)"
prefix="$root/prefix"
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

jobs=$(nproc 2>/dev/null || echo 2)
src="$root/src"
rm -rf "$root"; mkdir -p "$src" "$prefix"
echo "$key" > "$root/key"
cd "$src"
for p in "${pkgs[@]}"; do apt-get source -qq "$p" >/dev/null 2>&1 || { echo "web: apt-get source $p failed" >&2; exit 1; }; done

cmake_build() {  # dir, cmake args...
  local dir="$1"; shift
  emcmake cmake -S "$dir" -B "$dir/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$dir/configure.log" 2>&1 \
    || { tail -30 "$dir/configure.log" >&2; return 1; }
  ninja -C "$dir/build-web" -j "$jobs" install >"$dir/build.log" 2>&1 \
    || { tail -30 "$dir/build.log" >&2; return 1; }
}

echo "web: building SDL2" >&2
cmake_build libsdl2-[0-9]* -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
echo "web: building freetype" >&2
cmake_build freetype-[0-9]* -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
echo "web: building SDL2_image" >&2
cmake_build libsdl2-image-[0-9]* -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_QOI=ON -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_VENDORED=OFF
echo "web: building SDL2_mixer" >&2
cmake_build libsdl2-mixer-[0-9]* -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF
echo "web: building SDL2_ttf" >&2
cmake_build libsdl2-ttf-[0-9]* -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
echo "web: building yaml-cpp" >&2
cmake_build yaml-cpp-[0-9]* -DYAML_CPP_BUILD_TESTS=OFF -DYAML_CPP_BUILD_TOOLS=OFF -DYAML_CPP_BUILD_CONTRIB=OFF
echo "web: building libyaml" >&2
cmake_build libyaml-[0-9]* -DBUILD_TESTING=OFF
touch "$prefix/.complete"
echo "$prefix"
