#!/bin/bash
# Pieces the game needs from outside, missing: a stage file that is absent, unreadable or a
# folder, and no display, end both programs with one line and exit 2; no sound device is a
# silent run that plays on, and no font one without text that says so once.
#
# usage: missing_pieces.sh SIM GAME OUT_DIR
set -u
sim=$1
game=$2
out=$3/missing
rm -rf "$out"
mkdir -p "$out"
tried=0

fail() {
    echo "missing_pieces: $*" >&2
    exit 1
}

# expect NAME STATUS PATTERN COMMAND...: exits STATUS with one line matching PATTERN on stderr
# (the ads' counter aside).
expect() {
    local name=$1 status=$2 pattern=$3
    shift 3
    "$@" >"$out/$name.out" 2>"$out/$name.all"
    local got=$?
    grep -v 'inc count=' "$out/$name.all" >"$out/$name.err"
    [ "$got" = "$status" ] || fail "$name: exit $got, not $status: $(cat "$out/$name.err")"
    [ "$(wc -l <"$out/$name.err")" = 1 ] || fail "$name: not one line on stderr: $(cat "$out/$name.err")"
    grep -q -- "$pattern" "$out/$name.err" || fail "$name: no '$pattern' in: $(cat "$out/$name.err")"
    tried=$((tried + 1))
}

unreadable=$out/unreadable.json
echo '{"stages":[]}' >"$unreadable"
chmod 000 "$unreadable"
as_nobody=()
if [ "$(id -u)" = 0 ]; then as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups); fi
chmod 755 "$out"

for program in sim game; do
    run=("$sim" --data-dir "$out/data-$program" --until 1)
    [ $program = game ] && run=(env -u DISPLAY SDL_VIDEODRIVER=x11 "$game" --mute
                                --data-dir "$out/data-$program")
    expect $program-stages-missing 2 "$out/none.json: cannot be read: No such file" \
        "${run[@]}" --stages "$out/none.json"
    expect $program-stages-folder 2 "$out: is a directory, not a stage file" \
        "${run[@]}" --stages "$out"
    expect $program-stages-unreadable 2 "$unreadable: cannot be read: Permission denied" \
        "${as_nobody[@]}" "${run[@]}" --stages "$unreadable"
done

# No display at all: the desktop program says so and stops.
expect game-no-display 2 "^lockstep: no window: " \
    env -u DISPLAY SDL_VIDEODRIVER=x11 "$game" --data-dir "$out/data-game" --screenshot "$out/a.png" --at 1

# No sound device: a virtual display but an audio driver that does not exist; the run is silent
# and its screenshot still arrives.
. "$(dirname "$0")/../desktop/virtual-display.sh"
start_virtual_display "$out"
SDL_AUDIODRIVER=no-such-driver \
    "$game" --data-dir "$out/data-game" --screenshot "$out/silent.png" --at 1 \
    >"$out/silent.out" 2>"$out/silent.err"
status=$?
[ $status = 0 ] || fail "no-audio: exit $status: $(cat "$out/silent.err")"
[ -s "$out/silent.png" ] || fail "no-audio: no screenshot"
[ "$(grep -cv 'inc count=' "$out/silent.err")" -le 1 ] ||
    fail "no-audio: more than one line: $(cat "$out/silent.err")"
tried=$((tried + 1))

# No font: the font folder hidden under an empty tmpfs in a mount namespace of the run's own.
fonts=/usr/share/fonts/truetype/dejavu
if unshare -m true 2>/dev/null; then
    unshare -m sh -c 'mount -t tmpfs tmpfs "$0" && exec "$@"' \
        "$fonts" "$game" --mute --data-dir "$out/data-game" --scene Select \
        --screenshot "$out/nofont.png" --at 1 >"$out/nofont.out" 2>"$out/nofont.err"
    status=$?
    [ $status = 0 ] || fail "no-font: exit $status: $(cat "$out/nofont.err")"
    [ -s "$out/nofont.png" ] || fail "no-font: no screenshot"
    [ "$(grep -c "^lockstep: font $fonts/.*text is not drawn$" "$out/nofont.err")" = 1 ] ||
        fail "no-font: not one line about the font: $(cat "$out/nofont.err")"
    tried=$((tried + 1))
else
    echo "missing_pieces: skipped no-font: no private mount namespace here"
fi

echo "missing_pieces: $tried cases passed"
