#!/usr/bin/env bash
# The README's recipe for batches larger than one process, run on this
# machine: 200 pictures, a few of them damaged, through GNU parallel in four
# compose processes, once with the names on the command line and once with
# them piped into --files-from. Checks that every good picture is written
# and decodes, that nothing is written for a damaged one and no temporary
# file is left, and that the statuses add up as the README says: each
# process exits 1 when some of its pictures failed, and parallel's own
# status is the number of processes that did not exit 0.
# Usage: e2e_compose_parallel.sh path/to/morvane
set -uo pipefail

here=$(dirname "$(realpath "$0")")
# shellcheck source=tests/e2e/scratch.sh
source "$here/scratch.sh"
start_scratch e2e_compose_parallel "${1:-}"
export MORVANE_LANG=zh_CN # the summary words below are the program's own
command -v parallel >/dev/null || { echo "e2e_compose_parallel: GNU parallel is missing (run scripts/deps)" >&2; exit 2; }

mkdir in
convert -size 64x48 gradient:orange-purple seed.jpg || fail "ImageMagick could not make seed.jpg"
for i in $(seq -w 1 200); do cp seed.jpg "in/p$i.jpg"; done
# Damaged in two ways: not a picture at all, and a JPEG cut off in its header.
damaged=(p007 p050 p051 p199)
printf 'not a picture' >in/p007.jpg
printf 'not a picture either' >in/p050.jpg
head -c 20 seed.jpg >in/p051.jpg
head -c 20 seed.jpg >in/p199.jpg
# In chunks of 50 the damaged files fall in the first, second and fourth.
expected_failed_processes=3

# check_run NAME: the outputs in NAME/, the job log NAME.log, the messages NAME.err.
check_run() {
  local name=$1 status=$2
  [ "$status" -eq "$expected_failed_processes" ] \
    || fail "$name: parallel exited $status, expected $expected_failed_processes: $(cat "$name.err")"
  local statuses
  # The log lists the processes as they end; by their number, they are in input order.
  statuses=$(awk 'NR > 1' "$name.log" | sort -n -k1,1 | awk '{ print $7 }' | tr '\n' ' ')
  [ "$statuses" = "1 1 0 1 " ] || fail "$name: the processes exited $statuses, expected 1 1 0 1"
  local written failed
  written=$(grep -o '已完成 [0-9]* 个' "$name.err" | awk '{ sum += $2 } END { print sum + 0 }')
  failed=$(grep -o '失败 [0-9]* 个' "$name.err" | awk '{ sum += $2 } END { print sum + 0 }')
  [ "$written" = 196 ] && [ "$failed" = 4 ] \
    || fail "$name: the summaries add up to $written written and $failed failed: $(cat "$name.err")"
  for picture in "${damaged[@]}"; do
    [ ! -e "$name/$picture.jpg" ] || fail "$name: an output was written for damaged $picture.jpg"
    grep -q "$picture.jpg" "$name.err" || fail "$name: no failure line names $picture.jpg"
  done
  # Exactly the good pictures' outputs: no temporary or partial file beside them.
  [ "$(ls -A "$name" | wc -l)" -eq 196 ] || fail "$name: $(ls -A "$name" | wc -l) files, expected 196"
  local undecodable
  undecodable=$(identify -format '%wx%h\n' "$name"/*.jpg 2>&1 | grep -cv '^64x48$')
  [ "$undecodable" -eq 0 ] || fail "$name: $undecodable outputs do not decode as 64x48 pictures"
}

compose_env=(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen)

printf '%s\n' in/*.jpg | parallel -j 4 -N 50 --joblog args.log \
  "${compose_env[@]}" "$binary" compose --text 欢迎 --out-dir args -j 1 {} 2>args.err
check_run args $?

printf '%s\n' in/*.jpg | parallel -j 4 --pipe -N 50 --joblog piped.log \
  "${compose_env[@]}" "$binary" compose --text 欢迎 --out-dir piped -j 1 --files-from - 2>piped.err
check_run piped $?

echo "e2e_compose_parallel: OK (200 pictures, 4 processes, arguments and --files-from -)"
