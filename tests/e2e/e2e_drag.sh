#!/usr/bin/env bash
# End to end on the real binary under its own X server: pressing on the
# portrait and dragging moves the caption live, and it stays where the button
# is let go; the arrow keys then nudge it. Ctrl+Z takes the nudge and the drag
# back and Ctrl+Y makes the drag again; after 黑白, Ctrl+Z brings the colours
# back.
# Usage: e2e_drag.sh path/to/morvane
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
canvas_x=$((wx + 48))
canvas_y=$((wy + 48))

xdotool mousemove $((canvas_x + 20)) $((canvas_y + 150)) mousedown 1
xdotool mousemove $((canvas_x + 60)) $((canvas_y + 120))
sleep 0.5
shot "$work/dragging.png"
# Live: the blue box's corner is under the pointer while the button is down.
expect_colour "$work/dragging.png" $((canvas_x + 61)) $((canvas_y + 121)) "0,0,255" "caption under the pointer mid-drag"
expect_not_colour "$work/dragging.png" $((canvas_x + 1)) $((canvas_y + 1)) "0,0,255" "start-up caption gone"

xdotool mousemove $((canvas_x + 100)) $((canvas_y + 160))
xdotool mouseup 1
sleep 0.5
shot "$work/dropped.png"
expect_colour "$work/dropped.png" $((canvas_x + 101)) $((canvas_y + 161)) "0,0,255" "caption where the button was let go"
expect_not_colour "$work/dropped.png" $((canvas_x + 61)) $((canvas_y + 121)) "0,0,255" "no caption left at the mid-drag point"

# The canvas has the focus after the press: Shift+Left nudges ten pixels.
xdotool key shift+Left
sleep 0.5
shot "$work/nudged.png"
expect_colour "$work/nudged.png" $((canvas_x + 91)) $((canvas_y + 161)) "0,0,255" "caption nudged ten pixels left"
expect_not_colour "$work/nudged.png" $((canvas_x + 91)) $((canvas_y + 158)) "0,0,255" "nudge kept the caption's height"

# Ctrl+Z: the nudge, then the whole drag with its press, taken back.
xdotool key ctrl+z
sleep 0.5
shot "$work/nudge-undone.png"
expect_colour "$work/nudge-undone.png" $((canvas_x + 101)) $((canvas_y + 161)) "0,0,255" "nudge undone: caption where the drag ended"
expect_not_colour "$work/nudge-undone.png" $((canvas_x + 91)) $((canvas_y + 161)) "0,0,255" "nudge undone: nothing left of it"
xdotool key ctrl+z
sleep 0.5
shot "$work/drag-undone.png"
expect_colour "$work/drag-undone.png" $((canvas_x + 1)) $((canvas_y + 1)) "0,0,255" "drag undone: caption back at the start"
expect_not_colour "$work/drag-undone.png" $((canvas_x + 101)) $((canvas_y + 161)) "0,0,255" "drag undone: none where it ended"
xdotool key ctrl+y
sleep 0.5
shot "$work/drag-redone.png"
expect_colour "$work/drag-redone.png" $((canvas_x + 101)) $((canvas_y + 161)) "0,0,255" "drag redone"
expect_not_colour "$work/drag-redone.png" $((canvas_x + 1)) $((canvas_y + 1)) "0,0,255" "drag redone: start-up caption gone"

# 黑白 stands at (88, 320) in the panel at (296, 48), 65x25 pixels.
xdotool mousemove --sync $((wx + 296 + 88 + 32)) $((wy + 48 + 320 + 12)) click 1
sleep 0.5
shot "$work/grey.png"
expect_colour "$work/grey.png" $((canvas_x + 101)) $((canvas_y + 161)) "28,28,28" "caption box greyed"
xdotool key ctrl+z
sleep 0.5
shot "$work/grey-undone.png"
expect_colour "$work/grey-undone.png" $((canvas_x + 101)) $((canvas_y + 161)) "0,0,255" "grey undone: the blue box back"
# The whole canvas, pixel for pixel (the button itself now shows the focus).
canvas_area="248x312+${canvas_x}+${canvas_y}"
cmp -s <(convert "$work/drag-redone.png" -crop "$canvas_area" rgb:-) \
    <(convert "$work/grey-undone.png" -crop "$canvas_area" rgb:-) ||
    { echo "FAIL: the canvas after undoing 黑白 differs from before it" >&2; exit 1; }

kill "$app"
echo "e2e_drag: ok"
