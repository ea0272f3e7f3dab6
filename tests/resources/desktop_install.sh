#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that a desktop finds
# everything there: the program, its menu entry, an icon at every size the
# entry's Icon= name is looked up at, and software-centre metadata, each
# accepted by the freedesktop and AppStream validators.
# Usage: desktop_install.sh path/to/cmake path/to/build-dir
set -euo pipefail
cmake=$1
build=$2

for tool in desktop-file-validate appstreamcli identify; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool not found (run scripts/deps)" >&2; exit 1; }
done

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 \
  || { cat "$prefix.log" >&2; rm -f "$prefix.log"; echo "FAIL: cmake --install" >&2; exit 1; }
rm -f "$prefix.log"

fail() { echo "FAIL: $*" >&2; exit 1; }
app_id=org.example.Morvane
desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml

[ -x "$prefix/bin/morvane" ] || fail "bin/morvane missing or not executable"
[ -f "$desktop" ] || fail "desktop entry not installed as share/applications/$app_id.desktop"
[ -f "$metainfo" ] || fail "metadata not installed as share/metainfo/$app_id.metainfo.xml"

# The entry must start the installed program and name an installed icon.
entry_value() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry_value Exec | cut -d' ' -f1)" = morvane ] || fail "Exec= does not run morvane"
icon=$(entry_value Icon)
for size in 16 32 48 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
  [ -f "$png" ] || fail "no ${size}x${size} icon named '$icon'"
  seen=$(identify -format '%m %wx%h' "$png")
  [ "$seen" = "PNG ${size}x${size}" ] || fail "$png is $seen, expected PNG ${size}x${size}"
done

# The formats the entry opens and the metadata provides come from one
# table: the same MIME types in both, the program's own formats among them.
mime_types=$(entry_value MimeType | tr ';' '\n' | sed '/^$/d' | sort)
media_types=$(sed -n 's|.*<mediatype>\(.*\)</mediatype>.*|\1|p' "$metainfo" | sort)
[ "$mime_types" = "$media_types" ] || fail "MimeType= and <mediatype> differ: $mime_types / $media_types"
for type in image/jpeg image/png image/bmp image/gif; do
  grep -qx "$type" <<<"$mime_types" || fail "MimeType= lacks $type"
done

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metadata"
# validate-tree also checks that the launchable desktop entry is installed
# next to the metadata under the same prefix.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli rejects the installed tree"

echo "desktop_install: ok"
