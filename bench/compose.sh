#!/usr/bin/env bash
# Captions 500 avatars with one "morvane compose" call and with ImageMagick
# one file at a time, the way a script would do it without Morvane, and
# prints how many times faster compose is.
# Usage: compose.sh path/to/morvane
set -euo pipefail

binary=${1:?usage: compose.sh path/to/morvane}
binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")
count=500
text="   Velkin  "

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir in out magick

convert -size 200x200 gradient:orange-purple -quality 90 in/avatar000.jpg
for i in $(seq 1 $((count - 1))); do cp in/avatar000.jpg "in/avatar$(printf %03d "$i").jpg"; done

# The face Morvane draws "微软雅黑" with on Linux, so both draw the same glyphs.
font=$(fc-match -f '%{file}' 'WenQuanYi Micro Hei:lang=zh-cn')

now() { date +%s.%N; }

start=$(now)
env -u DISPLAY -u WAYLAND_DISPLAY "$binary" compose --text "$text" --out-dir out --format png \
  in/*.jpg 2>/dev/null
ours=$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')

start=$(now)
for file in in/*.jpg; do
  name=$(basename "$file" .jpg)
  convert "$file" -font "$font" -pointsize 20 -fill white -undercolor blue \
    -gravity northwest -annotate +0+0 "$text" "magick/$name.png"
done
theirs=$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')

written=$(find out -name '*.png' | wc -l)
[ "$written" -eq "$count" ] || { echo "compose wrote $written of $count files" >&2; exit 1; }
echo "# compose ${ours}s, ImageMagick ${theirs}s for $count files" >&2
awk -v a="$theirs" -v b="$ours" 'BEGIN { printf "compose_500_vs_imagemagick %.1f\n", a / b }'
