#!/usr/bin/env bash
# Copies the baked atlas folder for the web build with its pages cut to 256-colour palettes
# (pngquant, dithered; a page that would lose too much stays as it is): a third of the
# download, at a difference hard to see on a phone.
set -euo pipefail
src="$1" dst="$2"
mkdir -p "$dst"
rm -f "$dst"/*.png
for page in "$src"/*.png; do
  out="$dst/$(basename "$page")"
  pngquant --quality 50-85 --speed 3 --strip --force --output "$out" -- "$page" 2>/dev/null || cp "$page" "$out"
done
cp "$src/manifest.json" "$dst/manifest.json"
