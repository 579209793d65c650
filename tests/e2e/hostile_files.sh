#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Hostile input files printed with -o, one at a time and all together: none may crash, hang
# or run out of memory; a FIFO is read like a pipe; what is not a readable regular file gets
# "Cannot open file <path>" (exit 1, the others still print); everything else prints what it
# holds.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdftotext pdfinfo timeout mkfifo
make_workdir
require_nobody_bin
cd "$work"
# Readable by the unprivileged user of the permission case.
chmod 755 "$work"

# Enough for Qt and a page index, far too little for a file held in memory twice.
memory_kb=$((1536 * 1024))
limit=600 # seconds; generous, as CI runs the tests side by side

# quenderly_run OUTPUT FILE...: prints under the time and memory limits; sets $status.
quenderly_run() {
    local out=$1
    shift
    timeout --kill-after=10 "$limit" bash -c 'ulimit -v "$0"; exec "$@"' "$memory_kb" \
        "$QUENDERLY_BIN" -o "$out" "$@" >"$work/out.txt" 2>"$work/err.txt"
    status=$?
}

# Fails on a crash, a hang or a memory failure, with what stderr said.
survived() {
    local what=$1
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        fail "$what: did not finish within ${limit} s"
    elif [ "$status" -ge 128 ]; then
        fail "$what: died of signal $((status - 128)): $(head -c 300 "$work/err.txt")"
    elif grep -qiE "bad_alloc|out of memory|cannot allocate" "$work/err.txt"; then
        fail "$what: ran out of memory: $(head -c 300 "$work/err.txt")"
    else
        return 0
    fi
    return 1
}

