#!/bin/sh
# Installs the build into a fresh prefix and starts the installed game the way a desktop
# launcher would: the program, its stage list, a .desktop entry and its icons in the standard
# places, the entry's Exec run with only the prefix's bin on the search path, from a folder
# with no source tree. The installed stage list is given a background of its own first, so the
# screenshot shows the installed data was the one read.
#
# usage: install_test.sh BUILD_DIR PNG_CHECK OUT_DIR
set -u
build=$1
check=$2
out=$3/install
prefix=$out/prefix
rm -rf "$out"
mkdir -p "$out/elsewhere"

fail() {
    echo "install_test: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >"$out/install.log" 2>&1 ||
    fail "cmake --install failed: $(tail -5 "$out/install.log")"

entry=$prefix/share/applications/lockstep.desktop
for file in bin/lockstep share/lockstep/stages.json share/applications/lockstep.desktop \
    share/icons/hicolor/192x192/apps/lockstep.png share/icons/hicolor/512x512/apps/lockstep.png; do
    [ -s "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/lockstep" ] || fail "bin/lockstep is not executable"

# key NAME: the entry's value for NAME.
key() { sed -n "s/^$1=//p" "$entry"; }
[ "$(sed -n 1p "$entry")" = "[Desktop Entry]" ] || fail "the entry does not start with its group"
[ "$(key Type)" = Application ] || fail "the entry is not an application"
icon=$(key Icon)
[ -s "$prefix/share/icons/hicolor/512x512/apps/$icon.png" ] ||
    fail "the entry's icon '$icon' is not among the installed icons"
exec_line=$(key Exec)
program=${exec_line%% *}
[ "$(PATH=$prefix/bin command -v "$program")" = "$prefix/bin/lockstep" ] ||
    fail "the entry's Exec '$exec_line' does not start the installed program"

sed -i '0,/"BackgroundColor": "#[0-9A-Fa-f]*"/s//"BackgroundColor": "#2050A0"/' \
    "$prefix/share/lockstep/stages.json"

. "$(dirname "$0")/virtual-display.sh"
start_virtual_display "$out"
cd "$out/elsewhere" || fail "no folder $out/elsewhere"
PATH=$prefix/bin:/usr/bin:/bin $exec_line --mute --scene Game --data-dir "$out/data" \
    --screenshot "$out/installed.png" --at 2 2>"$out/err" ||
    fail "the installed program failed: $(cat "$out/err")"
"$check" "$out/installed.png" 540 960 2050A0
