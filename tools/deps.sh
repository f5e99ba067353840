#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its benchmarks build with.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libyaml-cpp-dev libyaml-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  python3 vorbis-tools
  clang-16 libclang-rt-16-dev time procps   # fuzzing: clang 16 reads the C++20 the game is written in
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
