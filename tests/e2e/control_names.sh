#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Names with control characters (an escape sequence, a line break, a bell, a C1 CSI) reach
# no terminal, PDF title or queue raw: messages, the PDF's /Title and the CUPS job name
# show them escaped, and a name's line break cannot forge a line of the program's own.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdfinfo timeout
make_workdir
cd "$work"
export HOME=$work/home
mkdir -p "$HOME"

evil=$'red\e[31m\nquenderly: job 99 queued on fake\a\xc2\x9b2J'
shown='red\x1b[31m\nquenderly: job 99 queued on fake\x07\u009b2J'
printf 'a line\n' >"$evil.txt"

# raw_free WHAT FILE: FILE holds no control character but its line breaks, and no C1.
raw_free() {
    if LC_ALL=C tr -d '\n' <"$2" | LC_ALL=C grep -q '[[:cntrl:]]' ||
        LC_ALL=C grep -q $'\xc2[\x80-\x9f]' "$2"; then
        fail "$1: raw control characters: $(od -c "$2" | head -5)"
    else
        pass "$1: no raw control character"
    fi
}
# shows WHAT FILE: FILE shows the escaped name.
shows() {
    grep -qF "$shown" "$2" && pass "$1 shows the name escaped" || fail "$1: $(od -c "$2" | head -5)"
}

expect_status 1 "a missing file" "$QUENDERLY_BIN" -o out.pdf "$evil.missing" "$evil.txt"
raw_free "its message" err.txt
shows "its message" err.txt
[ "$(grep -c '^quenderly: job' err.txt)" = 0 ] && pass "no forged line" || fail "a forged line: $(cat err.txt)"
pdfinfo out.pdf >info.txt 2>&1
raw_free "the PDF's title" info.txt
grep -qF "Title:           $shown.txt" info.txt && pass "the PDF's title is escaped" ||
    fail "pdfinfo: $(grep Title info.txt | od -c | head -3)"

printf 'from a pipe\n' | "$QUENDERLY_BIN" -o title.pdf --title "$evil" >out.txt 2>err.txt
pdfinfo title.pdf >info.txt 2>&1
raw_free "a --title in the PDF's title" info.txt

expect_status 1 "a target in a missing folder" "$QUENDERLY_BIN" -o "$evil/x.pdf" "$evil.txt"
raw_free "its message" err.txt
shows "its message" err.txt

expect_status 2 "an unknown long option" "$QUENDERLY_BIN" "--x$evil" -o out.pdf "$evil.txt"
raw_free "its message" err.txt
"$QUENDERLY_BIN" "-x$evil" -o out.pdf "$evil.txt" >out.txt 2>err.txt
raw_free "an unknown switch's warning" err.txt

if command -v cupsd >/dev/null && command -v lpadmin >/dev/null; then
    start_private_cups
    expect_status 0 "a job on a queue" timeout 120 "$QUENDERLY_BIN" -d quenderly-test --wait "$evil.txt"
    raw_free "its messages" err.txt
    job=$(last_job)
    head -1 "$cups_dir/jobs/$job.info" >title.txt
    raw_free "the CUPS job name" title.txt
    grep -qF "title=$shown.txt" title.txt && pass "the CUPS job name is escaped" ||
        fail "job name: $(od -c title.txt | head -3)"
    expect_status 1 "a queue named with controls" "$QUENDERLY_BIN" -d "$evil" "$evil.txt"
    raw_free "its message" err.txt
else
    echo "SKIP (part): cupsd or lpadmin is not installed"
fi

finish
