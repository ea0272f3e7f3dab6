#!/usr/bin/env bash
# Hostile inputs and failing outputs for "morvane compose", each as a user
# would meet it: the status, the words on standard error and, where a file
# was there before, that it is byte for byte as it was. Every run has a
# time limit: a hang fails its row instead of stalling the suite.
# The full-disk rows need a private mount namespace for a 1 MiB tmpfs; where
# the system gives none they are skipped, and said so.
# Usage: e2e_compose_faults.sh path/to/morvane
set -uo pipefail

here=$(dirname "$(realpath "$0")")
# The whole script runs in a mount namespace of its own when it may, so the
# small file systems it mounts are seen by nothing else and vanish with it.
if [ -z "${MORVANE_PRIVATE_MOUNTS:-}" ] && unshare -m true 2>/dev/null; then
  exec unshare -m env MORVANE_PRIVATE_MOUNTS=1 bash "$0" "$@"
fi
# shellcheck source=tests/e2e/scratch.sh
source "$here/scratch.sh"
start_scratch e2e_compose_faults "${1:-}"
export MORVANE_LANG=zh_CN # the words below are the program's own

rows=0
skipped=()

# run SECONDS ARGS...: compose with a time limit; sets $status and err.txt.
run() {
  local seconds=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
    timeout -k 5 "$seconds" "$binary" compose "$@" 2>err.txt
  status=$?
  [ "$status" -ne 124 ] && [ "$status" -ne 137 ] || fail "${row}: still running after ${seconds} s"
}

# expect STATUS WORDS...: the row's status and every piece of its message.
expect() {
  local wanted=$1
  shift
  [ "$status" -eq "$wanted" ] || fail "${row}: status $status, expected $wanted: $(cat err.txt)"
  for words in "$@"; do
    grep -qF -- "$words" err.txt || fail "${row}: no \"$words\" in: $(cat err.txt)"
  done
  rows=$((rows + 1))
}

convert -size 64x48 gradient:orange-purple good.jpg || fail "ImageMagick could not make good.jpg"
convert -size 40x30 xc:red pixmap.xpm && mv pixmap.xpm pixmap.jpg || fail "no XPM made"
mkfifo pipe.jpg || fail "mkfifo failed"

# --- Inputs that are no ordinary file: refused in the window's words, at once.
row="named pipe"
run 20 --text a -o out.png pipe.jpg
expect 1 "pipe.jpg" "不是普通文件"
row="named pipe with --crop"
run 20 --text a --crop 10x10+0+0 -o out.png pipe.jpg
expect 1 "不是普通文件"
row="endless device"
run 20 --text a -o out.png /dev/zero
expect 1 "不是普通文件"
row="endless device with --crop"
run 20 --text a --crop 10x10+0+0 -o out.png /dev/zero
expect 1 "不是普通文件"
[ ! -e out.png ] || fail "an output was written for a pipe or a device"

# --- A picture no crop check may read: only that file fails, the rest is written.
row="XPM named .jpg with --crop"
run 30 --text a --crop 10x10+0+0 --out-dir cropped good.jpg pixmap.jpg
expect 1 "pixmap.jpg" "XPM"
[ -s cropped/good.jpg ] || fail "${row}: the good picture was not written"

# --- Chunks that claim a gigabyte: refused as damaged, not spent.
ihdr='\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x00\x00\x00\x00\x3a\x7e\x9b\x55'
for type in tEXt zTXt iTXt pCAL sCAL sPLT; do
  { printf "$ihdr"; printf '\x40\x00\x00\x00%s\x00\x00\x00\x00' "$type"
    printf '\x00\x00\x00\x00IEND\xae\x42\x60\x82'; } >"huge_${type}_chunk.png"
  row="1x1 PNG whose $type chunk claims 1 GiB"
  run 10 --text a -o "huge_${type}.out.png" "huge_${type}_chunk.png"
  expect 1 "已损坏"
done

# --- Sizes no font can take.
for size in 0.5 10001 1e38 0.05%; do
  row="--size $size"
  run 20 --text a --size "$size" -o sized.png good.jpg
  expect 2 "--size 的字号无效"
done

# --- Standard output that cannot take the picture.
row="-o - into a full device"
run 30 --text a -o - good.jpg >/dev/full
expect 1 "标准输出" "磁盘空间不足"
row="-o - with standard output closed"
run 30 --text a -o - good.jpg >&-
expect 1 "无法写到标准输出" "标准输出已关闭"

