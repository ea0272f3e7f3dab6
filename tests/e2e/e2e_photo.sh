#!/usr/bin/env bash
# A 12-megapixel photo in the real program under its own X server: opened
# from the command line, the crop offer declined, the photo is seen whole at
# the design size; a press on one quarter puts the caption there in the saved
# full-size file; a larger window shows the photo larger; and a cut-out made
# in the crop window (Ctrl+R, then Return) becomes the canvas picture.
# Usage: e2e_photo.sh path/to/morvane
set -euo pipefail
binary=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
# shellcheck source=tests/e2e/xsession.sh
source "$here/xsession.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

start_x_session

red="200,30,30" green="30,160,40" blue="20,40,220" yellow="240,220,50"
convert \( -size 2000x1500 "xc:rgb($red)" -size 2000x1500 "xc:rgb($green)" +append \) \
        \( -size 2000x1500 "xc:rgb($blue)" -size 2000x1500 "xc:rgb($yellow)" +append \) \
        -append "$work/photo.png"

"$binary" "$work/photo.png" >"$work/morvane.log" 2>&1 &
app=$!
window=$(wait_for_window 'Morvane$')
[ -n "$window" ] || fail "the Morvane window did not appear"

# The photo is larger than 1000 pixels: the crop window is offered; Escape
# keeps the whole photo.
offer=$(wait_for_window '^裁剪头像$')
[ -n "$offer" ] || fail "no crop window offered for the 4000x3000 photo"
xdotool windowfocus --sync "$offer" key Escape
wait_for_window_gone '^裁剪头像$' || fail "Escape left the crop window open"
read -r wx wy < <(window_origin "$window")
cx=$((wx + 48)) cy=$((wy + 48))

# Fitted into the 248x312 canvas space: 248x186, a quarter 124x93.
shot "$work/fitted.png"
expect_colour "$work/fitted.png" $((cx + 60)) $((cy + 45)) "$red" "top-left quarter"
expect_colour "$work/fitted.png" $((cx + 190)) $((cy + 45)) "$green" "top-right quarter"
expect_colour "$work/fitted.png" $((cx + 60)) $((cy + 140)) "$blue" "bottom-left quarter"
expect_colour "$work/fitted.png" $((cx + 190)) $((cy + 140)) "$yellow" "bottom-right quarter"
expect_not_colour "$work/fitted.png" $((cx + 100)) $((cy + 200)) "$blue" "nothing below the photo"

# A press in the bottom-right quarter, at picture pixel (3000, 2258).
xdotool mousemove --sync $((cx + 186)) $((cy + 140)) click 1
sleep 0.3

# 保存图片 stands at (88, 360) in the panel at (296, 48); its dialog takes the
# name typed into it.
save_as() {
    xdotool mousemove --sync $((wx + 296 + 88 + 48)) $((wy + 48 + 360 + 12)) click 1
    local dialog
    dialog=$(wait_for_window '^保存图片$')
    [ -n "$dialog" ] || fail "no save dialog for $1"
    xdotool windowfocus --sync "$dialog"
    sleep 0.3
    xdotool type --delay 5 "$1"
    xdotool key Return
    for _ in $(seq 100); do
        [ -s "$1" ] && break
        sleep 0.1
    done
    [ -s "$1" ] || fail "nothing was saved as $1"
    sleep 0.3
}
# The height of the caption's blue box in a saved picture.
box_height() {
    convert "$1" -alpha off -fill black +opaque 'rgb(0,0,255)' -fill white -opaque 'rgb(0,0,255)' \
        -trim -format '%h' info:
}
save_as "$work/saved.png"

size=$(identify -format '%wx%h' "$work/saved.png")
[ "$size" = "4000x3000" ] || fail "saved picture is $size, not the full 4000x3000"
# The caption's blue box, counted in each quarter of the saved file.
caption_share() {
    convert "$work/saved.png" -crop "2000x1500+$1+$2" +repage -alpha off \
        -fill black +opaque 'rgb(0,0,255)' -fill white -opaque 'rgb(0,0,255)' \
        -format '%[fx:int(mean*w*h)]' info:
}
[ "$(caption_share 0 0)" -eq 0 ] || fail "caption pixels in the top-left quarter"
[ "$(caption_share 2000 0)" -eq 0 ] || fail "caption pixels in the top-right quarter"
[ "$(caption_share 0 1500)" -eq 0 ] || fail "caption pixels in the bottom-left quarter"
[ "$(caption_share 2000 1500)" -gt 1000 ] || fail "no caption in the bottom-right quarter"
expect_colour "$work/saved.png" 3002 2260 "0,0,255" "caption box at the pressed pixel"

