#!/bin/sh
# Runs the desktop program under a virtual display, then checks what it wrote.
#   run-desktop-test.sh screenshot LOCKSTEP PNG_CHECK OUT_DIR SCENE
#     a 540x960 screenshot of SCENE at 2 s of game time that is not blank
#   run-desktop-test.sh clicks LOCKSTEP ONSET_SPACING OUT_DIR
#     the demo's clicks, recorded by SDL's disk audio driver, 0.5 s apart to 1 ms; up to three
#     recordings, since a machine busy with other work can starve the sound queue for a moment
#     (a misplaced click fails every one)
#   run-desktop-test.sh pad LOCKSTEP PNG_CHECK OUT_DIR
#     SDL's synthetic controller alone: the title's play, the stage select's grid walked to its
#     third stage (a screenshot shows the focus ring there), and that stage started and saved
#   run-desktop-test.sh layouts LOCKSTEP PNG_CHECK OUT_DIR
#     the data folder's controller layouts are tried whenever the controller subsystem starts
set -eu

test=$1 program=$2 check=$3 out=$4
case "$test" in
screenshot)
  scene=$5
  xvfb-run -a "$program" --mute --scene "$scene" --data-dir "$out" \
    --screenshot "$out/$scene.png" --at 2
  "$check" "$out/$scene.png" 540 960
  ;;
clicks)
  for try in 1 2 3; do
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/clicks.raw" xvfb-run -a "$program" \
      --scene Demo --data-dir "$out" --screenshot "$out/clicks.png" --at 3.2
    if "$check" "$out/clicks.raw" 0.5 0.001; then exit 0; fi
    echo "run-desktop-test.sh: recording $try of 3 missed" >&2
  done
  exit 1
  ;;
pad)
  # Thirty stages open, so the grid has room to move; the focus ring's dark band is 1A1A1F.
  data="$out/pad"
  rm -rf "$data"
  mkdir -p "$data"
  printf '{"format":"lockstep-prefs","version":2,"entries":[\n{"key":"UNLOCKED_STAGE","int":30}\n]}\n' \
    >"$data/prefs.txt"
  # Play, then up to the header's back button and down onto the first stage, then right twice.
  walk="--pad a@2.5 --pad a@3 --pad up@5 --pad up@5.2 --pad up@5.4 --pad up@5.6 --pad up@5.8
        --pad up@6 --pad down@6.2 --pad right@6.4 --pad right@6.6"
  # shellcheck disable=SC2086
  xvfb-run -a "$program" --mute --data-dir "$data" $walk --screenshot "$out/pad-select.png" --at 7
  "$check" "$out/pad-select.png" 540 960 +1A1A1F
  # shellcheck disable=SC2086
  xvfb-run -a "$program" --mute --data-dir "$data" $walk --pad a@7 \
    --screenshot "$out/pad-game.png" --at 9
  "$check" "$out/pad-game.png" 540 960
  if ! grep -q '"key":"STAGE_ID","int":2}' "$data/prefs.txt"; then
    echo "run-desktop-test.sh: the pad's stage is not the one saved:" >&2
    cat "$data/prefs.txt" >&2
    exit 1
  fi
  ;;
layouts)
  # Controller layouts in the data folder reach SDL however late its controller subsystem
  # starts: after the first frame, or before it for a scripted pad. A folder in the file's
  # place is refused with a line, which shows the layouts were tried.
  for run in "--at 0" "--at 0.5" "--pad a@0.2 --at 0.5"; do
    data="$out/layouts"
    rm -rf "$data"
    mkdir -p "$data/gamecontrollerdb.txt"
    # shellcheck disable=SC2086
    xvfb-run -a "$program" --mute --data-dir "$data" $run --screenshot "$out/layouts.png" \
      2>"$out/layouts.err"
    if ! grep -q "gamecontrollerdb.txt: not read as controller layouts: not a regular file" \
      "$out/layouts.err"; then
      echo "run-desktop-test.sh: the layouts were never tried ($run):" >&2
      cat "$out/layouts.err" >&2
      exit 1
    fi
  done
  ;;
*)
  echo "run-desktop-test.sh: no test named $test" >&2
  exit 2
  ;;
esac
