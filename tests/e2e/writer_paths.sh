#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every printed job goes through the PDF writer: -o makes no CUPS call at all (a scheduler
# stand-in that never answers counts who connects), and the sheets drawn on any number of
# threads give the same bytes at one deflate level.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdfinfo pdftotext qpdf timeout python3
make_workdir
cd "$work"

for i in $(seq 1 3000); do
    printf 'line %d\tof a file\t%d\n' "$i" "$((i * 7))"
    [ $((i % 11)) -eq 0 ] && printf 'a long line %0200d\n' "$i"
    [ $((i % 17)) -eq 0 ] && printf '\xe6\xbc\xa2\xe5\xad\x97 wide\n'
done >text.txt

# --- -o asks CUPS nothing: a socket that accepts and never answers would hang any call ---
python3 - "$work/cups.sock" "$work/connections" <<'PY' &
import os, socket, sys
path, log = sys.argv[1], sys.argv[2]
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(path)
server.listen(16)
open(log + ".ready", "w").close()
held = []
while True:
    conn, _ = server.accept()
    held.append(conn)
    with open(log, "a") as f:
        f.write("connect\n")
PY
listener=$!
on_exit "kill $listener 2>/dev/null"
for _ in $(seq 100); do [ -e connections.ready ] && break; sleep 0.05; done
[ -e connections.ready ] || skip "the socket stand-in did not start"

export CUPS_SERVER=$work/cups.sock
expect_status 0 "-o with a scheduler that never answers" timeout 20 \
    "$QUENDERLY_BIN" -o out.pdf text.txt
[ ! -e connections ] && pass "-o made no CUPS connection" ||
    fail "-o connected to CUPS $(wc -l <connections) time(s)"
[ "$(pdfinfo out.pdf 2>/dev/null | sed -n 's/^Pages: *//p')" -gt 20 ] 2>/dev/null &&
    pass "out.pdf has its pages" || fail "out.pdf: $(pdfinfo out.pdf 2>&1 | head -3)"
# The stand-in does see a client that talks to CUPS: -d connects and is then stopped.
timeout 3 "$QUENDERLY_BIN" -d any-queue text.txt >/dev/null 2>&1
[ -e connections ] && pass "the stand-in counts a -d run's connections" ||
    fail "-d did not connect to the stand-in: the count above proves nothing"
export CUPS_SERVER=$work/no-such.sock
expect_status 0 "-o with a dead scheduler socket" timeout 20 "$QUENDERLY_BIN" -o dead.pdf text.txt
unset CUPS_SERVER

# --- the same bytes on any number of threads at one deflate level ---
# 1 and 2 threads deflate at the fastest level, 3 and more at a higher one. The footer,
# which shows the printing time to the second, is left out, and the creation date fixed.
settings "Footer Options=0"
export SOURCE_DATE_EPOCH=1700000000
for t in 1 2 3 8; do
    expect_status 0 "--threads $t" timeout 120 "$QUENDERLY_BIN" --threads "$t" -o "t$t.pdf" text.txt
done
cmp -s t1.pdf t2.pdf && pass "1 and 2 threads give the same bytes" ||
    fail "1 and 2 threads differ: $(cmp t1.pdf t2.pdf 2>&1)"
cmp -s t3.pdf t8.pdf && pass "3 and 8 threads give the same bytes" ||
    fail "3 and 8 threads differ: $(cmp t3.pdf t8.pdf 2>&1)"
grep -aq "D:20231114221320Z" t8.pdf && pass "the creation date is SOURCE_DATE_EPOCH's" ||
    fail "creation date: $(grep -ao 'CreationDate[^)]*' t8.pdf)"
# Fallback faces for scattered scripts, symbols and control pictures: which face draws a
# character must not depend on which sheet a thread happened to draw first.
python3 - <<'PY'
import random
random.seed(7)
spans = [(0x20, 0x7E), (0xA0, 0x2FFF), (0x2400, 0x243F), (0x3000, 0x9FFF), (0x1F300, 0x1F6FF)]
with open("mixed.txt", "w", encoding="utf-8") as out:
    for _ in range(1500):
        out.write("".join(chr(random.randint(*random.choice(spans))) for _ in range(40)) + "\n")
PY
for run in a b; do
    expect_status 0 "mixed scripts, run $run" timeout 120 "$QUENDERLY_BIN" --threads 8 \
        -o "mixed-$run.pdf" mixed.txt
done
cmp -s mixed-a.pdf mixed-b.pdf && pass "fallback faces do not depend on the drawing order" ||
    fail "two 8-thread runs of mixed scripts differ: $(cmp mixed-a.pdf mixed-b.pdf 2>&1)"
unset SOURCE_DATE_EPOCH
[ "$(pdftotext t1.pdf - | md5sum)" = "$(pdftotext t8.pdf - | md5sum)" ] &&
    pass "both levels hold the same text" || fail "the text differs between levels"
qpdf --check t8.pdf >qpdf.txt 2>&1 && pass "qpdf --check accepts it" ||
    fail "qpdf: $(head -c 300 qpdf.txt)"

finish
