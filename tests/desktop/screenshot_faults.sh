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

# One display for every run, started here rather than by xvfb-run for each: xvfb-run's own
# clean-up can fail on a busy machine and replace the game's exit status with its own.
Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$out/display" 2>"$out/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
tries=0
until [ -s "$out/display" ]; do
    kill -0 $xvfb 2>/dev/null || fail "Xvfb did not start: $(cat "$out/xvfb.log")"
    tries=$((tries + 1))
    [ $tries -lt 200 ] || fail "Xvfb gave no display in 20 s"
    sleep 0.1
done
DISPLAY=:$(cat "$out/display")
export DISPLAY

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
