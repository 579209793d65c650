#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A file that changes under a job stops that file: a message naming it, exit 1; the other
# files print, and alone it leaves no partial output and sends nothing to CUPS. A file that
# only grew prints as it was read, with a note. Many files print without a descriptor held
# per file.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdfinfo pdftotext truncate timeout
make_workdir
cd "$work"
export TMPDIR=$work/tmp
mkdir -m 700 "$TMPDIR"
settings

awk 'BEGIN { for (n = 1; n <= 1500000; n++) printf "%09d the line of a file that is cut short\n", n }' \
    >big.master
# truncated_run WHERE ARGS...: prints a copy of the big file, cuts it to 1 MB as soon as
# the output is being written (a temporary file appears in WHERE), and waits for the end.
truncated_run() {
    local where=$1 pid
    shift
    cp big.master big.txt
    "$QUENDERLY_BIN" "$@" big.txt >out.txt 2>err.txt &
    pid=$!
    for _ in $(seq 3000); do
        [ -n "$(find "$where" -maxdepth 1 -name '*.p*' -newer big.master 2>/dev/null)" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.01
    done
    truncate -s 1M big.txt
    wait "$pid"
    status=$?
}

truncated_run "$work" -o out.pdf --threads 1
[ "$status" -eq 1 ] && pass "-o: a file cut short mid-job fails (exit 1)" ||
    fail "-o: exit $status, $(head -c 300 err.txt)"
grep -q "^quenderly: .*big.txt became shorter while it was printed" err.txt && pass "the message names the file" ||
    fail "stderr: $(cat err.txt)"
[ -z "$(ls -A | grep -E '^(out\.pdf|\..*\.part)$')" ] && pass "no partial output is left" ||
    fail "left: $(ls -A)"

# changed_run CHANGE ARGS...: the run stops itself once pagination is done and its output
# open; CHANGE runs while it is stopped, then the run goes on.
changed_run() {
    local change=$1 pid
    shift
    QUENDERLY_TEST_STOP_WHEN_OPEN=1 "$QUENDERLY_BIN" "$@" >out.txt 2>err.txt &
    pid=$!
    for _ in $(seq 6000); do
        grep -q '^State:[[:space:]]*T' "/proc/$pid/status" 2>/dev/null && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    "$change"
    kill -CONT "$pid"
    wait "$pid"
    status=$?
}
seq -f 'log line %g' 1 300 >log.txt
printf 'an unchanged file\n' >other.txt
grow() { seq -f 'appended line %g' 1 50 >>log.txt; }
changed_run grow -o grown.pdf log.txt other.txt
[ "$status" -eq 0 ] && pass "a file that grew prints (exit 0)" ||
    fail "grew: exit $status, $(head -c 300 err.txt)"
[ "$(grep -c "log.txt grew while it was printed" err.txt)" = 1 ] && pass "one note names it" ||
    fail "grew: stderr $(cat err.txt)"
text=$(pdftotext grown.pdf - 2>/dev/null)
grep -q "log line 300" <<<"$text" && ! grep -q "appended" <<<"$text" &&
    grep -q "an unchanged file" <<<"$text" && pass "as it was read, and the other file too" ||
    fail "grew: $(tail -c 300 <<<"$text")"

seq -f 'cut line %g' 1 3000 >cut.txt
cut_short() { truncate -s 100 cut.txt; }
changed_run cut_short -o cut.pdf cut.txt other.txt
[ "$status" -eq 1 ] && pass "a file cut short among others fails (exit 1)" ||
    fail "cut: exit $status, $(head -c 300 err.txt)"
grep -q "cut.txt became shorter while it was printed; the rest of it is not printed" err.txt &&
    ! grep -q other.txt err.txt && pass "the message names that file alone" ||
    fail "cut: stderr $(cat err.txt)"
grep -q "an unchanged file" <(pdftotext cut.pdf - 2>/dev/null) && pass "the other file printed" ||
    fail "cut: no cut.pdf with the other file"
# The sheets that were to hold the cut file's pages alone are left out, not printed blank,
# drawn on one thread and on several.
for threads in 1 4; do
    seq -f 'cut line %g' 1 3000 >cut.txt
    changed_run cut_short -o "cut$threads.pdf" --threads "$threads" cut.txt other.txt
    n=$(pages "cut$threads.pdf")
    blank=0
    for p in $(seq 1 "${n:-0}"); do
        [ -n "$(page_text "cut$threads.pdf" "$p" | tr -d ' ')" ] || blank=$((blank + 1))
    done
    [ "$status" -eq 1 ] && [ "${n:-0}" -ge 1 ] && [ "$blank" -eq 0 ] &&
        pass "--threads $threads: $n sheets, none blank" ||
        fail "--threads $threads: exit $status, $blank of ${n:-0} sheets blank"
done

seq -f 'old line %g' 1 300 >swapped.txt
swap() { seq -f 'new line %g' 1 300 >new.txt && mv new.txt swapped.txt; }
rm -f swapped.pdf
changed_run swap -o swapped.pdf swapped.txt
[ "$status" -eq 1 ] && grep -q "swapped.txt changed while it was printed" err.txt &&
    [ ! -e swapped.pdf ] && pass "a file replaced, alone, fails and leaves no PDF" ||
    fail "swapped: exit $status, $(cat err.txt), $(ls)"

if command -v cupsd >/dev/null; then
    start_private_cups
    before=$(last_job)
    truncated_run "$TMPDIR" -d quenderly-test --threads 1
    [ "$status" -eq 1 ] && pass "-d: a file cut short mid-job fails (exit 1)" ||
        fail "-d: exit $status, $(head -c 300 err.txt)"
    grep -q "big.txt" err.txt && pass "the message names the file" || fail "stderr: $(cat err.txt)"
    sleep 1
    [ "$(last_job)" = "$before" ] && [ -z "$(lpstat -W all -o quenderly-test 2>/dev/null)" ] &&
        pass "no job reached the queue" || fail "a job was printed: $(lpstat -W all -o)"
    [ -z "$(ls -A "$TMPDIR")" ] && pass "no spool file is left" || fail "left: $(ls -A "$TMPDIR")"
fi

# 3,000 files with at most 256 descriptors: none is kept open per file.
mkdir many
for i in $(seq 1 3000); do printf 'file %d\n' "$i" >"many/f$i.txt"; done
(
    ulimit -n 256
    "$QUENDERLY_BIN" -o many.pdf many/*.txt >out.txt 2>err.txt
) && pass "3,000 files print under ulimit -n 256" || fail "3,000 files: $(head -c 300 err.txt)"
[ "$(pages many.pdf)" = 3000 ] && pass "on 3,000 sheets" || fail "$(pages many.pdf) sheets"

finish
