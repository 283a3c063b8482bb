#!/bin/bash
# Kills lockstep-sim with SIGKILL at random moments while it plays stage after stage (each clear
# saves), restarts it on the same data folder each time, and checks what a player would see: the
# store loads without a complaint, and no progress the killed run had saved is gone.
#
# usage: kill_test.sh SIM OUT_DIR [KILLS]
set -u
. "$(dirname "$0")/stages.sh"
sim=$1
out=$2/kill
kills=${3:-200}
rm -rf "$out"
mkdir -p "$out"
data=$out/data

fail() {
    echo "kill_test: $*" >&2
    exit 1
}

# One tap per round is scheduled ahead: every round lasts 6.5 s of game time.
stages=$out/stages.json
write_stages "$stages" 400
play=(--stages "$stages" --scene Game --ad-fill never --data-dir "$data" --until 300)
for round in $(seq 0 45); do play+=(--tap "$((round * 65 + 12))e-1"); done

# The stored UNLOCKED_STAGE as a start-up reads it: a short run that must load the store without
# a word on standard error and print its contents at the end.
loaded() {
    "$sim" --stages "$stages" --data-dir "$data" --until 0.05 >"$out/check.out" 2>"$out/check.err"
    local status=$?
    [ $status = 0 ] || fail "after kill $1: the restart exited $status: $(cat "$out/check.err")"
    if grep -q . "$out/check.err"; then
        fail "after kill $1: the store did not load cleanly: $(cat "$out/check.err")"
    fi
    local end
    end=$(tail -n 1 "$out/check.out")
    case $end in *'"ev":"end"'*) ;; *) fail "after kill $1: no end line: $end" ;; esac
    case $end in
        *'"UNLOCKED_STAGE":'*) end=${end#*\"UNLOCKED_STAGE\":}; echo "${end%%[,\}]*}" ;;
        *) echo 0 ;;
    esac
}

# The highest stage a killed run's own lines prove saved: a Clear of stage s saves s + 1 at
# the end of its frame, so any line of a later frame means that save finished.
proven() {
    awk '
        match($0, /"frame":[0-9]+/) { frame = substr($0, RSTART + 8, RLENGTH - 8) + 0 }
        /"state":"Loading","id":/ { match($0, /"id":-?[0-9]+/); id = substr($0, RSTART + 5, RLENGTH - 5) + 0 }
        /"state":"Clear"/ { clearFrame = frame; clearOf = id + 1 }
        clearFrame && frame > clearFrame { if (clearOf > best) best = clearOf; clearFrame = 0 }
        END { print best + 0 }
    ' "$1"
}

before=0
saves=0
moves=0
proof=0
for kill in $(seq 1 "$kills"); do
    # Near the end of the list the last clear leaves the game scene: start a new player instead.
    if [ "$before" -gt 350 ]; then
        rm -rf "$data"
        before=0
    fi
    "$sim" "${play[@]}" >"$out/run.out" 2>/dev/null &
    pid=$!
    # Anywhere in the first second: from start-up and loading to deep in a run of clears.
    sleep "0.$(printf '%03d' $((RANDOM % 1000)))"
    kill -KILL $pid 2>/dev/null
    wait $pid 2>/dev/null
    now=$(loaded "$kill") || exit 1
    seen=$(proven "$out/run.out")
    [ "$now" -ge "$before" ] || fail "kill $kill: UNLOCKED_STAGE went down from $before to $now"
    [ "$now" -ge "$seen" ] || fail "kill $kill: the run had saved UNLOCKED_STAGE $seen; $now loaded"
    if [ "$now" -gt "$before" ]; then
        saves=$((saves + 1))
        moves=$((moves + now - before))
    fi
    [ "$seen" -gt 0 ] && proof=$((proof + 1))
    before=$now
done
left=$(find "$data" -name '*.tmp-*' | wc -l)
echo "kill_test: $kills kills survived; $saves after new progress ($moves stages in all)," \
    "$proof with a save the run's own lines prove;" \
    "$left temp files left by killed saves in the last folder"