# --- the files ---
: >empty.txt
head -c 1048576 "$QUENDERLY_BIN" >binary.bin
head -c 1048576 /dev/zero >nul.txt
# Words, so that wrapping at words has somewhere to break.
yes abcdefg | head -c $((50 * 1024 * 1024)) | tr '\n' ' ' >longline.txt
printf 'ENDOFLONGLINE\n' >>longline.txt
head -c 1000000 /dev/zero | tr '\0' '\t' >tabs.txt
printf 'AFTERTABS\n' >>tabs.txt
printf 'caf\xe9 LATINONE\n\xc3\x28 BROKENSEQ\n\xff\xfe\xf8 STRAYBYTES\n' >invalid_utf8.txt
printf 'CRLFLINE one\r\nLFLINE two\nCRLINE three\rAFTERCR\r\nLASTLINE' >mixed_eol.txt
mkdir folder.d
mkfifo fifo.txt
printf 'SECRETWORD\n' >noread.txt
chmod 000 noread.txt
deep="$work"
while [ ${#deep} -lt 3760 ]; do
    deep="$deep/$(printf 'd%.0s' $(seq 1 200))"
done
mkdir -p "$deep"
long="$deep/$(printf 'f%.0s' $(seq 1 $((4000 - ${#deep} - 5)))).txt"
printf 'DEEPFILE text\n' >"$long"
[ ${#long} -eq 4000 ] || fail "the long path has ${#long} characters, not 4000"

# --- printable files: each prints on its own, exit 0 ---
# file, a word the PDF must hold ("" when it holds no text worth checking)
printable=(
    "empty.txt|"
    "binary.bin|"
    "nul.txt|"
    "longline.txt|ENDOFLONGLINE"
    "tabs.txt|AFTERTABS"
    "invalid_utf8.txt|LATINONE"
    "mixed_eol.txt|AFTERCR"
    "$long|DEEPFILE"
)
for entry in "${printable[@]}"; do
    file=${entry%%|*}
    word=${entry#*|}
    name=$(basename "$file" | cut -c1-24)
    rm -f one.pdf
    quenderly_run one.pdf "$file"
    survived "$name" || continue
    if [ "$status" -ne 0 ]; then
        fail "$name: exit $status: $(head -c 300 err.txt)"
        continue
    fi
    if [ "$file" = empty.txt ]; then
        pass "$name: nothing to print, exit 0"
        continue
    fi
    n=$(pages one.pdf)
    if [ -z "$n" ] || [ "$n" -lt 1 ]; then
        fail "$name: no PDF pages"
    elif [ -n "$word" ] && ! pdftotext one.pdf - 2>/dev/null | grep -q "$word"; then
        fail "$name: $n pages, but '$word' is not in the PDF"
    else
        pass "$name: $n pages${word:+ holding $word}"
    fi
done
# Each kind of line end ends a line; the lone CR stays inside its line.
text=$(quenderly_run eol.pdf mixed_eol.txt; pdftotext -layout eol.pdf - 2>/dev/null)
for w in CRLFLINE LFLINE CRLINE LASTLINE; do
    grep -q "$w" <<<"$text" || fail "mixed line ends: $w missing"
done
grep -q 'three.*AFTERCR' <<<"$text" && pass "a lone CR does not end the line" ||
    fail "a lone CR ended the line"

# --- a FIFO is read once, like a pipe, and printed ---
echo "FIFOWORDS" >fifo.txt &
rm -f fifo.pdf
quenderly_run fifo.pdf fifo.txt
if survived fifo.txt && [ "$status" -eq 0 ] && pdftotext fifo.pdf - | grep -q FIFOWORDS; then
    pass "fifo.txt: read and printed"
else
    fail "fifo.txt: exit $status, stderr: $(head -c 300 err.txt)"
fi

# --- not regular files: refused by name, exit 1, nothing blocks ---
for file in folder.d /dev/zero; do
    case $file in /*) path=$file ;; *) path=$work/$file ;; esac
    rm -f none.pdf
    quenderly_run none.pdf "$file"
    survived "$file" || continue
    if [ "$status" -eq 1 ] && grep -qF "Cannot open file $path" err.txt; then
        pass "$file: Cannot open file, exit 1"
    else
        fail "$file: exit $status, stderr: $(head -c 300 err.txt)"
    fi
done

# --- all of them together: the refused ones are named, the rest still print ---
rm -f all.pdf
# (The two big files were printed above; they would only make this run long.)
quenderly_run all.pdf empty.txt binary.bin nul.txt invalid_utf8.txt mixed_eol.txt folder.d \
    /dev/zero "$long"
if survived "all together"; then
    refused=$(grep -c "Cannot open file" err.txt)
    text=$(pdftotext all.pdf - 2>/dev/null)
    if [ "$status" -eq 1 ] && [ "$refused" -eq 2 ] && grep -q AFTERCR <<<"$text" &&
        grep -q LATINONE <<<"$text" && grep -q DEEPFILE <<<"$text"; then
        pass "all together: 2 refused by name, the others printed, exit 1"
    else
        fail "all together: exit $status, $refused refused, stderr: $(head -c 300 err.txt)"
    fi
fi

# --- a file without read permission, as an unprivileged user (root reads everything) ---
mkdir -m 777 out
mkdir -m 700 home
[ "$(id -u)" -eq 0 ] && chown nobody home
chmod -R a+rX config 2>/dev/null
as_nobody env HOME="$work/home" XDG_RUNTIME_DIR="$work/home" timeout "$limit" \
    "$NOBODY_BIN" -o out/perm.pdf noread.txt mixed_eol.txt >out.txt 2>err.txt
status=$?
if survived "unreadable file" && [ "$status" -eq 1 ] &&
    grep -qF "Cannot open file $work/noread.txt" err.txt &&
    pdftotext out/perm.pdf - 2>/dev/null | grep -q AFTERCR &&
    ! pdftotext out/perm.pdf - 2>/dev/null | grep -q SECRETWORD; then
    pass "unreadable file: Cannot open file, exit 1, the other file printed"
else
    fail "unreadable file: exit $status, stderr: $(head -c 300 err.txt)"
fi

finish
