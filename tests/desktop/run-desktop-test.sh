#!/bin/sh
# Runs the desktop program under a virtual display, then checks what it wrote.
#   run-desktop-test.sh screenshot LOCKSTEP PNG_CHECK OUT_DIR SCENE
#     a 540x960 screenshot of SCENE at 2 s of game time that is not blank
#   run-desktop-test.sh clicks LOCKSTEP ONSET_SPACING OUT_DIR
#     the demo's clicks, recorded by SDL's disk audio driver, 0.5 s apart to 1 ms; up to three
#     recordings, since a machine busy with other work can starve the sound queue for a moment
#     (a misplaced click fails every one)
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
*)
  echo "run-desktop-test.sh: no test named $test" >&2
  exit 2
  ;;
esac
