#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A file that changes under a job stops it: a message naming the file, no partial output,
# nothing sent to CUPS, exit 1. Many files print without a descriptor held per file.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdfinfo truncate timeout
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
grep -q "^quenderly: .*big.txt.*changed" err.txt && pass "the message names the file" ||
    fail "stderr: $(cat err.txt)"
[ -z "$(ls -A | grep -E '^(out\.pdf|\..*\.part)$')" ] && pass "no partial output is left" ||
    fail "left: $(ls -A)"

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
