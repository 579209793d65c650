#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Peak memory and time of printing many small files into one PDF: 10, 1,000 and 10,000
# files of three lines each, under "ulimit -n 256" (no descriptor is held per file), beside
# enscript writing PostScript from the same files. Not part of CI; run against a normal (not
# sanitizer) build:  bench/many_files.sh [path/to/quenderly]
set -euo pipefail
bin=${1:-build/quenderly}
[ -x "$bin" ] || { echo "no program at $bin (give its path)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is needed" >&2; exit 2; }
bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")

work=$(mktemp -d "${TMPDIR:-/tmp}/quenderly-many.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
mkdir -p files

peer=""
command -v enscript >/dev/null && peer=enscript
printf '%8s  %14s  %9s  %8s  %s\n' files "peak memory" time sheets "${peer:+enscript peak memory}"
made=0
for count in 10 1000 10000; do
    while [ "$made" -lt "$count" ]; do
        made=$((made + 1))
        printf 'file %d\nsecond line of file %d\nthird line\n' "$made" "$made" >"files/f$made.txt"
    done
    list=()
    for i in $(seq 1 "$count"); do list+=("files/f$i.txt"); done
    rm -f out.pdf
    (ulimit -n 256 && /usr/bin/time -f '%M %e' -o time.txt "$bin" -o out.pdf "${list[@]}" \
        2>err.txt) || { echo "printing $count files failed: $(head -c 300 err.txt)" >&2; exit 1; }
    read -r kb seconds <time.txt
    sheets=$(pdfinfo out.pdf 2>/dev/null | awk '/^Pages:/ {print $2}')
    peer_kb=""
    if [ -n "$peer" ]; then
        /usr/bin/time -f '%M' -o peer.txt enscript -q -2rG -p out.ps "${list[@]}" 2>/dev/null || true
        peer_kb="$(cat peer.txt) KB"
    fi
    printf '%8d  %11d KB  %7.2f s  %8s  %s\n' "$count" "$kb" "$seconds" "${sheets:-?}" "$peer_kb"
done
