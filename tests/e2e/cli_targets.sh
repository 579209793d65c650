#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Output that can never harm a file: -o writes only a regular file or a new name. Devices,
# FIFOs and folders are refused and stay as they were; a read-only file is refused; a link
# is followed and stays a link; names keep their bytes, for output and input alike.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdfinfo pdftotext stat timeout
make_workdir
cd "$work"
settings
echo "TARGETTEXT" >in.txt

# kind_of PATH: what stat says the path is, links not followed.
kind_of() { stat -c '%F %t:%T' "$1" 2>/dev/null; }

# refused WHAT PATH: -o PATH exits 1 with a message naming PATH, and PATH is what it was.
refused() {
    local what=$1 target=$2 before
    before=$(kind_of "$target")
    expect_status 1 "$what is refused" timeout 60 "$QUENDERLY_BIN" -o "$target" in.txt
    grep -q "^quenderly: .*$target" err.txt && pass "the message names $target" ||
        fail "stderr: $(cat err.txt)"
    [ "$(kind_of "$target")" = "$before" ] && pass "$what is still $(kind_of "$target")" ||
        fail "$what became $(kind_of "$target")"
}

if mknod chardev c 1 3 2>/dev/null; then
    refused "a character device" "$work/chardev"
else
    echo "note: mknod needs root; the character device case uses /dev/null only"
fi
refused "/dev/null" /dev/null
mkfifo fifo
refused "a FIFO" "$work/fifo"
mkdir folder
refused "a folder" "$work/folder"
ln -s fifo link-to-fifo
refused "a link to a FIFO" "$work/link-to-fifo"
[ -L link-to-fifo ] && pass "the link stays" || fail "the link was replaced"

# A link is followed: the file it names is replaced, in its own folder; the link stays.
mkdir real
"$QUENDERLY_BIN" -o real/out.pdf in.txt 2>/dev/null
ln -s real/out.pdf link.pdf
echo "OTHER" >other.txt
expect_status 0 "a link to a PDF is written through" "$QUENDERLY_BIN" -o link.pdf other.txt
[ -L link.pdf ] && pass "link.pdf is still a link" || fail "link.pdf was replaced by a file"
pdftotext real/out.pdf - | grep -q OTHER && pass "the file it names holds the new PDF" ||
    fail "real/out.pdf was not replaced"
[ -z "$(ls -A real | grep -v '^out.pdf$')" ] && pass "nothing else left in its folder" ||
    fail "left: $(ls -A real)"
# A link to a new name creates that file.
ln -s real/new.pdf dangling.pdf
expect_status 0 "a link to a new name" "$QUENDERLY_BIN" -o dangling.pdf in.txt
[ -L dangling.pdf ] && [ -f real/new.pdf ] && pass "creates the file it names" ||
    fail "dangling link: $(ls -l dangling.pdf real)"

# Names keep their bytes, in the output and in the input.
out=$'out\xE9.pdf'
expect_status 0 "a name that is not UTF-8" "$QUENDERLY_BIN" -o "$work/$out" in.txt
[ -f "$out" ] && pdfinfo "$out" >/dev/null 2>&1 && pass "is written under its own bytes" ||
    fail "files: $(ls | od -c | head -3)"
[ -z "$(ls | grep -a $'\xEF\xBF\xBD')" ] && pass "no replacement character in any name" ||
    fail "a name was mangled"
input=$'in\xE9\xFF.txt'
echo "LATINTEXT" >"$input"
mkdir $'dir\xE9'
expect_status 0 "an input name that is not UTF-8" "$QUENDERLY_BIN" -o $'dir\xE9/x.pdf' "$input"
pdftotext $'dir\xE9/x.pdf' - | grep -q LATINTEXT && pass "opens and prints under its own bytes" ||
    fail "the input's text is missing"

# A read-only file is refused, as a user who may not write it (root writes anything).
require_nobody_bin
mkdir -m 777 shared
"$QUENDERLY_BIN" -o shared/ro.pdf in.txt 2>/dev/null
chmod 444 shared/ro.pdf
cp in.txt shared/in.txt && chmod 644 shared/in.txt
before=$(md5sum <shared/ro.pdf)
as_nobody env XDG_CONFIG_HOME="$work/shared/config" "$NOBODY_BIN" -o "$work/shared/ro.pdf" \
    "$work/shared/in.txt" >out.txt 2>err.txt
status=$?
[ "$status" -eq 1 ] && grep -q "read-only" err.txt && pass "a read-only file is refused" ||
    fail "read-only: exit $status, $(cat err.txt)"
[ "$(md5sum <shared/ro.pdf)" = "$before" ] && pass "and left as it was" || fail "ro.pdf changed"

finish
