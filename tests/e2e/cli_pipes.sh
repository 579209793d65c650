#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pipes in and out: standard input with and without '-', a print without files reading a
# pipe, <(...), FIFOs, --title, '-o -' into pdfinfo; the private copies are removed at the
# end and on signals, and signals ignored at the start stay ignored (nohup).
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdftotext pdfinfo timeout
make_workdir
cd "$work"
export TMPDIR=$work/tmp
mkdir -m 700 "$TMPDIR"
settings "Footer Options=0"

leftovers() { ls -A "$TMPDIR"; }
# has_text PDF WORD: the PDF's text holds WORD.
has_text() { pdftotext "$1" - 2>/dev/null | grep -q -- "$2"; }
# header PDF: the first line of the first page (the header's file name).
header() { pdftotext -l 1 "$1" - 2>/dev/null | head -1; }

printf 'PIPEDTEXT one\nPIPEDTEXT two\n' >in.txt

# How the input arrives @ the command @ the name the header shows
while IFS='@' read -r what command name; do
    rm -f out.pdf
    bash -c "$command" >out.txt 2>err.txt
    status=$?
    if [ "$status" -eq 0 ] && has_text out.pdf PIPEDTEXT; then
        pass "$what prints"
    else
        fail "$what: exit $status, stderr $(head -c 300 err.txt)"
    fi
    header out.pdf | grep -Eq -- "$name" && pass "$what: the header shows $name" ||
        fail "$what: header '$(header out.pdf)'"
    [ -z "$(leftovers)" ] && pass "$what: no copy left" || fail "$what: left $(leftovers)"
done <<TABLE
a pipe into '-'@cat in.txt | "$QUENDERLY_BIN" -o out.pdf -@^stdin$
a pipe without a file@cat in.txt | "$QUENDERLY_BIN" -o out.pdf@^stdin$
redirected standard input without a file@"$QUENDERLY_BIN" -o out.pdf <in.txt@^stdin$
'-' as the file@"$QUENDERLY_BIN" -o out.pdf - <in.txt@^stdin$
--title names standard input@"$QUENDERLY_BIN" -o out.pdf --title=report.log <in.txt@^report.log$
--title with a slash@"$QUENDERLY_BIN" -o out.pdf --title=logs/today <in.txt@^logs/today$
--title of a dot@"$QUENDERLY_BIN" -o out.pdf --title=. <in.txt@^\.$
--title of 256 bytes@"$QUENDERLY_BIN" -o out.pdf --title=$(printf 'x%.0s' $(seq 256)) <in.txt@^xxxxxxxxxxxxxxxxxxxx
process substitution@"$QUENDERLY_BIN" -o out.pdf <(cat in.txt)@^[0-9]+$
TABLE

# A file and standard input, in command-line order.
printf 'FILEFIRST\n' >first.txt
settings "Footer Options=0" "Rows=1" "Columns=1" "Page Break Option=0"
"$QUENDERLY_BIN" -o both.pdf first.txt - <in.txt 2>err.txt
[ "$(pages both.pdf)" = 2 ] && pdftotext -f 1 -l 1 both.pdf - | grep -q FILEFIRST &&
    pdftotext -f 2 -l 2 both.pdf - | grep -q PIPEDTEXT && pass "a file, then standard input" ||
    fail "file and stdin: $(cat err.txt)"
settings "Footer Options=0"

# A FIFO is read once, while its writer writes.
mkfifo fifo
(sleep 0.5; cat in.txt) >fifo &
expect_status 0 "a FIFO prints" timeout 60 "$QUENDERLY_BIN" -o fifo.pdf fifo
has_text fifo.pdf PIPEDTEXT && pass "with the FIFO's text" || fail "fifo.pdf lacks the text"
header fifo.pdf | grep -qx "fifo" && pass "under the FIFO's name" || fail "header: $(header fifo.pdf)"

# '-o -': the PDF on standard output, and nothing else there; a failed job writes nothing.
"$QUENDERLY_BIN" -o - in.txt 2>err.txt | pdfinfo - >info.txt 2>&1
grep -q "^Pages: *1" info.txt && pass "-o - pipes a whole PDF into pdfinfo -" ||
    fail "pdfinfo -: $(cat info.txt) $(cat err.txt)"
