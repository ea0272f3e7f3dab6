#!/usr/bin/env bash
# Regenerates every stored picture in this folder: the banner and the hint
# line (each also in English), the numbered badges, the sample portrait and
# the smiley icons. The banner, the hint and the badges are also drawn for
# screens scaled by 1.5 and 2 (NAME@1.5x.EXT, NAME@2x.EXT), each from its
# lettering at that size rather than enlarged, so they are as sharp as the
# widgets' text there; the plain files are the ones a screen at 1x shows.
# The outputs are committed, so the build never runs this; run it by hand
# after changing a picture here and commit what it writes.
#
# Needs ImageMagick 6 (convert), fontconfig (fc-match), the WenQuanYi Micro
# Hei and Noto Sans CJK fonts, and python3-skimage for the portrait source.
# Running it twice gives byte-identical files: metadata and PNG timestamps
# are stripped and GIF/JPEG carry no dates.
set -euo pipefail

out=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for tool in convert identify fc-match; do
  command -v "$tool" >/dev/null || { echo "make-assets: $tool not found" >&2; exit 1; }
done

# Face index 0 of wqy-microhei.ttc is the proportional Micro Hei, which is
# what ImageMagick loads from a collection file.
cjk_font=$(fc-match -f '%{file}' 'WenQuanYi Micro Hei:lang=zh-cn')
# Latin logo and badge digits: a heavy face. Index 0 of the Noto CJK Bold
# collection is the JP cut, whose Latin glyphs are the same as the SC cut.
bold_font=$(fc-match -f '%{file}' 'Noto Sans CJK SC:bold')
for f in "$cjk_font" "$bold_font"; do
  [ -r "$f" ] || { echo "make-assets: font file '$f' not readable" >&2; exit 1; }
done
case "$cjk_font" in
  *wqy-microhei*|*NotoSansCJK*|*NotoSerifCJK*) ;;
  *) echo "make-assets: no CJK font installed (fc-match gave $cjk_font)" >&2; exit 1 ;;
esac

# The public-domain NASA astronaut portrait that scikit-image ships.
astronaut=""
for candidate in /usr/lib/python3*/dist-packages/skimage/data/astronaut.png; do
  if [ -r "$candidate" ]; then astronaut=$candidate; break; fi
done
if [ -z "$astronaut" ] && command -v python3 >/dev/null; then
  skdir=$(python3 -c 'import skimage, os; print(os.path.dirname(skimage.__file__))' 2>/dev/null || true)
  [ -n "$skdir" ] && [ -r "$skdir/data/astronaut.png" ] && astronaut="$skdir/data/astronaut.png"
fi
[ -n "$astronaut" ] || { echo "make-assets: astronaut.png not found (install python3-skimage)" >&2; exit 1; }

brand_blue='rgb(2,134,209)'
logo_red='rgb(214,30,38)'
hint_cyan='rgb(0,153,204)'

png_out=(-strip +set date:create +set date:modify -define "png:exclude-chunks=date,time")

# The screen scales the pictures are drawn for, and the name each gets.
scales=(1 1.5 2)
scaled_name() { # file, scale
  [ "$2" = 1 ] && { echo "$1"; return; }
  echo "${1%.*}@${2}x.${1##*.}"
}
# A length at the scale, to the nearest whole pixel; "%g" keeps 1x's
# numbers as they were written before there were scales.
at() { # length, scale
  awk -v v="$1" -v s="$2" 'BEGIN { printf "%g", int(v * s + 0.5) }'
}
# A font size at the scale, fractions kept.
pt_at() { # points, scale
  awk -v v="$1" -v s="$2" 'BEGIN { printf "%g", v * s }'
}

# ---------------------------------------------------------------- banner.gif
# The strip is drawn on its own 349x27 canvas and laid at (59,5), so nothing
# can spill outside x 59..407, y 5..31. The bar (x 193..407) is centred on
# x=300 and its two phrases sit either side of that column, which stays the
# pure bar colour for anything that samples it.
# The English banner sets its two phrases either side of the same column.
make_banner() { # left phrase, its x, right phrase, its x, output, scale
  local s=$6
  convert -size "$(at 349 "$s")x$(at 27 "$s")" xc:white \
    -fill "$brand_blue" -draw "rectangle $(at 134 "$s"),0 $(at 348 "$s"),$(at 26 "$s")" \
    -font "$bold_font" -pointsize "$(pt_at 21 "$s")" -fill "$logo_red" \
    -gravity West -annotate "+$(at 2 "$s")+0" 'Morvane' \
    -font "$cjk_font" -pointsize "$(pt_at 15 "$s")" -fill white \
    -gravity NorthWest -annotate "+$(at "$2" "$s")+$(at 4 "$s")" "$1" \
    -annotate "+$(at "$4" "$s")+$(at 4 "$s")" "$3" \
    "$tmp/strip.png"
  convert -size "$(at 500 "$s")x$(at 300 "$s")" xc:white "$tmp/strip.png" \
    -geometry "+$(at 59 "$s")+$(at 5 "$s")" -composite \
    +dither -colors 256 -strip "$(scaled_name "$5" "$s")"
}
for s in "${scales[@]}"; do
  make_banner '头像加字' 166 '简单好用' 256 "$out/banner.gif" "$s"
  make_banner 'Avatar text' 160 'Easy to use' 252 "$out/banner-en.gif" "$s"
