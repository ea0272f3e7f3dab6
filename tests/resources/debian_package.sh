#!/usr/bin/env bash
# Builds the Debian package from a configured build folder and checks what a
# user installing it gets: the control fields, the files under /usr, and a
# program that runs from an unpacked root.
# Usage: debian_package.sh path/to/build-dir
set -euo pipefail
build=$1

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || fail "$tool not found (run scripts/deps)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; fail "cpack"; }
shopt -s nullglob
debs=("$work"/out/morvane_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one morvane_<version>_<arch>.deb, found ${#debs[@]}"
deb=${debs[0]}
arch=$(dpkg --print-architecture)
case $(basename "$deb") in
  morvane_*_"$arch".deb) ;;
  *) fail "package name $(basename "$deb") is not morvane_<version>_$arch.deb" ;;
esac

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = morvane ] || fail "Package is '$(field Package)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = graphics ] || fail "Section is '$(field Section)'"
for name in Version Maintainer Description Homepage; do
  [ -n "$(field "$name")" ] || fail "no $name field"
done
depends=$(field Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib (shlibdeps): $depends"
done
grep -q 'fonts-wqy-microhei | fonts-noto-cjk' <<<"$depends" || fail "Depends lacks the CJK fonts: $depends"
# libheif is loaded on first use, so shlibdeps cannot see it.
if pkg-config --exists libheif; then
  grep -q 'libheif1' <<<"$depends" || fail "Depends lacks libheif1: $depends"
fi
grep -q qt6-translations-l10n <<<"$(field Recommends)" \
  || fail "Recommends lacks Qt's translations: $(field Recommends)"
grep -q fonts-noto-color-emoji <<<"$(field Recommends)" \
  || fail "Recommends lacks the colour emoji font: $(field Recommends)"

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for path in ./usr/bin/morvane \
            ./usr/share/applications/org.example.Morvane.desktop \
            ./usr/share/metainfo/org.example.Morvane.metainfo.xml \
            ./usr/share/icons/hicolor/48x48/apps/org.example.Morvane.png \
            ./usr/share/icons/hicolor/256x256/apps/org.example.Morvane.png \
            ./usr/share/morvane/translations/morvane_en.qm \
            ./usr/share/man/man1/morvane.1.gz; do
  grep -qx "$path" <<<"$contents" || fail "$path is not in the package"
done
if grep -v '^\./usr' <<<"$contents" | grep -qv '^\./$'; then
  fail "files outside /usr: $(grep -v '^\./usr' <<<"$contents" | grep -v '^\./$' | head -3)"
fi

root=$work/root
dpkg-deb --extract "$deb" "$root"
version=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/morvane" --version)
[[ "$version" == "Morvane "* ]] || fail "usr/bin/morvane --version printed '$version'"

# The installed catalogue speaks for the unpacked program: a replaced one is
# what it reads.
english() { env -u LC_ALL -u LANGUAGE LANG=C MORVANE_LANG=en "$root/usr/bin/morvane" --bogus 2>&1 || true; }
grep -q 'unknown option --bogus' <<<"$(english)" || fail "no English from the package: $(english)"
cat >"$work/replaced.ts" <<'TS'
<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context><name>CommandLine</name>
<message><source>未知选项 %1</source><translation>replaced catalogue %1</translation></message>
</context>
</TS>
TS
"$(qtpaths6 --query QT_HOST_BINS)/lrelease" -silent "$work/replaced.ts" \
  -qm "$root/usr/share/morvane/translations/morvane_en.qm"
grep -q 'replaced catalogue --bogus' <<<"$(english)" \
  || fail "the installed catalogue is not the one read: $(english)"

# Lintian has neither an error nor a warning for the package.
command -v lintian >/dev/null || fail "lintian not found (run scripts/deps)"
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
if grep -qE '^[EW]:' "$work/lintian.log"; then
  cat "$work/lintian.log" >&2
  fail "lintian reports errors or warnings"
fi
echo "debian_package: ok ($(basename "$deb"))"
