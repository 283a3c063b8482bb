#!/usr/bin/env bash
# The wasm runner (Debian's emscripten, under node) prints exactly the lines, messages and exit
# statuses of the native one, so the two toolchains never drift apart: every shipped stage with
# and without taps (scripts/compare-sim), then scripted runs through the other scenes, the back
# action, another frame time, manual advertisements and rejected input.
# Usage: wasm_sim_matches_native.sh NATIVE_SIM OUT_DIR. Exit 77 (skipped) without em++.
set -euo pipefail
native=$1
out=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
if ! command -v em++ >/dev/null; then
  echo "skipped: em++ not found, so there is no wasm runner to compare (scripts/install-deps installs emscripten)"
  exit 77
fi
command -v node >/dev/null || { echo "node not found (scripts/install-deps installs nodejs)"; exit 1; }

sim_js=$("$source_dir/scripts/build-web" --sim)
mkdir -p "$out"
wasm="$out/lockstep-sim-wasm"
printf '#!/bin/sh\nexec node %q "$@"\n' "$source_dir/$sim_js" >"$wasm"
chmod +x "$wasm"
cd "$source_dir"

stages=assets/stages.json
runs=(
  "--stages $stages --scene Select --click StageButton1@1 --until 4"
  "--stages $stages --stage 2 --back 0.3 --click ResumeButton@1 --tap 1.6 --until 5"
  "--stages $stages --stage 3 --dt 0.01 --tap 0.7 --tap 1.9 --until 6"
  "--stages $stages --stage 1 --ad-fill manual --tap 0.5 --click AdCloseButton@4 --until 8"
  "--stages $stages --ad-fill fail --until 3 --data-dir DATA"
  "--stages $stages --stage 99"
  "--stages $stages --dt 0x1"
  "--stages $stages --scene Nowhere"
  "--stages tests/web/no-such-stages.json"
)

# Each program's lines, then its standard error and exit status, for every run.
play() {
  local sim=$1 data
  data=$(mktemp -d)
  for run in "${runs[@]}"; do
    echo "# $run"
    status=0
    # shellcheck disable=SC2086  # each run is a list of words
    "$sim" ${run//DATA/$data} 2>"$data/err" || status=$?
    echo "# stderr:"
    cat "$data/err"
    echo "# exit $status"
  done
  rm -rf "$data"
  scripts/compare-sim --lines "$sim"
}

play "$native" >"$out/native.txt"
play "$wasm" >"$out/wasm.txt"
if ! diff -u "$out/native.txt" "$out/wasm.txt" >"$out/diff.txt"; then
  echo "the wasm runner differs from the native one (first lines of $out/diff.txt):"
  head -40 "$out/diff.txt"
  exit 1
fi
echo "the wasm runner matches the native one: $(wc -l <"$out/native.txt") lines"
