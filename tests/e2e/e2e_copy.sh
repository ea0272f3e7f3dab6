#!/usr/bin/env bash
# Clicks "点击复制" in the real program under a private X server, closes the
# message with Return and checks the X clipboard holds the avatar address;
# then checks the box got the focus back with the address still selected by
# pressing Ctrl+C over a clipboard someone else has taken meanwhile.
# Usage: e2e_copy.sh path/to/morvane
set -uo pipefail

binary=${1:?usage: e2e_copy.sh path/to/morvane}
[ -x "$binary" ] || { echo "e2e_copy: not an executable: $binary" >&2; exit 2; }
for tool in xvfb-run xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "e2e_copy: $tool is missing (run scripts/deps)" >&2; exit 2; }
done

if [ -z "${E2E_COPY_INSIDE:-}" ]; then
  E2E_COPY_INSIDE=1 exec timeout 120 xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$binary"
fi

here=$(cd "$(dirname "$0")/../.." && pwd)
address=$(sed -n '/avatarSite()/,/}/ s/.*QStringLiteral("\([^"]*\)").*/\1/p' "$here/app/sitedetails.h" | head -n 1)
[ -n "$address" ] || { echo "e2e_copy: cannot read the address from app/sitedetails.h" >&2; exit 2; }

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
}
trap cleanup EXIT

fail() { echo "e2e_copy: FAIL: $*" >&2; exit 1; }

# Waits up to 10 s for a window whose name matches $1 and prints its id.
find_window() {
  local id
  id=$(timeout 10 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1)
  [ -n "$id" ] && echo "$id"
}

clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }

"$binary" >/dev/null 2>&1 &
pids+=($!)
program=$!

window=$(find_window '^Morvane$') || fail "the Morvane window did not appear"
eval "$(xdotool getwindowgeometry --shell "$window")"   # X, Y, WIDTH, HEIGHT
# The copy button: 65x25 at (240,408) in the panel at (296,48).
button_x=$((X + 296 + 240 + 32))
button_y=$((Y + 48 + 408 + 12))

xdotool mousemove --sync "$button_x" "$button_y" click 1
message=$(find_window '^OK$') || fail "no message titled OK after clicking 点击复制"
kill -0 "$program" 2>/dev/null || fail "the program ended after the click"

copied=$(clipboard)
[ "$copied" = "$address" ] || fail "clipboard holds '$copied', expected '$address'"

xdotool windowfocus --sync "$message" key Return
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^OK$' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^OK$' >/dev/null 2>&1 && fail "Return did not close the message"

# Another program takes the clipboard; Ctrl+C in Morvane must copy the address
# again, which it only does when the box has the focus and the whole address
# is selected.
printf 'someone else' | xclip -i -selection clipboard -quiet >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  [ "$(clipboard)" = "someone else" ] && break
  sleep 0.1
done
[ "$(clipboard)" = "someone else" ] || fail "could not hand the clipboard to xclip"

[ "$(xdotool getwindowfocus)" = "$window" ] || fail "the main window did not get the focus back"
xdotool key --clearmodifiers ctrl+c
for _ in $(seq 50); do
  [ "$(clipboard)" = "$address" ] && break
  sleep 0.1
done
copied=$(clipboard)
[ "$copied" = "$address" ] || fail "after closing the message Ctrl+C gave '$copied', not the selected address"

kill -0 "$program" 2>/dev/null || fail "the program ended during the test"
echo "e2e_copy: OK ($address copied; focus and selection back on the box)"
