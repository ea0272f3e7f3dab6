#!/usr/bin/env bash
# The real binary's command line: answers that need no display work without
# one, usage errors exit 2 with a message on standard error, and a picture
# named on the command line is what the canvas shows.
# Usage: e2e_commandline.sh path/to/morvane
set -euo pipefail
binary=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
# shellcheck source=tests/e2e/xsession.sh
source "$here/xsession.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }
start_x_session
out="$work/out" err="$work/err"

# No display at all: QApplication must not be reached.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$binary" --version >"$out" 2>"$err" || status=$?
[ "$status" -eq 0 ] || fail "--version exited $status: $(cat "$err")"
[ "$(cat "$out")" = "Morvane 1.00" ] || fail "--version printed '$(cat "$out")'"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$binary" --help >"$out" 2>"$err" || status=$?
[ "$status" -eq 0 ] || fail "--help exited $status"
grep -q -- '--version' "$out" || fail "--help printed no option list"
[ ! -s "$err" ] || fail "--help wrote to standard error: $(cat "$err")"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$binary" --bogus >"$out" 2>"$err" || status=$?
[ "$status" -eq 2 ] || fail "--bogus exited $status, expected 2"
grep -q -- '--bogus' "$err" || fail "--bogus gave no message naming it: '$(cat "$err")'"
[ ! -s "$out" ] || fail "--bogus wrote to standard output"

picture="$work/given picture.png"
convert -size 120x90 xc:'rgb(200,30,30)' -fill 'rgb(20,40,220)' \
    -draw 'rectangle 60,45 119,89' "$picture"
"$binary" "$picture" >"$work/morvane.log" 2>&1 &
app=$!
# Titled "Morvane" until the picture is opened, then after it.
window=$(wait_for_window 'Morvane$')
read -r wx wy < <(window_origin "$window")

# The canvas stands at (48, 48); the picture is opened once the window shows.
for _ in $(seq 50); do
    shot "$work/given.png"
    [ "$(pixel_at "$work/given.png" $((wx + 48 + 100)) $((wy + 48 + 70)))" = "20,40,220" ] && break
    sleep 0.1
done
expect_colour "$work/given.png" $((wx + 48 + 100)) $((wy + 48 + 70)) "20,40,220" "picture's blue corner"
expect_colour "$work/given.png" $((wx + 48 + 30)) $((wy + 48 + 70)) "200,30,30" "picture's red side"
title=$(xdotool getwindowname "$window")
[ "$title" = "given picture.png — Morvane" ] || fail "the title is '$title'"
kill -0 "$app" || fail "the program ended"
kill "$app"
echo "e2e_commandline: ok"
