#!/usr/bin/env bash
# Writes the fuzz target's seed corpus: tiny valid pictures in the variants
# the decoder meets (bitmap depths and headers, PNG colour types and depths,
# GIF, JPEG codings) and a few broken ones (cut short, bytes overwritten,
# absurd headers). Needs ImageMagick and libjpeg-turbo's tools. The output is
# committed, so tests never run this.
set -euo pipefail
out=${1:-"$(dirname "$0")/seeds"}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

src="$work/src.png"
convert -size 12x10 gradient:red-blue \( -size 12x10 gradient:yellow-green -rotate 90 -resize 12x10! \) \
  -compose multiply -composite "$src"
alpha="$work/alpha.png"
convert "$src" \( -size 12x10 gradient:white-black \) -alpha off -compose copyopacity -composite "$alpha"

# Bitmaps: depths, run-length coding, the OS/2 header, bit fields.
convert "$src" -type palette -colors 2 BMP3:"$out/bmp1.bmp"
convert "$src" -colors 16 BMP3:"$out/bmp4.bmp"
convert "$src" -colors 200 BMP3:"$out/bmp8.bmp"
convert "$src" -colors 200 -compress RLE BMP3:"$out/bmp8-rle.bmp"
convert "$src" -define bmp:subtype=RGB565 BMP:"$out/bmp16-565.bmp"
convert "$src" -type truecolor BMP3:"$out/bmp24.bmp"
convert "$alpha" BMP:"$out/bmp32-bitfields.bmp"
convert "$src" -colors 16 BMP2:"$out/bmp4-os2.bmp"
# The same rows read top-down: a negative height.
cp "$out/bmp24.bmp" "$out/bmp24-topdown.bmp"
printf '\xf6\xff\xff\xff' | dd of="$out/bmp24-topdown.bmp" bs=1 seek=22 conv=notrunc status=none

# PNG: every colour type, depths 1 to 16, transparency, interlacing.
convert "$src" -colorspace gray -depth 1 PNG:"$out/png-gray1.png"
convert "$src" -colorspace gray -depth 4 PNG:"$out/png-gray4.png"
convert "$src" -colorspace gray -depth 16 PNG:"$out/png-gray16.png"
convert "$alpha" -colorspace gray -depth 8 PNG32:"$out/png-grayalpha.png"
convert "$src" -colors 16 PNG8:"$out/png-palette.png"
convert "$alpha" -colors 16 PNG8:"$out/png-palette-trns.png"
convert "$src" -depth 8 PNG24:"$out/png-rgb8.png"
convert "$src" -depth 16 PNG48:"$out/png-rgb16.png"
convert "$alpha" -depth 16 PNG64:"$out/png-rgba16.png"
# 16-bit truecolour with a transparent key colour (a tRNS chunk).
convert "$src" -depth 16 -transparent "$(convert "$src" -format '%[pixel:p{0,0}]' info:)" \
  -define png:color-type=2 -define png:bit-depth=16 PNG:"$out/png-rgb16-trns.png"
convert "$src" -interlace PNG PNG24:"$out/png-interlaced.png"

# GIF: still, interlaced, transparent, two frames.
convert "$src" GIF:"$out/gif.gif"
convert "$src" -interlace GIF GIF:"$out/gif-interlaced.gif"
convert "$alpha" GIF:"$out/gif-transparent.gif"
convert "$src" -flip "$src" -delay 10 GIF:"$out/gif-animated.gif"

# JPEG: baseline, greyscale, CMYK, restart markers, progressive, arithmetic.
convert "$src" -quality 90 PPM:"$work/src.ppm"
cjpeg -quality 90 -outfile "$out/jpeg.jpg" "$work/src.ppm"
cjpeg -grayscale -outfile "$out/jpeg-gray.jpg" "$work/src.ppm"
convert "$src" -colorspace CMYK JPEG:"$out/jpeg-cmyk.jpg"
cjpeg -restart 1B -outfile "$out/jpeg-restarts.jpg" "$work/src.ppm"
cjpeg -progressive -outfile "$out/jpeg-progressive.jpg" "$work/src.ppm"
cjpeg -arithmetic -outfile "$out/jpeg-arithmetic.jpg" "$work/src.ppm"

# EXIF after the start marker (big-endian; orientation 6, a GPS directory, a
# thumbnail in a second directory): what the keep path and the metadata edits
# read.
{
  head -c 2 "$out/jpeg.jpg"
  printf '\xff\xe1\x00\x7a\x45\x78\x69\x66\x00\x00\x4d\x4d\x00\x2a\x00\x00\x00\x08\x00\x02\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00\x88\x25\x00\x04\x00\x00\x00\x01\x00\x00\x00\x26\x00\x00\x00\x50\x00\x01\x00\x02\x00\x05\x00\x00\x00\x03\x00\x00\x00\x38\x00\x00\x00\x00\x00\x00\x00\x30\x00\x00\x00\x01\x00\x00\x00\x33\x00\x00\x00\x01\x00\x00\x00\x1e\x00\x00\x00\x01\x00\x02\x02\x01\x00\x04\x00\x00\x00\x01\x00\x00\x00\x6e\x02\x02\x00\x04\x00\x00\x00\x01\x00\x00\x00\x04\x00\x00\x00\x00\xff\xd8\xff\xd9'
  tail -c +3 "$out/jpeg.jpg"
} >"$out/jpeg-exif.jpg"

# Broken: cut short, data overwritten with its end marker kept, absurd sizes.
head -c 300 "$out/jpeg.jpg" >"$out/broken-jpeg-cut.jpg"
cp "$out/jpeg.jpg" "$out/broken-jpeg-zeroed.jpg"
size=$(stat -c %s "$out/jpeg.jpg")
head -c $((size - 40)) "$out/jpeg.jpg" >"$out/broken-jpeg-short-scan.jpg"
printf '\xff\xd9' >>"$out/broken-jpeg-short-scan.jpg"
dd if=/dev/zero of="$out/broken-jpeg-zeroed.jpg" bs=1 seek=$((size - 60)) count=30 \
  conv=notrunc status=none
head -c 100 "$out/png-rgb8.png" >"$out/broken-png-cut.png"
head -c 80 "$out/bmp24.bmp" >"$out/broken-bmp-cut.bmp"
head -c 20 "$out/gif.gif" >"$out/broken-gif-cut.gif"
cp "$out/bmp8.bmp" "$out/broken-bmp-width.bmp"
printf '\x00\x00\x00\x80' | dd of="$out/broken-bmp-width.bmp" bs=1 seek=18 conv=notrunc status=none
cp "$out/png-rgb8.png" "$out/broken-png-crc.png"
printf 'XXXX' | dd of="$out/broken-png-crc.png" bs=1 seek=50 conv=notrunc status=none
# A 1x1 grey picture whose tEXt chunk claims 1 GiB and holds nothing: 57
# bytes that must cost neither the gigabyte nor the time to clear it.
printf '\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x00\x00\x00\x00\x3a\x7e\x9b\x55' \
  >"$out/broken-png-huge-text-chunk.png"
printf '\x40\x00\x00\x00tEXt\x96\x42\xc5\x85\x00\x00\x00\x00IEND\xae\x42\x60\x82' \
  >>"$out/broken-png-huge-text-chunk.png"
ls "$out" | wc -l