done

# ------------------------------------------------------------------ hint.gif
# Largest point size (in half points) at which the whole sentence fits in
# 196 px, keeping two pixels of margin either side inside the 200 px picture.
make_hint() { # sentence, output
  local size=140 pt width
  while :; do
    pt="${size:0:-1}.${size: -1}"
    width=$(convert -font "$cjk_font" -pointsize "$pt" label:"$1" -format '%w' info:)
    [ "$width" -le 196 ] && break
    size=$((size - 5))
    [ "$size" -ge 80 ] || { echo "make-assets: hint does not fit in 200 px" >&2; exit 1; }
  done
  echo "make-assets: $(basename "$2") at $pt points ($width px)"
  local s
  for s in "${scales[@]}"; do
    convert -size "$(at 200 "$s")x$(at 30 "$s")" xc:white -font "$cjk_font" \
      -pointsize "$(pt_at "$pt" "$s")" -fill "$hint_cyan" \
      -gravity Center -annotate +0+0 "$1" \
      +dither -colors 16 -strip "$(scaled_name "$2" "$s")"
  done
}
make_hint '点击头像，即可将文字放在所点击的位置上' "$out/hint.gif"
make_hint 'Click the avatar where the text goes' "$out/hint-en.gif"

# ------------------------------------------------------------ badge-NN.jpg
# Drawn 8x larger and scaled down, so the rounded corners are smooth.
# 4:4:4 sampling keeps the white digits from bleeding blue into the edges.
for n in 01 02 03 04; do
  for s in "${scales[@]}"; do
    side=$(at 30 "$s")
    convert -size 240x240 xc:white \
      -fill "$brand_blue" -draw 'roundrectangle 0,0 239,239 44,44' \
      -font "$bold_font" -pointsize 120 -fill white \
      -gravity Center -annotate +0+0 "$n" \
      -resize "${side}x${side}" -strip -sampling-factor 1x1 -quality 92 \
      "$(scaled_name "$out/badge-$n.jpg" "$s")"
  done
done

# -------------------------------------------------------------- portrait.jpg
# Head and shoulders: the face sits around x 160..290, y 20..190 of the
# 512x512 source.
convert "$astronaut" -crop 300x300+72+0 +repage -resize 200x200 \
  -strip -sampling-factor 2x2 -quality 88 "$out/portrait.jpg"

# ------------------------------------------------------------- smiley icons
# Drawn on a 256 canvas laid out on a 16x16 grid of 16-unit cells, so that
# the one-cell outline lands on whole pixels at 16 and 32 px; a box filter
# averages whole cells instead of ringing at the edges. At 16 px smooth eyes
# and mouth blur into grey smudges, so that size gets its features set
# pixel by pixel on top of the scaled face.
face=(-size 256x256 xc:none
      -fill 'rgb(255,214,0)' -stroke black -strokewidth 16
      -draw 'circle 128,128 128,8')
convert "${face[@]}" \
  -stroke none -fill black \
  -draw 'ellipse 96,88 16,24 0,360' \
  -draw 'ellipse 160,88 16,24 0,360' \
  -fill none -stroke black -strokewidth 16 \
  -draw 'stroke-linecap round path "M 72,148 A 56,44 0 0,0 184,148"' \
  "$tmp/s256.png"
for s in 32 48; do
  convert "$tmp/s256.png" -filter Box -resize "${s}x${s}" "$tmp/s$s.png"
done
convert "${face[@]}" -filter Box -resize 16x16 \
  +antialias -stroke none -fill black \
  -draw 'rectangle 5,4 6,6' -draw 'rectangle 9,4 10,6' \
  -draw 'point 4,9' -draw 'point 11,9' \
  -draw 'point 5,10' -draw 'point 10,10' \
  -draw 'rectangle 6,11 9,11' \
  "$tmp/s16.png"
for s in 16 32 48 256; do
  convert "$tmp/s$s.png" "${png_out[@]}" "PNG32:$out/icon-$s.png"
done

# The .ico holds 16-colour images: their transparency is the 1-bit AND
# mask, so alpha is made all-or-nothing before the palette is chosen.
# Both are quantised inside the one convert call: ImageMagick writes 4 bits
# per pixel only for an image it still holds as a palette image.
ico_prep=(-channel A -threshold 50% +channel +dither -colors 16)
convert \( "$tmp/s32.png" "${ico_prep[@]}" \) \( "$tmp/s16.png" "${ico_prep[@]}" \) \
  -strip "$out/morvane.ico"

identify "$out"/banner.gif "$out"/hint.gif "$out"/badge-0?.jpg "$out"/portrait.jpg \
  "$out"/icon-*.png "$out"/morvane.ico
