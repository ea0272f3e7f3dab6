#!/usr/bin/env bash
# Runs "morvane compose" with no display at all and checks its exit statuses,
# that the outputs have the format their names ask for, and that the caption
# was really drawn (fonts found through fontconfig without X).
# Usage: e2e_compose.sh path/to/morvane
set -uo pipefail

binary=${1:?usage: e2e_compose.sh path/to/morvane}
[ -x "$binary" ] || { echo "e2e_compose: not an executable: $binary" >&2; exit 2; }
binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")
command -v convert >/dev/null || { echo "e2e_compose: ImageMagick is missing (run scripts/deps)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2

fail() { echo "e2e_compose: FAIL: $*" >&2; exit 1; }

# No X, no Wayland, and a platform that would need one: compose must not care.
compose() {
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 60 "$binary" compose "$@"
}

signature_is() { # file, expected leading bytes in hex
  [ "$(head -c $((${#2} / 2)) "$1" | od -An -tx1 | tr -d ' \n')" = "$2" ]
}

mkdir in
convert -size 200x200 gradient:orange-purple in/one.jpg || fail "ImageMagick could not make in/one.jpg"
convert -size 120x90 xc:teal in/two.png || fail "ImageMagick could not make in/two.png"
printf 'not a picture' > in/broken.jpg

compose --text "   Velkin  " --at 10,20 --size 24 --bold --color "#ffffff" --shadow "#0000ff" \
  -o single.png in/one.jpg 2>err.txt
status=$?
[ "$status" -eq 0 ] || fail "single file: status $status: $(cat err.txt)"
signature_is single.png 89504e470d0a1a0a || fail "single.png is not a PNG"

compose --text "" -o plain.png in/one.jpg 2>/dev/null || fail "empty caption run failed"
differing=$(compare -metric AE single.png plain.png null: 2>&1)
[ "${differing%% *}" -gt 500 ] 2>/dev/null || fail "no caption drawn without a display ($differing pixels differ)"

compose --text "欢迎" --gray --out-dir out --format bmp in/one.jpg in/broken.jpg in/two.png 2>err.txt
status=$?
[ "$status" -eq 1 ] || fail "batch with a broken file: status $status, expected 1"
signature_is out/one.bmp 424d || fail "out/one.bmp is not a bitmap"
signature_is out/two.bmp 424d || fail "out/two.bmp is not a bitmap"
[ ! -e out/broken.bmp ] || fail "an output was written for the broken file"
grep -q 'broken.jpg' err.txt || fail "the failure line does not name broken.jpg: $(cat err.txt)"

compose --text "欢迎" --out-dir kept in/one.jpg in/two.png 2>/dev/null || fail "batch of good files failed"
signature_is kept/one.jpg ffd8ff || fail "kept/one.jpg is not a JPEG"
signature_is kept/two.png 89504e47 || fail "kept/two.png is not a PNG"

before=$(ls -R)
compose --text "x" --color notacolour -o bad.png in/one.jpg 2>err.txt
status=$?
[ "$status" -eq 2 ] || fail "bad colour: status $status, expected 2"
grep -q -- '--color' err.txt || fail "the bad-colour message does not name --color: $(cat err.txt)"
compose --text "x" -o bad.png in/one.jpg in/two.png 2>/dev/null
[ $? -eq 2 ] || fail "-o with two inputs did not give status 2"
[ "$before" = "$(ls -R)" ] || fail "a refused call touched files"

compose --help >help.txt 2>/dev/null || fail "--help did not succeed"
grep -q -- '--out-dir' help.txt || fail "--help does not describe --out-dir"

echo "e2e_compose: OK (no display; statuses 0, 1 and 2; PNG, BMP and JPEG outputs)"