# Standard output named as a file, when it is a pipe, is written as '-' is.
for name in /dev/stdout /proc/self/fd/1; do
    "$QUENDERLY_BIN" -o "$name" in.txt 2>err.txt | pdfinfo - >info.txt 2>&1
    grep -q "^Pages: *1" info.txt && pass "-o $name into a pipe works as -o -" ||
        fail "-o $name: $(cat info.txt) $(cat err.txt)"
done
"$QUENDERLY_BIN" -o - in.txt 2>/dev/null >stdout.pdf
head -c 5 stdout.pdf | grep -q '%PDF-' && tail -c 6 stdout.pdf | grep -q '%%EOF' &&
    pass "standard output holds exactly the PDF" || fail "stdout starts $(head -c 20 stdout.pdf)"
expect_status 1 "-o - with nothing printable fails" "$QUENDERLY_BIN" -o - missing.txt
[ ! -s out.txt ] && pass "and writes nothing to standard output" ||
    fail "stdout got $(wc -c <out.txt) bytes"
settings "Print odd pages=0" "Print even pages=0"
expect_status 1 "-o - of a stopped job fails" "$QUENDERLY_BIN" -o - in.txt
[ ! -s out.txt ] && pass "and writes nothing to standard output" ||
    fail "stdout got $(wc -c <out.txt) bytes"
settings "Footer Options=0"
[ -z "$(leftovers)" ] && pass "-o - leaves no temporary file" || fail "left $(leftovers)"

# Signals while a FIFO is copied: the writer pauses, a signal arrives. A signal that ends
# the run removes the copy; one ignored at the start stays ignored and the run goes on.
# signal_run NAME SIGNAL WANT PREFIX...: PREFIX runs the program (nohup, a subshell that
# ignores the signal); WANT is "ends" or "continues".
signal_run() {
    local name=$1 signal=$2 want=$3 pid status
    shift 3
    rm -f sig.pdf fifo
    mkfifo fifo
    (printf 'PIPEDTEXT before\n'; sleep 2; printf 'PIPEDTEXT after\n') >fifo &
    local writer=$!
    # A script's background job starts with SIGINT and SIGQUIT ignored: they are set back
    # to their defaults first, so only what the case asks for is ignored.
    env --default-signal=INT,QUIT,HUP,TERM "$@" "$QUENDERLY_BIN" -o sig.pdf fifo \
        >sig-out.txt 2>sig-err.txt &
    pid=$!
    for _ in $(seq 100); do [ -n "$(find "$TMPDIR" -type f 2>/dev/null)" ] && break; sleep 0.02; done
    sleep 0.3
    kill -s "$signal" "$pid" 2>/dev/null
    # nohup and the subshell exec the program, so pid is the program itself.
    wait "$pid"
    status=$?
    # A writer left without a reader would wait on the FIFO for ever.
    kill "$writer" 2>/dev/null
    wait "$writer" 2>/dev/null
    if [ "$want" = ends ]; then
        [ "$status" -ge 128 ] && [ ! -e sig.pdf ] && pass "$name: the run ends (exit $status)" ||
            fail "$name: exit $status"
    else
        [ "$status" -eq 0 ] && has_text sig.pdf "PIPEDTEXT after" &&
            pass "$name: the run goes on and prints everything" ||
            fail "$name: exit $status, $(head -c 200 sig-err.txt)"
    fi
    [ -z "$(leftovers)" ] && pass "$name: no copy left" || fail "$name: left $(leftovers)"
}
signal_run "SIGTERM" TERM ends
signal_run "SIGINT" INT ends
signal_run "SIGQUIT" QUIT ends
signal_run "SIGHUP" HUP ends
signal_run "SIGHUP under nohup" HUP continues nohup
# bash -c "trap '' SIGNAL; exec ..." starts the program with SIGNAL ignored.
signal_run "an ignored SIGINT" INT continues bash -c "trap '' INT; exec \"\$@\"" ignoring
signal_run "an ignored SIGQUIT" QUIT continues bash -c "trap '' QUIT; exec \"\$@\"" ignoring

finish
