#!/usr/bin/env bash
# End to end on the real binary under its own X server and its own
# accessibility bus (at-spi2-core on a private D-Bus session): a screen
# reader's view of the window and of the crop window, which a large picture
# given on the command line brings up. Every control that takes the focus
# must have a name; see atspi_names.py.
# Usage: e2e_accessibility.sh path/to/morvane
set -euo pipefail
binary=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
# shellcheck source=tests/e2e/xsession.sh
source "$here/xsession.sh"

start_x_session
convert -size 1400x1100 gradient:orange-purple "$work/large.png"

# Run inside a D-Bus session of its own; the accessibility bus and its
# registry are started on demand by D-Bus activation.
export MORVANE_BINARY=$binary MORVANE_WORK=$work MORVANE_HERE=$here
dbus-run-session -- bash -c '
    set -euo pipefail
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 MORVANE_LANG=zh_CN
    "$MORVANE_BINARY" "$MORVANE_WORK/large.png" >"$MORVANE_WORK/morvane.log" 2>&1 &
    app=$!
    status=0
    /usr/bin/python3 "$MORVANE_HERE/atspi_names.py" "large.png" "裁剪头像" || status=$?
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    exit $status
' || { cat "$work/morvane.log" >&2; echo "FAIL: e2e_accessibility" >&2; exit 1; }
echo "e2e_accessibility: ok"
