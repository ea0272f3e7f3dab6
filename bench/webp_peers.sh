#!/usr/bin/env bash
# Writes the 1-megapixel benchmark photos as WebP with "morvane compose" and
# with libwebp's own cwebp, and prints how many times longer compose takes.
# Both decode every JPEG and encode it as lossy WebP at quality 90 with
# method 4 (compose's defaults for WebP, given to cwebp, whose own defaults
# differ) and no metadata; compose also draws its caption, which cwebp does
# not. Each runs in its best batch mode over the same files:
#   compose as one process with a worker per core;
#   cwebp as one process per photo (it takes one file), single-threaded as
#     the processes fill the cores, launched by xargs -P over the cores.
# Each round runs both, the first one alternating from round to round; the
# figure is the ratio of the medians over the rounds, printed with their
# spread (lowest and highest round) on stderr.
# Usage: webp_peers.sh path/to/morvane PHOTO_FOLDER (made by photos.sh)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_timing.sh"

binary=${1:?usage: webp_peers.sh path/to/morvane PHOTO_FOLDER}
photos=${2:?usage: webp_peers.sh path/to/morvane PHOTO_FOLDER}
binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")
photos=$(cd "$photos" && pwd)/1mp
quality=90
method=4
rounds=5
cores=$(nproc)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

ours() {
  rm -rf out && mkdir out
  env -u DISPLAY -u WAYLAND_DISPLAY "$binary" compose --text "   Velkin  " \
    --quality "$quality" --out-dir out --format webp "$photos"/*.jpg
}

cwebp_batch() {
  rm -rf out && mkdir out
  printf '%s\0' "$photos"/*.jpg | xargs -0 -P "$cores" -I{} sh -c \
    'cwebp -quiet -q "$2" -m "$3" -metadata none "$1" -o "out/$(basename "$1" .jpg).webp"' \
    sh {} "$quality" "$method"
}

# Every photo written, as a lossy WebP of the photo's size; the bytes
# written are kept to show both encoded alike.
declare -A written
check() { # tool
  local want got file
  want=$(find "$photos" -name '*.jpg' | wc -l)
  got=$(find out -name '*.webp' -size +0 | wc -l)
  [ "$got" -eq "$want" ] || { echo "$1 wrote $got of $want files" >&2; exit 1; }
  for file in out/*.webp; do
    webpinfo "$file" | grep -q 'Format: Lossy' || { echo "$1 wrote $file not lossy" >&2; exit 1; }
  done
  [ "$(identify -format '%wx%h\n' out/*.webp | sort -u)" = "1152x864" ] ||
    { echo "$1 wrote pictures of another size" >&2; exit 1; }
  written[$1]=$(du -cb out/*.webp | tail -1 | cut -f1)
}


declare -A times
for round in $(seq "$rounds"); do
  tools=(ours cwebp_batch)
  [ $((round % 2)) -eq 0 ] && tools=(cwebp_batch ours)
  for tool in "${tools[@]}"; do
    times[$tool]+="$(seconds "$tool") "
    check "$tool"
  done
done

values() { echo "${times[$1]}" | tr ' ' '\n' | grep .; }
mine=$(values ours | median)
theirs=$(values cwebp_batch | median)
echo "# compose_1mp_webp_vs_cwebp: compose ${mine}s ($(values ours | lowest)-$(values ours | highest))," \
  "cwebp ${theirs}s ($(values cwebp_batch | lowest)-$(values cwebp_batch | highest))," \
  "medians of $rounds rounds; ${written[ours]} and ${written[cwebp_batch]} bytes written" >&2
awk -v a="$mine" -v b="$theirs" 'BEGIN { printf "compose_1mp_webp_vs_cwebp %.3f\n", a / b }'
