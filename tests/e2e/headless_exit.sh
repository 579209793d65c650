#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Exit statuses of headless printing: success, each refusal, and usage errors.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdfinfo pdftotext
make_workdir
cd "$work"
# A scheduler with a default queue of the test's own, for -p and an unknown -d queue.
start_private_cups

echo "some text" >a.txt
echo "more text" >b.txt
printf '\x01not a pdf\n' >notes.pdf
mkdir folder.txt
mkfifo pipe.txt
no_pdf() { [ ! -e out.pdf ] && pass "$1: no out.pdf" || fail "$1: out.pdf was written"; }

settings
expect_status 0 "-p without files has nothing to do" "$QUENDERLY_BIN" -p </dev/null
expect_status 0 "-o prints two files" "$QUENDERLY_BIN" -o out.pdf a.txt b.txt
[ "$(pages out.pdf)" -ge 1 ] 2>/dev/null && pass "out.pdf has pages" || fail "out.pdf unreadable"
rm -f out.pdf

expect_status 1 "a missing file fails, the others print" \
    "$QUENDERLY_BIN" -o out.pdf a.txt missing.txt
grep -q "missing.txt" err.txt && pass "stderr names missing.txt" || fail "stderr: $(cat err.txt)"
[ -s out.pdf ] && pass "a.txt still printed" || fail "no out.pdf for the readable file"
rm -f out.pdf

expect_status 1 "a folder cannot be opened" "$QUENDERLY_BIN" -o out.pdf folder.txt
no_pdf "folder"
# A FIFO is read once, like a pipe, and printed.
echo "fifo text" >pipe.txt &
expect_status 0 "a FIFO is read and printed" timeout 60 "$QUENDERLY_BIN" -o out.pdf pipe.txt
grep -q "fifo text" <(pdftotext out.pdf - 2>/dev/null) && pass "the FIFO's text printed" ||
    fail "the FIFO's text is missing"
rm -f out.pdf

expect_status 1 "-o onto an input file is refused" "$QUENDERLY_BIN" -o a.txt a.txt b.txt
[ "$(cat a.txt)" = "some text" ] && pass "a.txt unchanged" || fail "a.txt was overwritten"
expect_status 1 "-o onto a file that is not a PDF is refused" "$QUENDERLY_BIN" -o notes.pdf a.txt
[ "$(head -c 4 notes.pdf | tail -c 3)" = "not" ] && pass "notes.pdf unchanged" ||
    fail "notes.pdf was overwritten"
expect_status 2 "-o without a value is a usage error" "$QUENDERLY_BIN" a.txt -o
expect_status 1 "-d names an unknown queue" \
    "$QUENDERLY_BIN" -d no-such-queue-for-quenderly a.txt
expect_status 1 "-d while CUPS does not run" env CUPS_SERVER=/nonexistent/cups.sock \
    "$QUENDERLY_BIN" -d quenderly-pdf a.txt
grep -q "not running" err.txt && pass "the error says CUPS is not running" ||
    fail "stderr: $(cat err.txt)"
expect_status 1 "no printer and no -o" env CUPS_SERVER=/nonexistent/cups.sock \
    "$QUENDERLY_BIN" -p a.txt
grep -q -- "-o" err.txt && pass "the error points at -o" || fail "stderr: $(cat err.txt)"

# A display named in the environment that cannot be reached: printing needs none.
free_display=987
while [ -e "/tmp/.X11-unix/X$free_display" ]; do free_display=$((free_display + 1)); done
for display in "DISPLAY=:$free_display" "WAYLAND_DISPLAY=quenderly-no-such-display"; do
    expect_status 0 "printing with $display unreachable" env -u QT_QPA_PLATFORM -u DISPLAY \
        -u WAYLAND_DISPLAY "$display" "$QUENDERLY_BIN" -o out.pdf a.txt
    [ "$(pages out.pdf)" -ge 1 ] 2>/dev/null && pass "$display: out.pdf has pages" ||
        fail "$display: no out.pdf"
    rm -f out.pdf
done

settings "Rows=0"
expect_status 1 "rows 0 is refused" "$QUENDERLY_BIN" -o out.pdf a.txt
[ -s err.txt ] && pass "rows 0 explained on stderr" || fail "rows 0: stderr is empty"
no_pdf "rows 0"

settings "Columns=100000"
expect_status 1 "a virtual page too small is refused" "$QUENDERLY_BIN" -o out.pdf a.txt
no_pdf "columns 100000"

settings "Print odd pages=0" "Print even pages=0"
expect_status 1 "neither odd nor even pages" "$QUENDERLY_BIN" -o out.pdf a.txt
grep -q "neither odd nor even" err.txt && [ "$(wc -l <err.txt)" -eq 1 ] &&
    pass "one-line note on stderr" || fail "stderr: $(cat err.txt)"
no_pdf "neither odd nor even"

# Ended by a signal half way: the temporary file goes, the target never appears.
settings
seq 1 2000 >huge.txt
# The run stops itself once its temporary file exists; the signal comes while it is stopped.
QUENDERLY_TEST_STOP_WHEN_OPEN=1 "$QUENDERLY_BIN" -o killed.pdf huge.txt >/dev/null 2>&1 &
pid=$!
stopped() { grep -q '^State:[[:space:]]*T' "/proc/$pid/status" 2>/dev/null; }
# The process stays stopped once it is, so this waits for a state, not for a moment.
for _ in $(seq 6000); do
    stopped || ! kill -0 "$pid" 2>/dev/null && break
    sleep 0.05
done
if stopped; then
    ls -A | grep -q '^\.killed\.pdf\..*\.part$' && pass "the temporary PDF is there when stopped" ||
        fail "no temporary PDF beside the target: $(ls -A)"
    kill -TERM "$pid"
    kill -CONT "$pid"
    wait "$pid"
    status=$?
    [ "$status" -eq 143 ] && pass "SIGTERM ends the run as a signal does" || fail "exit $status"
    [ -z "$(ls -A | grep -E '^\.killed|^killed')" ] && pass "nothing left after SIGTERM" ||
        fail "left: $(ls -A | grep killed)"
else
    wait "$pid"
    fail "the run never stopped with its temporary PDF open (exit $?)"
fi

# A full disk: a clear error and nothing left behind (needs root for a tiny tmpfs).
settings
mkdir tiny
if mount -t tmpfs -o size=64k tmpfs tiny 2>/dev/null; then
    on_exit 'umount "$work/tiny" 2>/dev/null'
    for i in $(seq 30000); do echo "line $i of a file too big for the disk"; done >big.txt
    expect_status 1 "a full disk fails" "$QUENDERLY_BIN" -o tiny/out.pdf big.txt
    grep -q "out.pdf" err.txt && pass "the error names the file" || fail "stderr: $(cat err.txt)"
    [ -z "$(ls -A tiny)" ] && pass "nothing left on the full disk" || fail "left: $(ls -A tiny)"
    umount tiny
else
    echo "(cannot mount a tmpfs: full-disk check skipped)"
fi

[ -z "$(cat out.txt)" ] && pass "nothing on stdout" || fail "stdout: $(cat out.txt)"

finish
