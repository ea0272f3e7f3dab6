#!/usr/bin/env bash
# Writes seeds for the decoders of WebP, HEIC and AVIF, made by the formats'
# own encoders (cwebp, img2webp, heif-enc, avifenc) at build time: tiny
# valid files in the variants the decoders meet, and each cut short.
#
#   make-format-seeds.sh FOLDER
set -euo pipefail
out=${1:?usage: make-format-seeds.sh FOLDER}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

src="$work/src.png"
convert -size 12x10 gradient:red-blue PNG24:"$src"
alpha="$work/alpha.png"
convert "$src" \( -size 12x10 gradient:white-black \) -alpha off -compose copyopacity -composite \
  PNG32:"$alpha"
deep="$work/deep.png"
convert -size 12x10 gradient:yellow-green -depth 16 PNG48:"$deep"

cwebp -quiet -q 80 "$src" -o "$out/webp-lossy.webp"
cwebp -quiet -lossless "$src" -o "$out/webp-lossless.webp"
cwebp -quiet -q 80 -alpha_q 50 "$alpha" -o "$out/webp-alpha.webp"
img2webp -lossy "$src" "$alpha" -o "$out/webp-animated.webp" >/dev/null 2>&1
heif-enc -q 60 "$src" -o "$out/heic-8bit.heic" >/dev/null
heif-enc -q 60 "$alpha" -o "$out/heic-alpha.heic" >/dev/null
avifenc -d 8 "$src" "$out/avif-8bit.avif" >/dev/null
avifenc -d 10 "$deep" "$out/avif-10bit.avif" >/dev/null

for file in "$out"/*.webp "$out"/*.heic "$out"/*.avif; do
  case $file in *-cut.*) continue ;; esac
  size=$(stat -c %s "$file")
  head -c $((size / 2)) "$file" >"${file%.*}-cut.${file##*.}"
done
