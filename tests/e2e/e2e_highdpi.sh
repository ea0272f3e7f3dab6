#!/usr/bin/env bash
# End to end on the real binary under its own X server, on screens scaled by
# 1.5 and 2: the banner, the hint and a step badge are shown as drawn for
# that scale, pixel for pixel, and so differ from the 1x pictures enlarged
# (at 2, nearest-neighbour: the soft look this replaces). At 1x the window
# is checked against its reviewed screenshot by tst_windowlook.
# Usage: e2e_highdpi.sh path/to/morvane
set -euo pipefail
binary=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
resources=$(realpath "$here/../../resources")
# shellcheck source=tests/e2e/xsession.sh
source "$here/xsession.sh"

fail() { echo "FAIL: $*" >&2; cp "$work"/*.png /tmp/h26/ 2>/dev/null; exit 1; }

# Pixels that differ between two pictures of the same size.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

start_x_session
for run in "zh_CN 1.5" "zh_CN 2" "en 2"; do
    read -r language scale <<<"$run"
    suffix=""
    [ "$language" = en ] && suffix="-en"
    MORVANE_LANG=$language QT_SCALE_FACTOR=$scale "$binary" >"$work/morvane.log" 2>&1 &
    app=$!
    window=$(wait_for_window '^Morvane$')
    [ -n "$window" ] || { cat "$work/morvane.log" >&2; fail "no window at $scale"; }
    sleep 1
    import -window "$window" "$work/shot.png"
    kill "$app"
    wait "$app" 2>/dev/null || true

    # Picture, its place on the window at 1x (the banner's strip only).
    for part in "banner$suffix.gif 349x27+59+5" "hint$suffix.gif 200x30+368+176" \
        "badge-01.jpg 30x30+312+72"; do
        read -r name geometry <<<"$part"
        drawn="$resources/${name%.*}@${scale}x.${name##*.}"
        read -r w h x y < <(echo "$geometry" | tr 'x+' '  ')
        at=$(awk -v s="$scale" -v w="$w" -v h="$h" -v x="$x" -v y="$y" \
            'BEGIN { printf "%dx%d+%d+%d", w*s, h*s, x*s, y*s }')
        # The banner's strip lies at the same place in the picture as on the window.
        inner=$(awk -v s="$scale" -v w="$w" -v h="$h" -v x="$x" -v y="$y" -v n="$name" \
            'BEGIN { if (n ~ /^banner/) printf "%dx%d+%d+%d", w*s, h*s, x*s, y*s;
                     else printf "%dx%d+0+0", w*s, h*s }')
        convert "$work/shot.png" -crop "$at" +repage "$work/seen.png"
        convert "$drawn" -crop "$inner" +repage "$work/drawn.png"
        off=$(differing "$work/seen.png" "$work/drawn.png")
        [ "$off" = 0 ] || fail "$name at $scale ($language): $off pixels differ from ${drawn##*/}"
        if [ "$scale" = 2 ]; then
            convert "$resources/$name" -filter point -resize 200% -crop "$inner" +repage \
                "$work/enlarged.png"
            soft=$(differing "$work/seen.png" "$work/enlarged.png")
            total=$(awk -v g="$at" 'BEGIN { split(g, a, /[x+]/); print a[1] * a[2] }')
            # The lettering's edges: at least a twentieth of the area is drawn anew.
            [ "$soft" -gt $((total / 20)) ] ||
                fail "$name at 2 looks enlarged: only $soft of $total pixels differ"
            echo "e2e_highdpi: $name at 2 ($language): $soft of $total pixels differ from the 1x picture enlarged"
        fi
    done
done
echo "e2e_highdpi: ok"
