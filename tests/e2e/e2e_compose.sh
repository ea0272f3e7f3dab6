#!/usr/bin/env bash
# Runs "morvane compose" with no display at all and checks its exit statuses,
# that the outputs have the format their names ask for, and that the caption
# was really drawn (fonts found through fontconfig without X).
# Usage: e2e_compose.sh path/to/morvane
set -uo pipefail

here=$(dirname "$(realpath "$0")")
# shellcheck source=tests/e2e/scratch.sh
source "$here/scratch.sh"
start_scratch e2e_compose "${1:-}"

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
env -u DISPLAY "$binary" --help >mainhelp.txt 2>/dev/null || fail "morvane --help did not succeed"
grep -q 'morvane compose --help' mainhelp.txt || fail "morvane --help does not point to compose --help"

compose --version >version.txt 2>/dev/null || fail "compose --version did not succeed"
grep -q '^Morvane [0-9]' version.txt || fail "compose --version printed: $(cat version.txt)"
compose >bare.txt 2>err.txt
[ $? -eq 2 ] && [ ! -s bare.txt ] && grep -q -- '--out-dir' err.txt \
  || fail "a bare compose did not show the usage on standard error with 2: $(cat bare.txt err.txt)"

# Long lists come through --files-from: a file, standard input, NUL-separated.
mkdir 'in/with space'
cp in/two.png 'in/with space/three.png'
printf 'in/one.jpg\nin/with space/three.png\n' >list.txt
compose --text x --out-dir listed --files-from list.txt 2>/dev/null || fail "--files-from FILE failed"
[ -e listed/one.jpg ] && [ -e listed/three.png ] || fail "--files-from FILE wrote $(ls listed)"
printf 'in/two.png\r\n' | compose --text x --out-dir piped-list --files-from - 2>/dev/null \
  || fail "--files-from - failed"
[ "$(ls piped-list)" = two.png ] || fail "--files-from - wrote $(ls piped-list)"
find in -name '*.png' -print0 | compose --text x --out-dir nul-list -0 --files-from - 2>/dev/null \
  || fail "-0 --files-from - failed"
[ "$(ls nul-list | tr '\n' ' ')" = "three.png two.png " ] || fail "-0 wrote $(ls nul-list)"
rm -r 'in/with space'

# Standard input to standard output: the picture alone on stdout, even when
# a warning is given (on stderr).
compose --text "欢迎" --font "No Such Face" -o - - <in/one.jpg >piped.png 2>err.txt
status=$?
[ "$status" -eq 0 ] || fail "pipe: status $status: $(cat err.txt)"
signature_is piped.png 89504e470d0a1a0a || fail "standard output is not a PNG"
[ "$(identify -format '%wx%h' piped.png)" = 200x200 ] || fail "the piped picture is not 200x200"
grep -q 'No Such Face' err.txt || fail "no warning about the missing font: $(cat err.txt)"
compose --text "欢迎" --format jpg -o - - <in/two.png >piped.jpg 2>/dev/null || fail "pipe to JPEG failed"
signature_is piped.jpg ffd8ff || fail "--format jpg did not give a JPEG on standard output"
compose --text "x" -o - - </dev/null >empty.out 2>err.txt
[ $? -eq 1 ] || fail "empty standard input did not fail with 1"
[ ! -s empty.out ] || fail "something was written to standard output for a failed picture"

# Inputs are protected: -o naming an input, directly or through a link, is
# refused before anything is read; --in-place is the way to overwrite.
cp in/one.jpg mine.jpg
ln -s mine.jpg link.jpg
original=$(sha256sum <mine.jpg)
for output in mine.jpg ./mine.jpg link.jpg; do
  compose --text "x" -o "$output" mine.jpg 2>err.txt
  status=$?
  [ "$status" -eq 2 ] || fail "-o $output over its input: status $status, expected 2"
  grep -q -- '--in-place' err.txt || fail "the refusal does not mention --in-place: $(cat err.txt)"
done
[ "$original" = "$(sha256sum <mine.jpg)" ] || fail "a refused -o changed the input"
compose --text "x" --in-place mine.jpg 2>/dev/null || fail "--in-place failed"
[ "$original" != "$(sha256sum <mine.jpg)" ] || fail "--in-place did not write the input"
signature_is mine.jpg ffd8ff || fail "--in-place changed the input's format"
compose --text "x" -o out.gif in/one.jpg 2>err.txt
[ $? -eq 2 ] && [ ! -e out.gif ] || fail "-o out.gif was not refused with 2"

# --quiet: nothing at all on success, only the failure otherwise.
compose --text "x" --quiet --out-dir quiet in/one.jpg in/two.png >out.txt 2>err.txt \
  || fail "quiet batch failed"
[ ! -s err.txt ] && [ ! -s out.txt ] || fail "--quiet printed: $(cat out.txt err.txt)"
compose --text "" --bold -q --out-dir quiet2 in/broken.jpg in/one.jpg 2>err.txt
[ $? -eq 1 ] || fail "quiet batch with a broken file did not give 1"
[ "$(wc -l <err.txt)" -eq 1 ] && grep -q 'broken.jpg' err.txt \
  || fail "--quiet printed more than the one failure: $(cat err.txt)"

# A folder and a pattern the shell did not expand, --verbose with one line per file.
compose --text "x" --verbose --out-dir walked in 2>err.txt
[ $? -eq 1 ] || fail "folder with a broken file did not give 1"
[ -e walked/one.jpg ] && [ -e walked/two.png ] || fail "the folder's pictures were not written"
[ "$(grep -c 'walked' err.txt)" -eq 2 ] || fail "--verbose did not give one line per file: $(cat err.txt)"
compose --text "x" --out-dir patterned 'in/*.png' 2>/dev/null || fail "pattern failed"
[ "$(ls patterned)" = two.png ] || fail "the pattern gave $(ls patterned)"

# A HEIC photo is read through libheif, which the program loads only then.
if command -v heif-enc >/dev/null; then
  heif-enc -q 90 -o in/phone.heic in/one.jpg >/dev/null 2>&1 || fail "heif-enc could not make in/phone.heic"
  compose --text "x" -o phone.png in/phone.heic 2>err.txt || fail "HEIC input failed: $(cat err.txt)"
  [ "$(identify -format '%wx%h' phone.png)" = 200x200 ] || fail "phone.png is $(identify -format '%wx%h' phone.png)"
fi

# Progress only when standard error is a terminal; the summary line always.
compose --text "x" --out-dir progress in/one.jpg in/two.png 2>err.txt
! grep -q $'\r' err.txt || fail "progress written to a file"
grep -q '已完成 2 个' err.txt || fail "no summary line: $(cat err.txt)"
if command -v script >/dev/null; then
  script -qec "env -u DISPLAY '$binary' compose --text x --out-dir tty in/one.jpg in/two.png" \
    /dev/null >tty.txt || fail "run on a terminal failed"
  grep -q '/2' tty.txt && grep -q $'\r' tty.txt || fail "no progress on a terminal: $(cat -v tty.txt)"
fi

echo "e2e_compose: OK (no display; statuses 0, 1 and 2; PNG, BMP and JPEG outputs; pipes, protected inputs, quiet, folders)"
