#!/bin/bash
# lockstep-sim with a data folder that cannot take a save: a full disk (a tiny tmpfs when this
# machine lets us mount one, a file-size limit otherwise), a read-only folder, the folder being a
# file or a link to nothing, the store being a folder or unreadable. Each run plays a clear, goes
# on to its end, says so in one line on standard error, and leaves the file on disk as it was.
#
# usage: disk_faults.sh SIM OUT_DIR
set -u
. "$(dirname "$0")/stages.sh"
sim=$1
out=$2/disk
mounts=()
cleanup() {
    for m in "${mounts[@]}"; do umount "$m" 2>/dev/null; done
}
trap cleanup EXIT
cleanup
rm -rf "$out"
mkdir -p "$out"
tried=0
skipped=0

fail() {
    echo "disk_faults: $*" >&2
    exit 1
}

stages=$out/stages.json
write_stages "$stages" 3
# A store from an earlier session: stage 1 unlocked, stage 0 to play; a clear would change it.
old='{"format":"lockstep-prefs","version":2,"entries":[
{"key":"UNLOCKED_STAGE","int":1},
{"key":"STAGE_ID","int":0}
]}'

# expect NAME PATTERN FILE [PREFIX...]: a run on "$data" (optionally under PREFIX, e.g. setpriv)
# that clears stage 0 exits 0 with its end line, prints one line matching PATTERN on standard
# error besides the ads' counter, and FILE, when given, is unchanged.
expect() {
    local name=$1 pattern=$2 file=$3
    shift 3
    local sum=""
    [ -n "$file" ] && sum=$(cksum <"$file")
    # Through pipes: a file-size limit would stop the runner's own output files too.
    {
        "$@" "$sim" --stages "$stages" --scene Game --ad-fill never --data-dir "$data" --tap 1.2 --until 12 \
            2>&1 >&3 3>&- | cat >"$out/$name.all"
        echo "${PIPESTATUS[0]}" >"$out/$name.status"
    } 3>&1 | cat >"$out/$name.out"
    local status
    status=$(cat "$out/$name.status")
    grep -v 'inc count=' "$out/$name.all" >"$out/$name.err"
    [ $status = 0 ] || fail "$name: exit $status: $(cat "$out/$name.err")"
    grep -q '"state":"Clear"' "$out/$name.out" || fail "$name: the stage was not cleared"
    tail -n 1 "$out/$name.out" | grep -q '"ev":"end"' || fail "$name: the run did not reach its end"
    [ "$(wc -l <"$out/$name.err")" = 1 ] || fail "$name: not one line on stderr: $(cat "$out/$name.err")"
    grep -q -- "$pattern" "$out/$name.err" || fail "$name: no '$pattern' in: $(cat "$out/$name.err")"
    if [ -n "$file" ]; then
        [ "$(cksum <"$file")" = "$sum" ] || fail "$name: $file changed"
        [ -z "$(find "$(dirname "$file")" -name '*.tmp-*' 2>/dev/null)" ] ||
            fail "$name: a temp file was left"
    fi
    tried=$((tried + 1))
}

skip() {
    echo "disk_faults: skipped $1: $2"
    skipped=$((skipped + 1))
}

# Full disk: the store's folder on a tmpfs of one page, filled up after the old store is in.
data=$out/full
mkdir -p "$data"
if mount -t tmpfs -o size=4k tmpfs "$data" 2>/dev/null; then
    mounts+=("$data")
    printf '%s\n' "$old" >"$data/prefs.txt"
    head -c 1M /dev/zero >"$data/filler" 2>/dev/null
    expect full-tmpfs "could not save preferences: .*No space left on device" "$data/prefs.txt"
else
    printf '%s\n' "$old" >"$data/prefs.txt"
    expect full-ulimit "could not save preferences: .*File too large" "$data/prefs.txt" \
        sh -c 'ulimit -f 0; exec "$@"' sh
fi
# The file-size limit in any case: a different error on the same path.
data=$out/limit
mkdir -p "$data"
printf '%s\n' "$old" >"$data/prefs.txt"
expect file-size-limit "could not save preferences: .*File too large" "$data/prefs.txt" \
    sh -c 'ulimit -f 0; exec "$@"' sh

# Read-only folder: as root, permissions do not stop a write; a read-only mount does.
data=$out/readonly
mkdir -p "$data"
printf '%s\n' "$old" >"$data/prefs.txt"
if mount --bind "$data" "$data" 2>/dev/null && mounts+=("$data") &&
    mount -o remount,bind,ro "$data" 2>/dev/null; then
    expect read-only-mount "could not save preferences: .*Read-only file system" "$data/prefs.txt"
else
    skip read-only-mount "no read-only bind mount here"
fi
data=$out/perm
mkdir -p "$data"
printf '%s\n' "$old" >"$data/prefs.txt"
chmod 755 "$out"
chmod 555 "$data"
chmod 644 "$data/prefs.txt"
if [ "$(id -u)" != 0 ]; then
    expect read-only-folder "could not save preferences: .*Permission denied" "$data/prefs.txt"
elif setpriv --reuid=nobody --regid=nogroup --clear-groups true 2>/dev/null; then
    expect read-only-folder "could not save preferences: .*Permission denied" "$data/prefs.txt" \
        setpriv --reuid=nobody --regid=nogroup --clear-groups
else
    skip read-only-folder "running as root and cannot become nobody"
fi

# The folder is a file: the store in it cannot be read, so nothing is saved over the file.
data=$out/afile
printf 'not a folder\n' >"$data"
expect folder-is-a-file "afile/prefs.txt: cannot be read: Not a directory" "$data"

# The folder is a link to nothing (a drive not mounted yet): nothing is created behind it.
data=$out/dangling
ln -s "$out/not-mounted" "$data"
expect folder-dangling-link "could not save preferences" ""
[ ! -e "$out/not-mounted" ] || fail "folder-dangling-link: the game created the link's target"

# The store is a folder, or a link to nothing: left alone, the game plays from defaults.
data=$out/storedir
mkdir -p "$data/prefs.txt"
touch "$data/prefs.txt/keep"
expect store-is-a-folder "prefs.txt: cannot be read: it is a folder" "$data/prefs.txt/keep"
[ -d "$data/prefs.txt" ] || fail "store-is-a-folder: the folder was replaced"
data=$out/storelink
mkdir -p "$data"
ln -s "$out/elsewhere/prefs.txt" "$data/prefs.txt"
expect store-dangling-link "cannot be read: it is a symbolic link to nothing" ""
[ -L "$data/prefs.txt" ] || fail "store-dangling-link: the link was replaced"

# An unreadable store: as root every file is readable, so the run drops to nobody.
data=$out/unreadable
mkdir -p "$data"
printf '%s\n' "$old" >"$data/prefs.txt"
chmod 777 "$data"
chmod 200 "$data/prefs.txt"
if [ "$(id -u)" != 0 ]; then
    expect store-unreadable "cannot be read: Permission denied" "$data/prefs.txt"
elif setpriv --reuid=nobody --regid=nogroup --clear-groups true 2>/dev/null; then
    chown nobody "$data/prefs.txt"
    expect store-unreadable "cannot be read: Permission denied" "$data/prefs.txt" \
        setpriv --reuid=nobody --regid=nogroup --clear-groups
else
    skip store-unreadable "running as root and cannot become nobody"
fi

echo "disk_faults: $tried cases passed, $skipped skipped"
