#!/usr/bin/env bash
# The real binary's words on the command line follow the user's language:
# Chinese for a Chinese locale, English for any other (C included), and
# MORVANE_LANG overrides the locale either way. Needs no display.
# Usage: e2e_language.sh path/to/morvane
set -euo pipefail
here=$(dirname "$(realpath "$0")")
# shellcheck source=tests/e2e/scratch.sh
source "$here/scratch.sh"
start_scratch e2e_language "${1:-}"

convert -size 40x30 xc:white in.png

# locale, MORVANE_LANG ("" for unset), expected status, expected text on
# standard error or output, arguments...
check() {
    local locale=$1 override=$2 status=$3 expected=$4
    shift 4
    local environment=(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE -u MORVANE_LANG
                       -u DISPLAY -u WAYLAND_DISPLAY "LANG=$locale")
    [ -n "$override" ] && environment+=("MORVANE_LANG=$override")
    local got=0
    "${environment[@]}" "$binary" "$@" >out 2>err || got=$?
    [ "$got" -eq "$status" ] || fail "LANG=$locale MORVANE_LANG=$override $*: status $got, expected $status"
    grep -qF -- "$expected" out err ||
        fail "LANG=$locale MORVANE_LANG=$override $*: no '$expected' in: $(cat out err)"
}

# The window's command line.
check zh_CN.UTF-8 "" 0 "用法：morvane [选项] [图片]" --help
check C "" 0 "Usage: morvane [options] [picture]" --help
check zh_CN.UTF-8 "" 2 "未知选项 --bogus" --bogus
check en_US.UTF-8 "" 2 "unknown option --bogus" --bogus
check C "" 2 "unknown option --bogus" --bogus
check fr_FR.UTF-8 "" 2 "unknown option --bogus" --bogus
check zh_TW.UTF-8 "" 2 "未知选项 --bogus" --bogus
check en_US.UTF-8 zh_CN 2 "未知选项 --bogus" --bogus
check zh_CN.UTF-8 en 2 "unknown option --bogus" --bogus

# morvane compose: a usage error, a file that fails, and the summary.
check zh_CN.UTF-8 "" 2 "请用 -o 指定输出文件，或用 --out-dir 指定输出文件夹" compose --text Hi in.png
check C "" 2 "give an output file with -o or an output folder with --out-dir" compose --text Hi in.png
check zh_CN.UTF-8 "" 1 "失败：missing.png：文件不存在" compose --text Hi -o out.png missing.png
check C "" 1 "Failed: missing.png: The file does not exist" compose --text Hi -o out.png missing.png
check C "" 1 "0 written, 1 failed" compose --text Hi -o out.png missing.png
check zh_CN.UTF-8 en 0 "1 written, 0 failed" compose --text Hi -o out.png in.png
check en_US.UTF-8 zh_CN 0 "已完成 1 个，失败 0 个" compose --text Hi -o out.png in.png
check C "" 0 "Usage: morvane compose --text TEXT" compose --help
check C "" 0 "--gravity WHERE" compose --help
check zh_CN.UTF-8 "" 2 "不能写出 .gif 格式的图片" compose --text Hi -o out.gif in.png
check C "" 2 "cannot write .gif pictures" compose --text Hi -o out.gif in.png
check C "" 0 "Warning: font “No Such Face” not found" compose --text Hi --font "No Such Face" -o out.png in.png
echo "e2e_language: ok"
