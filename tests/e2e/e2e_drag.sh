#!/usr/bin/env bash
# End to end on the real binary under its own X server: pressing on the
# portrait and dragging moves the caption live, and it stays where the button
# is let go; the arrow keys then nudge it. Ctrl+Z takes the nudge and the drag
# back and Ctrl+Y makes the drag again; after 黑白, Ctrl+Z brings the colours
# back. A drag started on the caption keeps the point grabbed under the
# pointer, and Ctrl+Z takes it back in one step.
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

blue="0,0,255"
# Lets the window repaint, then takes the screen as $work/NAME.png.
settled_shot() { sleep 0.5; shot "$work/$1.png"; }
# Whether the caption's blue box covers canvas pixel (X, Y) of screenshot NAME.
caption_at() { expect_colour "$work/$1.png" $((canvas_x + $2)) $((canvas_y + $3)) "$blue" "$4"; }
no_caption_at() { expect_not_colour "$work/$1.png" $((canvas_x + $2)) $((canvas_y + $3)) "$blue" "$4"; }

xdotool mousemove $((canvas_x + 20)) $((canvas_y + 150)) mousedown 1
xdotool mousemove $((canvas_x + 60)) $((canvas_y + 120))
settled_shot dragging
# Live: the blue box's corner is under the pointer while the button is down.
caption_at dragging 61 121 "caption under the pointer mid-drag"
no_caption_at dragging 1 1 "start-up caption gone"

xdotool mousemove $((canvas_x + 100)) $((canvas_y + 160))
xdotool mouseup 1
settled_shot dropped
caption_at dropped 101 161 "caption where the button was let go"
no_caption_at dropped 61 121 "no caption left at the mid-drag point"

# The canvas has the focus after the press: Shift+Left nudges ten pixels.
xdotool key shift+Left
settled_shot nudged
caption_at nudged 91 161 "caption nudged ten pixels left"
no_caption_at nudged 91 158 "nudge kept the caption's height"

# Ctrl+Z: the nudge, then the whole drag with its press, taken back.
xdotool key ctrl+z
settled_shot nudge-undone
caption_at nudge-undone 101 161 "nudge undone: caption where the drag ended"
no_caption_at nudge-undone 91 161 "nudge undone: nothing left of it"
xdotool key ctrl+z
settled_shot drag-undone
caption_at drag-undone 1 1 "drag undone: caption back at the start"
no_caption_at drag-undone 101 161 "drag undone: none where it ended"
xdotool key ctrl+y
settled_shot drag-redone
caption_at drag-redone 101 161 "drag redone"
no_caption_at drag-redone 1 1 "drag redone: start-up caption gone"

# 黑白 stands at (88, 320) in the panel at (296, 48), 65x25 pixels.
xdotool mousemove --sync $((wx + 296 + 88 + 32)) $((wy + 48 + 320 + 12)) click 1
settled_shot grey
expect_colour "$work/grey.png" $((canvas_x + 101)) $((canvas_y + 161)) "28,28,28" "caption box greyed"
xdotool key ctrl+z
settled_shot grey-undone
caption_at grey-undone 101 161 "grey undone: the blue box back"
# The whole canvas, pixel for pixel (the button itself now shows the focus).
canvas_area="248x312+${canvas_x}+${canvas_y}"
cmp -s <(convert "$work/drag-redone.png" -crop "$canvas_area" rgb:-) \
    <(convert "$work/grey-undone.png" -crop "$canvas_area" rgb:-) ||
    { echo "FAIL: the canvas after undoing 黑白 differs from before it" >&2; exit 1; }

# Grabbed ten pixels into its box, the caption's corner ends ten pixels
# up-left of where the button is let go.
xdotool mousemove $((canvas_x + 110)) $((canvas_y + 170)) mousedown 1
xdotool mousemove $((canvas_x + 90)) $((canvas_y + 120))
xdotool mousemove $((canvas_x + 60)) $((canvas_y + 60))
xdotool mouseup 1
settled_shot grabbed
caption_at grabbed 51 51 "grabbed caption: corner where the grip puts it"
no_caption_at grabbed 48 48 "grabbed caption: nothing up-left of the corner"
no_caption_at grabbed 101 161 "grabbed caption: nothing left where it was"
xdotool key ctrl+z
settled_shot grab-undone
caption_at grab-undone 101 161 "grab undone in one step"
no_caption_at grab-undone 51 51 "grab undone: none where it went"

kill "$app"
echo "e2e_drag: ok"