# On the whole photo the caption is drawn larger by the factor that fits the
# photo into the canvas, so it reads as it does on the portrait. The slider
# (at (160, 280) in the panel) to its end with the End key: the box is then
# at least a tenth of the photo's height in the saved file.
xdotool mousemove --sync $((wx + 296 + 160 + 76)) $((wy + 48 + 280 + 8)) click 1
xdotool key End
sleep 0.3
save_as "$work/saved40.png"
box=$(box_height "$work/saved40.png")
[ "$box" -ge 300 ] || fail "the caption box at 40 pt is $box pixels of the photo's 3000"

# 选择字体 (at (88, 184) in the panel) confirmed with Return and nothing
# changed: the caption's pixels stay as they were.
xdotool mousemove --sync $((wx + 296 + 88 + 36)) $((wy + 48 + 184 + 12)) click 1
fonts=$(wait_for_window '^选择字体$')
[ -n "$fonts" ] || fail "no font dialog"
xdotool windowfocus --sync "$fonts"
sleep 0.3
xdotool key Return
wait_for_window_gone '^选择字体$' || fail "Return left the font dialog open"
save_as "$work/saved40-again.png"
changed=$(compare -metric AE "$work/saved40.png" "$work/saved40-again.png" null: 2>&1 || true)
[ "$changed" = 0 ] || fail "the font dialog confirmed unchanged changed $changed pixels"

# A larger window: the canvas space becomes 818x575 and the photo 766x575.
expect_not_colour "$work/fitted.png" $((cx + 700)) $((cy + 500)) "$yellow" "before enlarging"
xdotool windowsize --sync "$window" 1200 760 || xdotool windowsize "$window" 1200 760
sleep 1
shot "$work/larger.png"
expect_colour "$work/larger.png" $((cx + 100)) $((cy + 100)) "$red" "enlarged top-left quarter"
expect_colour "$work/larger.png" $((cx + 700)) $((cy + 100)) "$green" "enlarged top-right quarter"
# left of the caption, which covers the right of this quarter at 40 pt
expect_colour "$work/larger.png" $((cx + 450)) $((cy + 500)) "$yellow" "enlarged bottom-right quarter"

# Ctrl+R, then Return: the middle square cut out at 400x400 is the canvas
# picture, shown at 1:1, with the caption drawn again where it stood on the
# cut: picture pixel (3000, 2258) lies at (2500, 2258) of the 3000-pixel
# square, so at (333.3, 301) of the cut-out.
xdotool windowfocus --sync "$window" key ctrl+r
cropper=$(wait_for_window '^裁剪头像$')
[ -n "$cropper" ] || fail "Ctrl+R opened no crop window"
xdotool windowfocus --sync "$cropper" key Return
wait_for_window_gone '^裁剪头像$' || fail "Return left the crop window open"
sleep 0.5
shot "$work/cropped.png"
expect_colour "$work/cropped.png" $((cx + 100)) $((cy + 100)) "$red" "cut-out top-left"
expect_colour "$work/cropped.png" $((cx + 300)) $((cy + 100)) "$green" "cut-out top-right"
expect_colour "$work/cropped.png" $((cx + 399)) $((cy + 290)) "$yellow" "cut-out's right edge"
expect_colour "$work/cropped.png" $((cx + 335)) $((cy + 303)) "0,0,255" "caption kept on the cut-out"
expect_not_colour "$work/cropped.png" $((cx + 331)) $((cy + 303)) "0,0,255" "caption's left edge"
expect_not_colour "$work/cropped.png" $((cx + 401)) $((cy + 300)) "$yellow" "cut-out is 400 wide"
expect_not_colour "$work/cropped.png" $((cx + 300)) $((cy + 401)) "$yellow" "cut-out is 400 tall"

kill -0 "$app" 2>/dev/null || fail "the program ended during the test"
kill "$app"
echo "e2e_photo: ok"
