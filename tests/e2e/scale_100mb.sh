#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A 100 MB text file prints into a PDF with memory bounded by the page index, not by the
# file: peak RSS stays below a bound that holding the text (100 MB as bytes, four times
# that decoded) would exceed. Prints the time and memory figures.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdfinfo pdftotext
[ -x /usr/bin/time ] || skip "/usr/bin/time (GNU time) is not installed"
make_workdir
cd "$work"

size_mb=${SCALE_MB:-100}
bound_kb=${SCALE_RSS_BOUND_KB:-$((96 * 1024))}
settings "Rows=1" "Columns=2"
# Numbered lines of ordinary text, about 64 bytes each.
awk -v bytes=$((size_mb * 1024 * 1024)) 'BEGIN {
    line = "the quick brown fox jumps over the lazy dog and keeps running"
    for (n = 1; total < bytes; n++) { s = sprintf("%09d %s", n, line); print s; total += length(s) + 1 }
    printf "LASTLINEOFTHEFILE %d\n", n
}' >big.txt
echo "input: $(du -m big.txt | cut -f1) MB, $(wc -l <big.txt) lines"

/usr/bin/time -v -o time.txt timeout 1200 "$QUENDERLY_BIN" -o big.pdf big.txt 2>err.txt
status=$?
rss=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' time.txt)
elapsed=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' time.txt)
n=$(pages big.pdf)
echo "figures: ${size_mb} MB in $elapsed, peak RSS $((rss / 1024)) MB, $n PDF pages," \
    "PDF $(du -m big.pdf 2>/dev/null | cut -f1) MB"
if [ "$status" -ne 0 ]; then
    fail "exit $status: $(head -c 300 err.txt)"
else
    pass "printed $n pages"
fi
[ -n "$rss" ] && [ "$rss" -lt "$bound_kb" ] && pass "peak RSS $((rss / 1024)) MB < $((bound_kb / 1024)) MB" ||
    fail "peak RSS ${rss:-?} kB is not below $bound_kb kB"
pdftotext -f "${n:-1}" -l "${n:-1}" big.pdf - 2>/dev/null | grep -q LASTLINEOFTHEFILE &&
    pass "the last line is on the last page" || fail "the last line is not on the last page"
finish
