#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The PDF target cannot be written: a folder the user may not write to, and a disk that
# fills up (a file-size limit; a small tmpfs as well when we may mount one). Each gives a
# clear message and a non-zero exit, leaves no partial file, and keeps an older PDF whole.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdfinfo timeout
make_workdir
require_nobody_bin
cd "$work"
chmod 755 "$work"

# Big enough to overflow the 512 KiB tmpfs below (the writer puts about 1.5 KB on a sheet).
for i in $(seq 1 60000); do echo "line $i of a file long enough to need a megabyte of PDF"; done >big.txt
echo "small" >small.txt

# message: the program's first line on stderr, Qt's own warnings left out.
message() {
    grep -v '^QStandardPaths:' err.txt | head -1 | cut -c1-120
}

# no_leftovers DIR WHAT: the folder holds nothing but what was there before.
no_leftovers() {
    local extra
    extra=$(find "$1" -mindepth 1 -newer big.txt ! -name old.pdf | head -5)
    [ -z "$extra" ] && pass "$2: nothing left behind" || fail "$2: left behind: $extra"
}

# --- a folder the user cannot write to (as nobody: root writes anywhere) ---
mkdir -m 755 locked
chmod -R a+rX config
mkdir -m 700 home
[ "$(id -u)" -eq 0 ] && chown nobody home
as_nobody env HOME="$work/home" XDG_RUNTIME_DIR="$work/home" timeout 120 \
    "$NOBODY_BIN" -o locked/out.pdf small.txt >out.txt 2>err.txt
status=$?
if [ "$status" -ne 0 ] && [ "$status" -lt 124 ] && [ -n "$(message)" ] && [ ! -e locked/out.pdf ]; then
    pass "unwritable folder: exit $status, '$(message)'"
else
    fail "unwritable folder: exit $status, stderr: $(head -c 300 err.txt)"
fi
no_leftovers locked "unwritable folder"

# --- a full disk: the file-size limit makes every write past 256 KiB fail ---
# SIGXFSZ is ignored, as a full disk sends no signal: the writes just fail.
mkdir full
"$QUENDERLY_BIN" -o full/old.pdf small.txt 2>/dev/null
cp full/old.pdf before.pdf
touch -d '1 minute ago' full/old.pdf
sleep 1
touch big.txt
(
    trap '' XFSZ
    ulimit -f 256
    exec timeout 300 "$QUENDERLY_BIN" -o full/old.pdf big.txt
) >out.txt 2>err.txt
status=$?
if [ "$status" -ne 0 ] && [ "$status" -lt 124 ] && [ -n "$(message)" ]; then
    pass "file-size limit: exit $status, '$(message)'"
else
    fail "file-size limit: exit $status, stderr: $(head -c 300 err.txt)"
fi
cmp -s full/old.pdf before.pdf && pass "file-size limit: the older PDF is untouched" ||
    fail "file-size limit: the older PDF was changed"
no_leftovers full "file-size limit"

# --- a full disk for real, when a tmpfs can be mounted here ---
mkdir tiny
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=512k tmpfs tiny 2>/dev/null; then
    on_exit 'umount "$work/tiny" 2>/dev/null'
    touch big.txt
    timeout 300 "$QUENDERLY_BIN" -o tiny/out.pdf big.txt >out.txt 2>err.txt
    status=$?
    if [ "$status" -ne 0 ] && [ "$status" -lt 124 ] && [ -n "$(message)" ] && [ ! -e tiny/out.pdf ]; then
        pass "full tmpfs: exit $status, '$(message)'"
    else
        fail "full tmpfs: exit $status, stderr: $(head -c 300 err.txt)"
    fi
    left=$(ls -A tiny)
    [ -z "$left" ] && pass "full tmpfs: nothing left behind" || fail "full tmpfs: left $left"
    umount tiny
else
    echo "note: cannot mount a tmpfs here; the file-size limit stands in for a full disk"
fi

finish
