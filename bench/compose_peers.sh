#!/usr/bin/env bash
# Captions the benchmark photos with one "morvane compose" call and with the
# strongest other tools in their best batch modes, in alternating rounds,
# and prints how many times longer each peer takes than compose:
#   vips renders the caption tile once and inserts it into every photo, one
#   process per photo, run by GNU parallel over the cores;
#   ImageMagick's mogrify annotates the whole set in one process.
# Every tool writes JPEG at quality 95. The median round of each counts.
# Usage: compose_peers.sh path/to/morvane PHOTO_FOLDER (made by photos.sh)
set -euo pipefail

binary=${1:?usage: compose_peers.sh path/to/morvane PHOTO_FOLDER}
photos=${2:?usage: compose_peers.sh path/to/morvane PHOTO_FOLDER}
binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")
photos=$(cd "$photos" && pwd)
text="   Velkin  "
rounds=3
cores=$(nproc)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The face Morvane draws "微软雅黑" with on Linux, so all draw the same glyphs.
font=$(fc-match -f '%{file}' 'WenQuanYi Micro Hei:lang=zh-cn')

now() { date +%s.%N; }
seconds() { # command...; prints its wall time
  local start
  start=$(now)
  "$@" >/dev/null 2>&1
  awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }'
}

ours() { # set
  rm -rf out && mkdir out
  env -u DISPLAY -u WAYLAND_DISPLAY "$binary" compose --text "$text" --out-dir out \
    --format jpg "$photos/$1"/*.jpg
}

vips_batch() { # set
  rm -rf out && mkdir out
  vips text mask.v "$text" --font "WenQuanYi Micro Hei 15" --dpi 96
  vips linear mask.v blue.v 0 255 --uchar # white text on blue: R = G = mask, B = 255
  vips bandjoin "mask.v mask.v blue.v" rgb.v
  vips copy rgb.v tile.v --interpretation srgb
  # One thread per process: the processes already fill the cores.
  VIPS_CONCURRENCY=1 parallel -j "$cores" vips insert {} tile.v 'out/{/.}.jpg[Q=95]' 0 0 \
    ::: "$photos/$1"/*.jpg
}

mogrify_batch() { # set
  rm -rf out && mkdir out
  mogrify -path out -font "$font" -pointsize 20 -fill white -undercolor blue \
    -gravity northwest -annotate +0+0 "$text" -quality 95 "$photos/$1"/*.jpg
}

check() { # set tool
  local want written
  want=$(find "$photos/$1" -name '*.jpg' | wc -l)
  written=$(find out -name '*.jpg' -size +0 | wc -l)
  [ "$written" -eq "$want" ] || { echo "$2 wrote $written of $want files" >&2; exit 1; }
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# times[set.tool] holds one wall time per round, interleaved by round.
declare -A times
for _ in $(seq "$rounds"); do
  for set in 12mp 1mp; do
    tools=(ours vips_batch)
    [ "$set" = 1mp ] && tools+=(mogrify_batch)
    for tool in "${tools[@]}"; do
      times[$set.$tool]+="$(seconds "$tool" "$set") "
      check "$set" "$tool"
    done
  done
done

figure() { # name set tool
  local theirs mine
  theirs=$(echo "${times[$2.$3]}" | tr ' ' '\n' | grep . | median)
  mine=$(echo "${times[$2.ours]}" | tr ' ' '\n' | grep . | median)
  echo "# $1: ${3%_batch} ${theirs}s, compose ${mine}s" >&2
  awk -v name="$1" -v a="$theirs" -v b="$mine" 'BEGIN { printf "%s %.3f\n", name, a / b }'
}
figure compose_12mp_vs_vips 12mp vips_batch
figure compose_1mp_vs_vips 1mp vips_batch
figure compose_1mp_vs_mogrify 1mp mogrify_batch
