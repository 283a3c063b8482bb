#!/bin/sh
# The colour aid under simulated red-green colour blindness: the same moment of a stage whose
# two colours collide for such players, shot with the aid off and on (the store's choice in
# the data folder), after a swap, then checked by cvd_marks.
#
# usage: colour_aid_cvd.sh GAME CVD_MARKS STAGE_FILE OUT_DIR
set -u
game=$1
check=$2
stages=$3
out=$4/colour-aid
rm -rf "$out"
mkdir -p "$out/off" "$out/on"

fail() {
    echo "colour_aid_cvd: $*" >&2
    exit 1
}

. "$(dirname "$0")/virtual-display.sh"
start_virtual_display "$out"

printf '%s\n' '{"format":"lockstep-prefs","version":2,"entries":[' \
    '{"key":"COLOUR_AID_BOOL","int":1}' ']}' >"$out/on/prefs.txt"
# Play starts at the tick after the first tap; the second swaps the cubes, and the shot
# comes while both rest on their next tiles.
for aid in off on; do
    "$game" --mute --stages "$stages" --stage 0 --data-dir "$out/$aid" --tap 1.2 --tap 1.7 \
        --screenshot "$out/$aid.png" --at 1.95 || fail "the $aid run failed"
done
colours=$(sed -n 's/.*"Colors": \["#\([0-9A-F]*\)", "#\([0-9A-F]*\)"\].*/\1 \2/p' "$stages")
# shellcheck disable=SC2086 # the two colours, split on purpose
"$check" "$out/on.png" "$out/off.png" $colours "$out/cvd"
