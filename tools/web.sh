#!/usr/bin/env bash
# The game in a web browser: installs what the web build needs from Debian,
# builds the libraries for WebAssembly from Debian's source packages (once,
# into the user's cache folder), builds the page into build/web/ and serves
# it on a local port.
#   bash tools/web.sh               build and serve (Ctrl-C to stop)
#   bash tools/web.sh --build-only  build only (the test command uses this)
#   PORT=8123 bash tools/web.sh     serve on that port
set -euo pipefail
cd "$(dirname "$0")/.."
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

packages=(emscripten dpkg-dev chromium python3 cmake ninja-build vorbis-tools brotli)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js and npm may come from elsewhere than Debian's packages; any will do.
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
added_src=$($sudo python3 tools/web/deb-src.py)
echo "$added_src"
if [ ${#missing[@]} -gt 0 ] || [[ "$added_src" == *added* ]]; then
  $sudo apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

export NODE_PATH=/usr/share/nodejs
prefix=$(bash tools/web/build-deps.sh | tail -n 1)
export SIXROOMS_WEB_PREFIX="$prefix"
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs" --target sixrooms
echo "web: built build/web/ ($(du -sh build/web | cut -f1))"
[ "${1:-}" = "--build-only" ] && exit 0
exec python3 tools/web/serve.py build/web "${PORT:-8000}"
