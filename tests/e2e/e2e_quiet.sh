#!/usr/bin/env bash
# Qt's own messages stay off the terminal: compose reports a damaged JPEG
# in its own words, without libjpeg's line beside it, and shows that line
# only when asked with --verbose or QT_LOGGING_RULES.
# Usage: e2e_quiet.sh path/to/morvane
set -uo pipefail

here=$(dirname "$(realpath "$0")")
# shellcheck source=tests/e2e/scratch.sh
source "$here/scratch.sh"
start_scratch e2e_quiet "${1:-}"

compose() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_LOGGING_RULES -u XDG_RUNTIME_DIR \
    QT_QPA_PLATFORM=offscreen timeout 60 "$binary" "$@"
}

# Scan data cut at half, the end marker put back: libjpeg warns
# "Corrupt JPEG data: premature end of data segment" and decodes the rest grey.
convert -size 300x200 gradient:orange-purple -quality 95 whole.jpg || fail "ImageMagick failed"
size=$(stat -c %s whole.jpg)
{ head -c $((size / 2)) whole.jpg; printf '\xff\xd9'; } > cut.jpg

compose compose --text "Hi" -o out.png cut.jpg 2>err.txt
status=$?
[ "$status" -eq 0 ] || fail "status $status: $(cat err.txt)"
grep -q '警告：cut.jpg：图片可能已损坏或不完整' err.txt || fail "no warning of our own: $(cat err.txt)"
! grep -q 'JPEG\|qt\.\|XDG_RUNTIME_DIR' err.txt || fail "Qt's chatter reached the terminal: $(cat err.txt)"

compose --verbose compose --text "Hi" -o out.png cut.jpg 2>err.txt || fail "--verbose run failed"
grep -q 'Corrupt JPEG data' err.txt || fail "--verbose hid the decoder's message: $(cat err.txt)"

QT_LOGGING_RULES='qt.gui.imageio*=true' env -u DISPLAY QT_QPA_PLATFORM=offscreen timeout 60 \
  "$binary" compose --text "Hi" -o out.png cut.jpg 2>err.txt || fail "QT_LOGGING_RULES run failed"
grep -q 'Corrupt JPEG data' err.txt || fail "QT_LOGGING_RULES hid the decoder's message: $(cat err.txt)"

echo "e2e_quiet: all checks passed"
