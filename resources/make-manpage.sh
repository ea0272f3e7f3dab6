#!/bin/sh
# Writes the manual page morvane.1 from the program's own English --help and
# compose --help, so the page says what the program says.
# Usage: make-manpage.sh path/to/morvane DATE SUMMARY OUTPUT
#
# The help texts follow one layout, which is all this relies on: "Usage:"
# lines, paragraphs at the left margin or two spaces in, headings ending in
# a colon at the margin, and entries of a term and its description set two
# or more spaces apart, the description going on further in.
set -eu
program=$1
date=$2
summary=$3
exec >"$4"

export MORVANE_LANG=en QT_QPA_PLATFORM=offscreen
# A sanitized build's leak report at exit would fail the build for nothing.
export ASAN_OPTIONS=detect_leaks=0
version=$("$program" --version | sed 's/^Morvane //')
main_help=$("$program" --help)
compose_help=$("$program" compose --help)

{
  printf '%s\n' "$main_help"
  printf '\f\n'
  printf '%s\n' "$compose_help"
} | awk -v version="$version" -v date="$date" -v summary="$summary" '
# Text as groff reads it: backslashes and minus signs escaped, and a line
# that starts with a dot or a quote kept from reading as a request.
function roff(text) {
  gsub(/\\/, "\\e", text)
  gsub(/-/, "\\-", text)
  if (text ~ /^[.\047]/) text = "\\&" text
  return text
}
function indent(line) { match(line, /^ */); return RLENGTH }
function heading(name) {
  if (part == 1) print ".SH " toupper(name)
  else print ".SS \"" name "\""
}
BEGIN {
  print ".TH MORVANE 1 \"" date "\" \"Morvane " version "\" \"User Commands\""
  # Options and file names read better whole than hyphenated.
  print ".nh"
  print ".SH NAME"
  print "morvane \\- " roff(summary)
  part = 1; synopsis = ""; state = "start"
}
/^\f$/ { part = 2; state = "start"; next }
/^Usage: / { sub(/^Usage: +/, ""); synopsis = synopsis roff($0) "\n"; state = "usage"; next }
state == "usage" && /^ +[^ ]/ { sub(/^ +/, ""); synopsis = synopsis roff($0) "\n"; next }
/^$/ { if (state != "usage") state = "gap"; else state = "afterusage"; next }
{
  if (state == "usage" || state == "afterusage") {
    if (part == 1) {
      print ".SH SYNOPSIS"
      n = split(synopsis, lines, "\n")
      for (i = 1; i < n; i++) print (i > 1 ? ".br\n" : "") lines[i]
      print ".SH DESCRIPTION"
    } else {
      print ".SH COMPOSE"
      n = split(synopsis, lines, "\n")
      print ".nf"
      for (i = 1; i < n; i++) print lines[i]
      print ".fi"
    }
    synopsis = ""; state = (part == 1 ? "section" : "gap")
  }
}
/^[^ ].*:$/ { heading(substr($0, 1, length($0) - 1)); state = "section"; next }
# A line that starts where the description of the entry does goes on with
# it; an example or a default stands on a line of its own.
state == "entry" && indent($0) >= described {
  sub(/^ +/, "")
  if ($0 ~ /^(Example|Default): /) print ".br"
  print roff($0); next
}
indent($0) < 8 && match($0, /[^ ]  +[^ ]/) {
  term = substr($0, 1, RSTART); sub(/^ +/, "", term)
  described = RSTART + RLENGTH - 2
  print ".TP"
  print "\\fB" roff(term) "\\fR"
  print roff(substr($0, described + 1))
  state = "entry"; next
}
{
  if (state != "paragraph" && state != "section") print ".PP"
  sub(/^ +/, ""); print roff($0); state = "paragraph"
}
'
