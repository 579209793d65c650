#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints a generated 1 GB text file into a PDF and reports the time, the peak memory and
# the disk used (input and output). Not part of CI; run against a normal (not sanitizer)
# build:  bench/scale_1gb.sh [path/to/quenderly] [size in MB, default 1024]
set -euo pipefail
bin=${1:-build/quenderly}
size_mb=${2:-1024}
[ -x "$bin" ] || { echo "no program at $bin (give its path)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is needed" >&2; exit 2; }
bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")

work=$(mktemp -d "${SCALE_DIR:-${TMPDIR:-/tmp}}/quenderly-scale.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME/Quenderly"
printf '[Misc settings]\nRows=1\nColumns=2\n' >"$XDG_CONFIG_HOME/Quenderly/Quenderly version 1.1.ini"

echo "generating ${size_mb} MB of text..."
awk -v bytes=$((size_mb * 1024 * 1024)) 'BEGIN {
    line = "the quick brown fox jumps over the lazy dog and keeps running"
    for (n = 1; total < bytes; n++) { s = sprintf("%09d %s", n, line); print s; total += length(s) + 1 }
    printf "LASTLINEOFTHEFILE %d\n", n
}' >big.txt
lines=$(wc -l <big.txt)

/usr/bin/time -v -o time.txt "$bin" -o big.pdf big.txt 2>err.txt || {
    echo "printing failed: $(head -c 500 err.txt)" >&2
    exit 1
}
pages=$(pdfinfo big.pdf 2>/dev/null | awk '/^Pages:/ {print $2}')
last=$(pdftotext -f "$pages" -l "$pages" big.pdf - 2>/dev/null | grep -c LASTLINEOFTHEFILE || true)
echo "input:       $(du -m big.txt | cut -f1) MB, $lines lines"
echo "output:      $(du -m big.pdf | cut -f1) MB PDF, $pages pages (last line on the last page: $([ "$last" -gt 0 ] && echo yes || echo no))"
echo "time:        $(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' time.txt) wall," \
    "$(awk -F': ' '/User time/ {print $2}' time.txt) s user," \
    "$(awk -F': ' '/System time/ {print $2}' time.txt) s system"
echo "peak memory: $(awk -F': ' '/Maximum resident set size/ {print int($2 / 1024)}' time.txt) MB resident"
echo "disk:        $(du -sm "$work" | cut -f1) MB in $work while it ran"
