#!/usr/bin/env bash
# Makes the page's icons from the title's own art: the lit door, cropped square,
# without the ribbon. Run by hand after the title art changes; the PNGs are kept.
set -euo pipefail
cd "$(dirname "$0")/../.."
command -v rsvg-convert >/dev/null || { echo "icons: needs rsvg-convert (Debian: librsvg2-bin)"; exit 1; }
src=assets/art/frame/title_bg.svg
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
# any: the door fills the square; maskable: the door stays inside the middle 80 %.
crop() {  # VIEWBOX OUT
  grep -v -e 'L1350 364' -e 'L1340 372' -e 'M600 322 L1320 322"' -e 'M600 406 L1320 406"' "$src" |
    sed "1s#width=\"1920\" height=\"1080\" viewBox=\"0 0 1920 1080\"#width=\"512\" height=\"512\" viewBox=\"$1\"#" > "$tmp/$2.svg"
}
crop "620 390 680 680" any
crop "590 290 740 740" maskable
mkdir -p web/icons
for size in 192 512; do
  rsvg-convert -w $size -h $size "$tmp/any.svg" -o web/icons/icon-$size.png
  rsvg-convert -w $size -h $size "$tmp/maskable.svg" -o web/icons/maskable-$size.png
done
rsvg-convert -w 48 -h 48 "$tmp/any.svg" -o web/icons/favicon.png
ls -la web/icons
