#!/bin/sh
# Makes a built page installable and playable offline: adds the manifest, the icons the build
# drew, and the service worker, stamped with this build's files and a version taken from their
# contents (a changed file is a new version, which replaces the cached one).
#
# usage: add-offline-files.sh PAGE_DIR ICONS_DIR STAGES
#   PAGE_DIR   the built page (index.html, the .js, the .wasm, the data), written into
#   ICONS_DIR  share/icons/hicolor of the build that drew the icons
#   STAGES     the stage list, whose first background colours the splash and the bars
set -eu
page=$1 icons=$2 stages=$3
here=$(dirname "$0")

for size in 192 512; do
    cp "$icons/${size}x$size/apps/lockstep.png" "$page/icon-$size.png"
done
background=$(sed -n 's/.*"BackgroundColor": *"\(#[0-9A-Fa-f]*\)".*/\1/p' "$stages" | head -n 1)
[ -n "$background" ] || { echo "add-offline-files: $stages: no BackgroundColor" >&2; exit 1; }
sed "s/@BACKGROUND@/$background/g" "$here/manifest.webmanifest" >"$page/manifest.webmanifest"

# Every file the page has, the folder itself ("./", how the page is usually asked for) first.
files="'./'"
for f in $(cd "$page" && ls | grep -v '^service-worker\.js$' | LC_ALL=C sort); do
    files="$files, './$f'"
done
version=$(cd "$page" && ls | grep -v '^service-worker\.js$' | LC_ALL=C sort | xargs cat |
    sha256sum | cut -c 1-16)
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$files|" "$here/service-worker.js" \
    >"$page/service-worker.js"
