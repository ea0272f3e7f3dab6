#!/usr/bin/env bash
# End to end on the real binary under its own X server: the window opens with
# the captioned portrait, and a click on the portrait moves the caption there.
# Usage: e2e_window.sh path/to/morvane
set -euo pipefail
binary=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
# shellcheck source=tests/e2e/xsession.sh
source "$here/xsession.sh"

start_x_session
"$binary" >"$work/morvane.log" 2>&1 &
app=$!
window=$(wait_for_window '^Morvane$')
read -r wx wy < <(window_origin "$window")

# The canvas stands at (48, 48); the caption's blue box starts at its corner.
shot "$work/start.png"
expect_colour "$work/start.png" $((wx + 49)) $((wy + 49)) "0,0,255" "caption box at start"
expect_not_colour "$work/start.png" $((wx + 168)) $((wy + 208)) "0,0,255" "portrait below the caption"

xdotool mousemove $((wx + 48 + 100)) $((wy + 48 + 120)) click 1
sleep 0.5
shot "$work/moved.png"
expect_colour "$work/moved.png" $((wx + 48 + 101)) $((wy + 48 + 121)) "0,0,255" "caption box at the click"
expect_not_colour "$work/moved.png" $((wx + 49)) $((wy + 49)) "0,0,255" "old caption gone"

kill "$app"
echo "e2e_window: ok"
