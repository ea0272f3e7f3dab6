# Shared helpers of the end-to-end scripts: a private X server, waiting for
# windows and reading screen pixels. Sourced, not run.

start_x_session()
{
    work=$(mktemp -d)
    local display
    for display in $(seq 90 140); do
        [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] && continue
        Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        export DISPLAY=":$display"
        for _ in $(seq 50); do
            xdpyinfo >/dev/null 2>&1 && break
            sleep 0.1
        done
        if xdpyinfo >/dev/null 2>&1; then
            trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
            return 0
        fi
        kill "$xvfb_pid" 2>/dev/null || true
    done
    echo "no free X display for Xvfb" >&2
    exit 1
}

wait_for_window()
{
    timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}

window_origin()
{
    xdotool getwindowgeometry --shell "$1" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}'
}

shot()
{
    import -window root "$1"
}

pixel_at()
{
    convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r+0.5)],%[fx:int(255*p{'"$2"','"$3"'}.g+0.5)],%[fx:int(255*p{'"$2"','"$3"'}.b+0.5)]' info:
}

expect_colour()
{
    local seen
    seen=$(pixel_at "$1" "$2" "$3")
    if [ "$seen" != "$4" ]; then
        echo "FAIL: $5: pixel ($2, $3) is $seen, expected $4" >&2
        exit 1
    fi
}

expect_not_colour()
{
    local seen
    seen=$(pixel_at "$1" "$2" "$3")
    if [ "$seen" = "$4" ]; then
        echo "FAIL: $5: pixel ($2, $3) is $seen" >&2
        exit 1
    fi
}
