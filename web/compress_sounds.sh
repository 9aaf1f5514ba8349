#!/usr/bin/env bash
# Copies the sound folder for the web build, smaller for the download: the music and long
# sounds re-encoded at 32 kHz and Vorbis quality 0, the short WAV effects as Ogg Vorbis under
# their own names (SDL_mixer tells the format from the data, not the name).
set -euo pipefail
src="$1" dst="$2"
mkdir -p "$dst"
rm -f "$dst"/*
for sound in "$src"/*; do
  out="$dst/$(basename "$sound")"
  case "$sound" in
    *.ogg) if [ "$(stat -c %s "$sound")" -gt 100000 ]; then
             oggdec -Q -o - "$sound" | oggenc -Q -q 0 --resample 32000 -o "$out" - || cp "$sound" "$out"
           else cp "$sound" "$out"; fi ;;
    *.wav) oggenc -Q -q 3 -o "$out" "$sound" || cp "$sound" "$out" ;;
    *) cp "$sound" "$out" ;;
  esac
done