# --- Limits on memory: words, never an abort.
if command -v prlimit >/dev/null; then
  row="700 MB on standard input under a 1 GiB address space"
  head -c 700M /dev/zero | env QT_QPA_PLATFORM=offscreen timeout -k 5 120 \
    prlimit --as=1073741824 "$binary" compose --text a -o big.png - 2>err.txt
  status=$?
  [ "$status" -eq 1 ] || fail "${row}: status $status: $(cat err.txt)"
  grep -qE "超过了|内存不足" err.txt || fail "${row}: no reason given: $(cat err.txt)"
  rows=$((rows + 1))

  mkdir many
  for i in $(seq 1 300); do cp good.jpg "many/$i.jpg"; done
  row="-j 1024 over 300 files under a 1 GiB address space"
  env QT_QPA_PLATFORM=offscreen timeout -k 5 300 prlimit --as=1073741824 \
    "$binary" compose --text a -j 1024 --out-dir many-out many 2>err.txt
  status=$?
  expect 0 "已完成 300 个，失败 0 个"
else
  skipped+=("memory limits (no prlimit)")
fi

# --- A disk that fills up while the picture is written.
# fill_leaving BYTES: fills the small disk until only that much is free.
fill_leaving() {
  local free
  free=$(df --output=avail -B1 disk | tail -1)
  [ "$free" -ge "$1" ] || fail "the small disk has only $free bytes"
  head -c $((free - $1)) /dev/zero >>disk/filler || true
}
# room_for FILE: the whole pages of FILE, so its last bytes find no room.
room_for() { echo $(($(stat -c %s "$1") / 4096 * 4096)); }

if [ -n "${MORVANE_PRIVATE_MOUNTS:-}" ] && mkdir disk && mount -t tmpfs -o size=1m morvane-e2e disk; then
  convert -size 300x200 plasma:fractal -quality 95 photo.jpg || fail "no photo made"
  run 60 --text "头像" -o reference.png photo.jpg
  expect 0

  row="-o over an existing picture, the disk full at its last bytes"
  convert -size 16x16 xc:teal disk/avatar.png
  before=$(sha256sum <disk/avatar.png)
  fill_leaving "$(room_for reference.png)"
  run 60 --text "头像" -o disk/avatar.png photo.jpg
  expect 1 "disk/avatar.png" "磁盘空间不足"
  [ "$before" = "$(sha256sum <disk/avatar.png)" ] || fail "${row}: the old picture changed"
  [ "$(ls disk)" = "$(printf 'avatar.png\nfiller')" ] || fail "${row}: left behind: $(ls disk)"

  row="--in-place, the disk full at its last bytes"
  rm -f disk/filler disk/avatar.png
  cp photo.jpg disk/photo.jpg
  run 60 --text "头像" -o reference.jpg photo.jpg
  before=$(sha256sum <disk/photo.jpg)
  fill_leaving "$(room_for reference.jpg)"
  run 60 --text "头像" --in-place disk/photo.jpg
  expect 1 "disk/photo.jpg" "磁盘空间不足"
  [ "$before" = "$(sha256sum <disk/photo.jpg)" ] || fail "${row}: the input changed"

  row="--out-dir onto a full disk"
  rm -f disk/filler disk/photo.jpg
  mkdir disk/out
  fill_leaving 0
  run 60 --text "头像" --out-dir disk/out photo.jpg good.jpg
  expect 1 "disk/out/photo.jpg" "disk/out/good.jpg" "磁盘空间不足" "已完成 0 个，失败 2 个"
  [ -z "$(ls disk/out)" ] || fail "${row}: files left in the folder: $(ls -l disk/out)"

  row="-o - into a file on a full disk"
  run 60 --text "头像" -o - photo.jpg >disk/piped.png
  expect 1 "标准输出" "磁盘空间不足"
  umount disk
else
  skipped+=("full disk (no private mount namespace for a small tmpfs)")
fi

for what in "${skipped[@]}"; do echo "e2e_compose_faults: skipped: $what"; done
echo "e2e_compose_faults: OK ($rows rows: pipes and devices, a foreign picture under --crop," \
  "huge PNG chunks, font sizes, standard output, memory limits, full disk)"
