#!/bin/sh
# A stage file dropped on the desktop window (SDL's own drop event, pushed at a moment of game
# time) is played as a custom list: the select shows it, its first stage is played and cleared,
# and the store keeps that progress under the list's own keys only. A refused file leaves its
# one line on standard error and the game running.
#   custom_drop.sh LOCKSTEP PNG_CHECK OUT_DIR
set -eu

program=$1 check=$2 out=$3/custom-drop
rm -rf "$out"
mkdir -p "$out"
fail() { echo "custom_drop.sh: $*" >&2; exit 1; }

stage='{"FirstDirections": ["Forward", "Forward", "Forward", "Forward"],
  "SecondDirections": ["Forward", "Forward", "Forward", "Forward"], "FirstPosOffset": [1, 0, 0],
  "Colors": ["#F25F5C", "#247BA0"], "BackgroundColor": "#E0F3FF", "FirstCheckPoints": [],
  "SecondCheckPoints": [], "FirstHoverCheckPoints": [], "SecondHoverCheckPoints": [],
  "FirstLaneGoal": "First"}'
printf '{"stages": [%s, %s]}\n' "$stage" "$stage" >"$out/mine.json"

# The select of the dropped list, with its name and the way back.
xvfb-run -a "$program" --mute --scene Title --data-dir "$out/data" \
  --drop "$out/mine.json@0.5" --screenshot "$out/select.png" --at 1.5
"$check" "$out/select.png" 540 960

# Dropped, its first stage clicked, started and cleared: the clear screen at 8 s.
xvfb-run -a "$program" --mute --scene Title --data-dir "$out/data" \
  --drop "$out/mine.json@0.5" --click StageButton1@1.5 --tap 3.6 \
  --screenshot "$out/clear.png" --at 8
"$check" "$out/clear.png" 540 960
store=$out/data/prefs.txt
grep -q '"UNLOCKED_STAGE_[0-9a-f]\{12\}","int":1' "$store" ||
  fail "no unlock under the list's own key in $store: $(cat "$store")"
if grep -q '"UNLOCKED_STAGE"' "$store"; then
  fail "the shipped list's UNLOCKED_STAGE was written: $(cat "$store")"
fi

# A refused file: one line on standard error, the title still up.
printf '{"stages": 3}\n' >"$out/bad.json"
xvfb-run -a "$program" --mute --scene Title --data-dir "$out/refused" \
  --drop "$out/bad.json@0.5" --screenshot "$out/refused.png" --at 1.5 2>"$out/refused.err"
"$check" "$out/refused.png" 540 960
want="lockstep: bad.json: stages: must be a non-empty list of stages, not 3"
grep -qxF "$want" "$out/refused.err" || fail "no refusal line: $(cat "$out/refused.err")"
