#!/usr/bin/env bash
# Captions the benchmark photos with "morvane compose" and with the strongest
# other tools in their best batch modes, and prints how many times longer
# each peer takes than compose. Every tool does the same work on every photo:
# decode it, put the same caption at the top-left corner and encode it again
# as a JPEG at quality 95 with 4:2:0 chroma and the standard Huffman tables
# (no optimising pass, which compose's encoder does not make either):
#   compose runs its full path (--reencode), one process with a worker per
#     core, its own best mode;
#   vips inserts a caption tile rendered once before any timing, one process
#     per photo, launched by xargs -P over the cores; subsample-mode=on,
#     since vips keeps 4:4:4 chroma at Q=95 unless told;
#   ImageMagick's mogrify annotates, the set split evenly over one process
#     per core, launched by xargs -P; jpeg:optimize-coding=false, since it
#     optimises by default.
# Beside them runs the floor: bench/turbojpeg_batch, libjpeg-turbo's own
# decode and encode of each photo with one thread a core, no caption drawn
# and nothing synced to disk; peer over floor is the most any tool doing
# this work could reach against that peer.
# Each round runs every tool once, in an order that moves on by one tool
# from round to round; the figure is the ratio of the medians over the
# rounds, printed with their spread (lowest and highest round) on stderr.
# Usage: compose_peers.sh path/to/morvane PHOTO_FOLDER (made by photos.sh)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_timing.sh"

binary=${1:?usage: compose_peers.sh path/to/morvane PHOTO_FOLDER}
photos=${2:?usage: compose_peers.sh path/to/morvane PHOTO_FOLDER}
binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")
floor_tool=$(dirname "$binary")/bench/turbojpeg_batch
[ -x "$floor_tool" ] || { echo "compose_peers.sh: build the benches first ($floor_tool)" >&2; exit 2; }
photos=$(cd "$photos" && pwd)
text="   Velkin  "
rounds=5
cores=$(nproc)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The face Morvane draws "微软雅黑" with on Linux, so all draw the same glyphs.
font=$(fc-match -f '%{file}' 'WenQuanYi Micro Hei:lang=zh-cn')

# vips's caption tile: white text on blue, as compose's default caption.
vips text mask.v "$text" --font "WenQuanYi Micro Hei 15" --dpi 96
vips linear mask.v blue.v 0 255 --uchar # R = G = mask, B = 255
vips bandjoin "mask.v mask.v blue.v" rgb.v
vips copy rgb.v tile.v --interpretation srgb

ours() { # set
  rm -rf out && mkdir out
  env -u DISPLAY -u WAYLAND_DISPLAY "$binary" compose --text "$text" --reencode \
    --out-dir out --format jpg "$photos/$1"/*.jpg
}

floor() { # set
  rm -rf out && mkdir out
  "$floor_tool" out "$photos/$1"/*.jpg
}

# One vips process per photo; one thread each, as the processes fill the cores.
vips_batch() { # set
  rm -rf out && mkdir out
  printf '%s\0' "$photos/$1"/*.jpg | VIPS_CONCURRENCY=1 xargs -0 -P "$cores" -I{} sh -c \
    'vips insert "$1" tile.v "out/$(basename "$1" .jpg).jpg[Q=95,subsample-mode=on,optimize-coding=false]" 0 0' \
    sh {}
}

mogrify_batch() { # set
  rm -rf out && mkdir out
  local count per
  count=$(find "$photos/$1" -name '*.jpg' | wc -l)
  per=$(((count + cores - 1) / cores))
  printf '%s\0' "$photos/$1"/*.jpg | xargs -0 -P "$cores" -n "$per" \
    mogrify -path out -font "$font" -pointsize 20 -fill white -undercolor blue \
    -gravity northwest -annotate +0+0 "$text" -quality 95 -sampling-factor 2x2 \
    -define jpeg:optimize-coding=false
}

# Every photo written, as a 4:2:0 JPEG.
check() { # set tool
  local want written sampling
  want=$(find "$photos/$1" -name '*.jpg' | wc -l)
  written=$(find out -name '*.jpg' -size +0 | wc -l)
  [ "$written" -eq "$want" ] || { echo "$2 wrote $written of $want files" >&2; exit 1; }
  sampling=$(identify -format '%[jpeg:sampling-factor]\n' out/*.jpg | sort -u)
  [ "$sampling" = "2x2,1x1,1x1" ] || { echo "$2 wrote $sampling chroma" >&2; exit 1; }
}


# times[set.tool] holds one wall time per round.
declare -A times
for round in $(seq "$rounds"); do
  for set in 12mp 1mp; do
    tools=(ours vips_batch floor)
    [ "$set" = 1mp ] && tools+=(mogrify_batch)
    shift_by=$(((round - 1) % ${#tools[@]}))
    tools=("${tools[@]:shift_by}" "${tools[@]:0:shift_by}")
    for tool in "${tools[@]}"; do
      times[$set.$tool]+="$(seconds "$tool" "$set") "
      check "$set" "$tool"
    done
  done
done

figure() { # name set tool [against, compose when not given]
  local theirs mine values against=${4:-ours}
  values() { echo "${times[$1]}" | tr ' ' '\n' | grep .; }
  theirs=$(values "$2.$3" | median)
  mine=$(values "$2.$against" | median)
  echo "# $1: ${3%_batch} ${theirs}s ($(values "$2.$3" | lowest)-$(values "$2.$3" | highest))," \
    "${against/ours/compose} ${mine}s ($(values "$2.$against" | lowest)-$(values "$2.$against" | highest))," \
    "medians of $rounds rounds" >&2
  awk -v name="$1" -v a="$theirs" -v b="$mine" 'BEGIN { printf "%s %.3f\n", name, a / b }'
}
figure compose_12mp_vs_vips 12mp vips_batch
figure compose_1mp_vs_vips 1mp vips_batch
figure compose_1mp_vs_mogrify 1mp mogrify_batch
figure floor_12mp_vs_vips 12mp vips_batch floor
figure floor_1mp_vs_mogrify 1mp mogrify_batch floor
