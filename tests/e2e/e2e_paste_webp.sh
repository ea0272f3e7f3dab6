#!/usr/bin/env bash
# End to end on the real binary under its own X server, with the X
# clipboard filled by xclip as other programs fill it: Ctrl+V on the canvas
# opens a WebP file copied in a file manager (a text/uri-list naming it), of
# two copied files opens the first and says only one is used, and takes
# WebP bytes pasted from a browser (image/webp). Each time the window's
# title names what was opened and the canvas shows the picture pixel for
# pixel.
# Usage: e2e_paste_webp.sh path/to/morvane
set -euo pipefail
binary=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
# shellcheck source=tests/e2e/xsession.sh
source "$here/xsession.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in xclip xdotool cwebp compare; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (run scripts/deps)" >&2; exit 2; }
done

start_x_session

# Lossless WebP files of flat parts, each of its own size and layout, so a
# picture shown in the place of another never matches it.
picture() { # name size colours... (side by side, then the next row)
    local name=$1 size=$2
    shift 2
    convert \( -size "$size" "xc:$1" -size "$size" "xc:$2" +append \) \
            \( -size "$size" "xc:$3" -size "$size" "xc:$4" +append \) -append "$work/$name.png"
    cwebp -quiet -lossless -exact "$work/$name.png" -o "$work/$name.webp"
}
picture copied 100x80 'rgb(200,30,30)' 'rgb(30,160,40)' 'rgb(20,40,220)' 'rgb(240,220,50)'
picture first 70x60 'rgb(250,130,20)' 'rgb(120,40,160)' 'rgb(20,200,200)' 'rgb(90,90,90)'
picture second 50x50 'rgb(0,0,0)' 'rgb(255,255,255)' 'rgb(0,0,0)' 'rgb(255,255,255)'
picture pasted 60x90 'rgb(230,90,160)' 'rgb(20,110,90)' 'rgb(160,200,60)' 'rgb(60,30,10)'

MORVANE_LANG=zh_CN "$binary" >"$work/morvane.log" 2>&1 &
app=$!
window=$(wait_for_window '^Morvane$')
[ -n "$window" ] || fail "the Morvane window did not appear"
read -r wx wy < <(window_origin "$window")
# The canvas has the keyboard focus once its window has.
xdotool windowfocus --sync "$window"

# Puts standard input on the clipboard as TYPE; xclip serves it until the
# next one takes the clipboard over.
clip() {
    xclip -selection clipboard -t "$1" -i
    for _ in $(seq 50); do
        xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx "$1" && return 0
        sleep 0.1
    done
    fail "xclip did not take the clipboard as $1"
}

# Waits up to five seconds for the window's title to read $1.
expect_title() {
    local title=
    for _ in $(seq 50); do
        title=$(xdotool getwindowname "$window")
        [ "$title" = "$1" ] && return 0
        sleep 0.1
    done
    fail "$2: the title reads '$title', not '$1'"
}

# The canvas shows small pictures at 1:1 from its top-left corner, at (48, 48)
# in the window; what the screen shows there must be the picture exactly.
expect_shown() { # name why
    local size differing
    size=$(identify -format '%wx%h' "$work/$1.png")
    sleep 0.3
    shot "$work/shown-$1.png"
    convert "$work/shown-$1.png" -crop "$size+$((wx + 48))+$((wy + 48))" +repage \
        "$work/canvas-$1.png"
    differing=$(compare -metric AE "$work/canvas-$1.png" "$work/$1.png" null: 2>&1 || true)
    [ "$differing" = 0 ] || fail "$2: $differing pixels of the canvas differ from $1.png"
}

# A file copied in a file manager: its address as text/uri-list.
printf 'file://%s\r\n' "$work/copied.webp" | clip text/uri-list
xdotool key --clearmodifiers ctrl+v
expect_title "copied.webp — Morvane" "a copied file pasted"
expect_shown copied "a copied file pasted"

# Two files copied: the first opens and a note says only one is used.
printf 'file://%s\r\n' "$work/first.webp" "$work/second.webp" | clip text/uri-list
xdotool key --clearmodifiers ctrl+v
note=$(wait_for_window '^只打开了一张图片$')
[ -n "$note" ] || fail "no note that only one of two copied files opened"
expect_title "first.webp — Morvane" "two copied files pasted"
xdotool windowfocus --sync "$note" key Return
wait_for_window_gone '^只打开了一张图片$' || fail "Return left the note open"
expect_shown first "two copied files pasted"

# WebP bytes, as a browser copies a picture.
xdotool windowfocus --sync "$window"
clip image/webp <"$work/pasted.webp"
xdotool key --clearmodifiers ctrl+v
# unsaved, as anything pasted is
expect_title "未命名* — Morvane" "WebP bytes pasted"
expect_shown pasted "WebP bytes pasted"

kill -0 "$app" 2>/dev/null || fail "the program ended during the test"
kill "$app"
echo "e2e_paste_webp: ok"
