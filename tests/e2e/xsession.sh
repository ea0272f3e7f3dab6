# Shared helpers of the end-to-end scripts: a private X server, waiting for
# windows and reading screen pixels. Sourced, not run.

start_x_session()
{
    work=$(mktemp -d)
    # The program under test keeps its settings here, never in the user's.
    export XDG_CONFIG_HOME="$work/config"
    # Xvfb picks a free display number itself and writes it to fd 3, so two
    # sessions started at once never race for the same number.
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
    for _ in $(seq 200); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$work/display" ]; then
        echo "Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    export DISPLAY=":$(head -n 1 "$work/display")"
    for _ in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "Xvfb on $DISPLAY does not answer" >&2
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

# Waits up to five seconds for the visible windows titled like $1 to close;
# fails when one is still open.
wait_for_window_gone()
{
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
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
