#!/usr/bin/env bash
# Checks the manual page made from the program's help: man reads it without
# a warning, its NAME line is what apropos lists, and every option and
# command of `morvane --help` and `morvane compose --help` is in the page
# as man shows it, spelt as the program spells it.
# Usage: manual_page.sh path/to/morvane path/to/morvane.1.gz
set -euo pipefail
program=$1
page=$2

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in man lexgrog; do
  command -v "$tool" >/dev/null || fail "$tool not found (run scripts/deps)"
done
[ -f "$page" ] || fail "$page was not built"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -E UTF-8 -l "$page" >"$work/shown" 2>"$work/warnings" \
  || fail "man could not show the page: $(cat "$work/warnings")"
[ ! -s "$work/warnings" ] || fail "man warns: $(head -5 "$work/warnings")"

whatis=$(lexgrog "$page" | cut -d'"' -f2 || true)
[ "$whatis" = "morvane - put a caption on an avatar picture" ] || fail "whatis entry is '$whatis'"

export MORVANE_LANG=en QT_QPA_PLATFORM=offscreen
{ "$program" --help; "$program" compose --help; } >"$work/help"
# Each entry of the help that names an option or the command, as its term
# (what stands before the description): man shows it at the margin of the
# entry, alone on its line or with the description after it.
sed -nE 's/^ {1,7}(-([^ ]| [^ ])*|compose)  +[^ ].*$/\1/p' "$work/help" |
  sort -u >"$work/terms"
[ "$(wc -l <"$work/terms")" -ge 25 ] || fail "only $(wc -l <"$work/terms") entries found in the help"
missing=()
while read -r term; do
  awk -v term="$term" 'BEGIN { entry = "       " term; n = length(entry) }
    substr($0, 1, n) == entry && (length($0) == n || substr($0, n + 1, 1) == " ") { found = 1 }
    END { exit !found }' "$work/shown" || missing+=("'$term'")
done <"$work/terms"
[ ${#missing[@]} -eq 0 ] || fail "entries not in the page: ${missing[*]}"
echo "manual_page: ok ($(wc -l <"$work/terms") entries)"
