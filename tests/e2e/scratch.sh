# Shared start of the end-to-end scripts that need no display: resolves the
# binary under test, checks ImageMagick is there and moves into a scratch
# folder removed on exit. Sourced, not run; sets $binary and $work and
# defines fail().
# Usage: start_scratch NAME path/to/morvane

start_scratch()
{
    scratch_name=$1
    binary=${2:?usage: $scratch_name path/to/morvane}
    [ -x "$binary" ] || { echo "$scratch_name: not an executable: $binary" >&2; exit 2; }
    binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")
    command -v convert >/dev/null || { echo "$scratch_name: ImageMagick is missing (run scripts/deps)" >&2; exit 2; }

    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cd "$work" || exit 2
}

fail() { echo "$scratch_name: FAIL: $*" >&2; exit 1; }
