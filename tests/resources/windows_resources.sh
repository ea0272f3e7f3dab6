#!/usr/bin/env bash
# Compiles the Windows resource script with the MinGW resource compiler and
# checks what Explorer will read from morvane.exe: the icon group, the fixed
# version 1.0.0.0 and the Chinese (PRC) version strings.
# Usage: windows_resources.sh path/to/morvane.rc VERSION_TEXT VERSION_NUMBERS
# (what the build defines for the script, e.g. 1.00 and 1,0,0,0)
set -euo pipefail
rc=$(realpath "$1")
version_text=$2
version_numbers=$3
windres=x86_64-w64-mingw32-windres

for tool in "$windres" cpp od; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool not found (run scripts/deps)" >&2; exit 1; }
done

fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Run from elsewhere than the script's folder, as a build does: the icon must
# still be found next to the script. Debian's windres comes without the
# cross gcc it would preprocess with, so the host's C preprocessor stands in.
cd "$work"
preprocess=(--preprocessor=cpp --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED
  "--preprocessor-arg=-DMORVANE_VERSION=$version_text"
  "--preprocessor-arg=-DMORVANE_VERSION_NUMBERS=$version_numbers")
# The object a MinGW build links, then the plain .res form to read back:
# windres cannot read resources back from an unlinked object.
"$windres" "${preprocess[@]}" "$rc" -O coff -o morvane.o || fail "windres cannot compile $rc"
"$windres" "${preprocess[@]}" "$rc" -O res -o morvane.res || fail "windres cannot compile $rc to .res"

# VS_FIXEDFILEINFO, as 32-bit words from its signature on: struct version,
# file and product version 1.0.0.0, flag mask, flags, VOS__WINDOWS32, VFT_APP,
# no subtype and no date.
fixed=$(od -An -v -tx4 -w4 --endian=little morvane.res | tr -d ' ' | grep -A12 -x feef04bd | paste -sd' ')
expected="feef04bd 00010000 00010000 00000000 00010000 00000000 00000000 00000000 00000004 00000001 00000000 00000000 00000000"
[ "$fixed" = "$expected" ] || fail "fixed version info is '$fixed', expected '$expected'"

# windres prints the .res back as a script; string values outside ASCII come
# out as UTF-16 code units, so a wrong code page shows up here as wrong units.
"$windres" -i morvane.res -O rc -o decompiled.rc || fail "windres cannot decompile the .res"
expect_line() {
  grep -qxF -- "$1" <(sed 's/^[[:space:]]*//' decompiled.rc) || fail "no line '$1' in the compiled resources"
}
expect_line '1 14 /* RT_GROUP_ICON */ MOVEABLE DISCARDABLE'
# Two icon images, 32x32 then 16x16, both at 16 colours (4 bits a pixel).
expect_line '"\040\040\020\000", 1, 4, 0x2e8L, 1,	/* Element no 1.  */'
expect_line '"\020\020\020\000", 1, 4, 0x128L, 2	/* Element no 2.  */'
expect_line '1 VERSIONINFO'
expect_line 'BLOCK "080404B0"'
expect_line 'VALUE "FileVersion", "1.00"'
expect_line 'VALUE "ProductVersion", "1.00"'
expect_line 'VALUE "ProductName", "Morvane"'
expect_line 'VALUE "InternalName", "Morvane"'
expect_line 'VALUE "OriginalFilename", "Morvane.exe"'
expect_line 'VALUE "CompanyName", L"Morvane \x5f00\x53d1\x7ec4"'                  # 开发组
expect_line 'VALUE "LegalCopyright", L"Copyright \251 2026 Morvane \x5f00\x53d1\x7ec4"'
expect_line 'VALUE "Translation", 0x804, 1200'
# The icon is language-neutral and the version block Chinese (PRC): the
# LANGUAGE line before each type's first resource.
languages=$(awk '/^LANGUAGE/{lang=$0} /RT_GROUP_ICON|VERSIONINFO/{print lang}' decompiled.rc | paste -sd'|')
[ "$languages" = "LANGUAGE 0, 0|LANGUAGE 4, 2" ] || fail "resource languages are '$languages'"

echo "windows_resources: ok"
