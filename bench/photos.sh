#!/usr/bin/env bash
# Makes the benchmarks' photographs once and keeps them: JPEGs with varied
# content (fractal colour clouds, flat shapes, a hard diagonal, sensor-like
# grain) so a codec works as hard as on a real photo, which a gradient or a
# copied file would not make it do. 12mp/ holds 4000x3000 photos, 1mp/
# 1152x864 ones, all at quality 92 like a phone camera's. 12mp/photo1.heic is
# the first of those photos stored as a phone stores HEIC.
# Usage: photos.sh FOLDER (made or completed; nothing is timed here)
set -euo pipefail

folder=${1:?usage: photos.sh FOLDER}
version=1 # raise when the pictures change, so old caches are remade
stamp=$folder/made-v$version

# libheif's own encoder (x265) at its default quality, without the
# thumbnail a phone adds: the window's first paint is then the full decode,
# the work libheif's own decoder is measured doing.
heic() {
  local heic=$folder/12mp/photo1.heic
  [ -f "$heic" ] && return 0
  echo "# making the benchmark HEIC photo in $folder (once)" >&2
  nice heif-enc -q 50 -o "$heic.part.heic" "$folder/12mp/photo1.jpg" >/dev/null
  mv "$heic.part.heic" "$heic"
}

if [ -f "$stamp" ]; then
  heic
  exit 0
fi

rm -rf "$folder"
mkdir -p "$folder/12mp" "$folder/1mp"

photo() { # width height seed path
  local w=$1 h=$2 seed=$3 path=$4
  # Shapes move with the seed so no two photos share a layout.
  local x=$(((seed * 379) % (w / 2))) y=$(((seed * 211) % (h / 2))) r=$((h / 6 + seed % 7 * h / 40))
  convert -seed "$seed" -size "${w}x${h}" plasma:fractal \
    -fill 'rgba(240,230,40,0.8)' -draw "rectangle $x,$y $((x + w / 4)),$((y + h / 5))" \
    -fill 'rgba(20,40,200,0.7)' -draw "circle $((w - x - r)),$((h - y - r)) $((w - x)),$((h - y - r))" \
    -stroke white -strokewidth $((w / 300 + 1)) -draw "line 0,$((h - 1 - y)) $((w - 1)),$((y / 3))" \
    -attenuate 0.3 +noise Gaussian -quality 92 "jpg:$path.part"
  mv "$path.part" "$path"
}
export -f photo

echo "# making benchmark photos in $folder (once)" >&2
{
  for i in $(seq 1 6); do echo "4000 3000 $i $folder/12mp/photo$i.jpg"; done
  for i in $(seq 1 36); do echo "1152 864 $((100 + i)) $folder/1mp/photo$i.jpg"; done
} | nice parallel --colsep ' ' -j "$(nproc)" photo {1} {2} {3} {4}
touch "$stamp"
heic
