#!/usr/bin/env bash
# Times printing a 10 MB code-like file (200,000 lines with tabs) with quenderly -o against
# enscript and paps where they are installed: wall time, peak memory and the ratio to
# quenderly. Then the preview's time to page 1 and to the last page of a 100 MB file, when
# the preview benchmark is built.
#   bash bench/compare_print.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bin=${QUENDERLY_BIN:-$build/quenderly}
[ -x "$bin" ] || { echo "no $bin; build first (bash scripts/build)"; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (apt-get install time)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

# Code-like lines: indentation by tabs, identifiers, numbers, comments; about 50 bytes each.
generate() { # lines file
    awk -v n="$1" 'BEGIN {
        srand(7)
        split("valueCount itemIndex lineBuffer lastResult byteOffset nameLength runningTotal parserState nextNode", w, " ")
        for (i = 1; i <= n; i++) {
            depth = int(rand() * 4); line = ""
            for (d = 0; d < depth; d++) line = line "\t"
            a = w[1 + int(rand() * 9)]; b = w[1 + int(rand() * 9)]
            k = i % 5
            if (k == 0) line = line "if (" a " > " int(rand() * 1000) ") {\t/* check " i " */"
            else if (k == 1) line = line a " = " b " * " int(rand() * 100) " + baseOffset;\t// scaled"
            else if (k == 2) line = line "for (int i = 0; i < " b "; ++i)\t// loop over the items"
            else if (k == 3) line = line "return computeChecksum(" a ", " b ", " i ");"
            else line = line "}\t\t/* end of block " i " */"
            printf "%s\n", line
        }
    }' >"$2"
}
generate 200000 "$work/big.c"
printf 'input: %s lines, %s bytes\n\n' "$(wc -l <"$work/big.c")" "$(stat -c %s "$work/big.c")"

# run NAME COMMAND...: wall seconds and peak RSS in MB, from /usr/bin/time -v.
declare -A wall rss
run() {
    local name=$1
    shift
    if ! /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>"$work/err.txt"; then
        echo "$name failed: $(tail -3 "$work/err.txt")"
        return
    fi
    local elapsed
    elapsed=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt")
    wall[$name]=$(echo "$elapsed" | awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
    rss[$name]=$(awk '/Maximum resident set size/ { printf "%.1f", $NF / 1024 }' "$work/time.txt")
}

order=(quenderly)
run quenderly "$bin" -o "$work/q.pdf" "$work/big.c"
if command -v enscript >/dev/null; then
    order+=(enscript-ps)
    run enscript-ps enscript -q -2rG -C -o "$work/e.ps" "$work/big.c"
    if command -v ps2pdf >/dev/null; then
        order+=(enscript+ps2pdf)
        run enscript+ps2pdf bash -c 'enscript -q -2rG -C -o - "$1" | ps2pdf - "$2"' _ \
            "$work/big.c" "$work/e.pdf"
    fi
else
    echo "(enscript not installed: skipped)"
fi
if command -v paps >/dev/null; then
    order+=(paps)
    run paps bash -c 'paps --columns=2 --landscape --header "$1" >"$2"' _ "$work/big.c" \
        "$work/p.ps"
else
    echo "(paps not installed: skipped)"
fi

pages=$(pdfinfo "$work/q.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
echo "quenderly wrote ${pages:-?} sheets"
printf '%-18s %10s %12s %18s\n' tool "wall s" "peak MB" "wall / quenderly"
for name in "${order[@]}"; do
    [ -n "${wall[$name]:-}" ] || continue
    printf '%-18s %10.2f %12s %18s\n' "$name" "${wall[$name]}" "${rss[$name]}" \
        "$(awk -v a="${wall[$name]}" -v b="${wall[quenderly]:-0}" \
            'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')"
done

preview=$build/bench/preview_bench
if [ -x "$preview" ]; then
    echo
    echo "preview of a 100 MB file:"
    generate 2000000 "$work/huge.c"
    "$preview" "$work/huge.c"
else
    echo
    echo "(no $preview: preview timing skipped)"
fi
