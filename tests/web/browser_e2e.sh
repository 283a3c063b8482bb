#!/usr/bin/env bash
# The page built by scripts/build-web, played in Debian's headless Chromium through
# playwright-core (installed here, into OUT_DIR, from npm; it downloads no browser of its own).
# build-web prints the payload; the test, the page load to first frame time.
# Exit 77 (skipped) when em++ or chromium is missing; scripts/install-deps installs both.
# Usage: browser_e2e.sh LOCKSTEP_SIM STAGECHECK OUT_DIR
set -euo pipefail
sim=$1 stagecheck=$2 out=$3
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
playwright=playwright-core@1.66.1
for tool in em++ chromium node npm; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool not found, so there is no page to play in a browser (scripts/install-deps installs it)"
    exit 77
  fi
done

mkdir -p "$out/npm"
if [ ! -f "$out/npm/node_modules/playwright-core/package.json" ] ||
   [ "$(node -p "require('$out/npm/node_modules/playwright-core/package.json').version")" != "${playwright#*@}" ]; then
  npm install --prefix "$out/npm" --no-audit --no-fund --silent "$playwright"
fi
"$source_dir/scripts/build-web"
cd "$source_dir"
NODE_PATH="$out/npm/node_modules" node tests/web/e2e.js build-web "$sim" "$stagecheck" \
  assets/stages.json "$out/screenshots"
