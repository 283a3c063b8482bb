#!/bin/sh
# The desktop program's screenshot and window faults under a virtual display, each a failure
# with one line on standard error: a destination that cannot take the file is refused before
# the run with exit 2 (a day of game time would outlast the test), a write that runs out of
# room (a file-size limit standing in for a full disk) fails and leaves the old file, and an
# absurd window is bounded by the display with a line saying so.
#
# usage: screenshot_faults.sh GAME PNG_CHECK OUT_DIR
set -u
game=$1
check=$2
out=$3/faults
rm -rf "$out"
mkdir -p "$out"

fail() {
    echo "screenshot_faults: $*" >&2
    exit 1
}

. "$(dirname "$0")/virtual-display.sh"
start_virtual_display "$out"

# expect STATUS PATTERN ARGS...: the game run with ARGS exits STATUS with one line matching
# PATTERN on standard error.
expect() {
    status=$1
    pattern=$2
    shift 2
    sh -c "$limit"' exec "$@"' sh "$game" --mute --data-dir "$out/data" "$@" 2>"$out/err"
    got=$?
    [ "$got" = "$status" ] || fail "$*: exit $got, not $status: $(cat "$out/err")"
    [ "$(wc -l <"$out/err")" = 1 ] || fail "$*: not one line on stderr: $(cat "$out/err")"
    grep -q -- "$pattern" "$out/err" || fail "$*: no '$pattern' in: $(cat "$out/err")"
}

limit=""
expect 2 "^lockstep: --screenshot /dev/full: cannot be written: not a regular file$" \
    --screenshot /dev/full --at 86400
expect 2 "^lockstep: --screenshot $out/missing/shot.png: .*: No such file or directory$" \
    --screenshot "$out/missing/shot.png" --at 86400

echo "an older screenshot" >"$out/full.png"
limit='ulimit -f 16; trap "" XFSZ;'
expect 1 "^lockstep: --screenshot $out/full.png: cannot be written: File too large$" \
    --screenshot "$out/full.png" --at 0.5
[ "$(cat "$out/full.png")" = "an older screenshot" ] || fail "the failed write replaced the file"
[ -z "$(find "$out" -maxdepth 1 -name '.png-*')" ] || fail "a temp file was left behind"

limit=""
expect 0 "^lockstep: a window of 16384x16384 .* opens at 1280x1024$" \
    --window 16384x16384 --screenshot "$out/big.png" --at 2
"$check" "$out/big.png" 1280 1024
