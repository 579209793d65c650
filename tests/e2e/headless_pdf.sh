#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints through -o and reads the PDF back: page count, sheet order under odd/even/reverse,
# the cells of a 2 x 2 grid, row numbers, and the header's file name and "Page n of m".
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdftotext pdfinfo
make_workdir
cd "$work"

# --- page count and footer: one long file, one virtual page per sheet ---
settings "Rows=1" "Columns=1" "Page Break Option=0"
for i in $(seq 1 400); do echo "row$i text"; done >long.txt
"$QUENDERLY_BIN" -o long.pdf long.txt 2>err.txt || fail "long.txt did not print: $(cat err.txt)"
n=$(pages long.pdf)
total=$(page_text long.pdf 1 | sed -n 's/.*Page 1 of \([0-9]*\).*/\1/p')
if [ -n "$n" ] && [ "$n" -gt 1 ] && [ "$n" = "$total" ]; then
    pass "400 rows fill $n sheets and the footer says Page 1 of $total"
else
    fail "pages $n, footer total '$total'"
fi
page_text long.pdf "${n:-1}" | grep -q "Page ${n:-1} of ${n:-1}" &&
    pass "last sheet says Page $n of $n" || fail "last sheet's footer"
page_text long.pdf 1 | grep -q "long.txt" && pass "header names the file" ||
    fail "header lacks long.txt"
page_text long.pdf "${n:-1}" | grep -q "row400 text" && pass "last row on the last sheet" ||
    fail "row400 missing from the last sheet"

# --- row numbers: the number stands left of its row, on the same line ---
if words long.pdf 1 | awk '
    $1 == "row17" { x = $2; y = $3 }
    { w[NR] = $0 }
    END {
        for (i in w) { split(w[i], f, " ");
            if (f[1] ~ /^0*17$/ && f[4] <= x && (f[3] - y < 1 && y - f[3] < 1)) found = 1 }
        exit !found }'; then
    pass "row number 17 precedes row17"
else
    fail "no row number 17 beside row17"
fi

# --- sheet order: five one-line files, one sheet each ---
for w in ALPHA BRAVO CHARLIE DELTA ECHO; do echo "${w}WORD" >"$w.txt"; done
order() { # settings... -> the words of the sheets, in page order
    settings "Rows=1" "Columns=1" "Page Break Option=0" "$@"
    rm -f order.pdf
    "$QUENDERLY_BIN" -o order.pdf ALPHA.txt BRAVO.txt CHARLIE.txt DELTA.txt ECHO.txt 2>/dev/null
    local p count
    count=$(pages order.pdf)
    for p in $(seq 1 "${count:-0}"); do
        page_text order.pdf "$p" | grep -o '[A-Z]*WORD' | sed 's/WORD//' | head -1
    done | tr '\n' ' '
}
check_order() { # want settings...
    local want=$1 got
    shift
    got=$(order "$@")
    [ "$got" = "$want" ] && pass "order $* -> $want" || fail "order $*: got '$got', wanted '$want'"
}
check_order "ALPHA BRAVO CHARLIE DELTA ECHO "
check_order "ECHO DELTA CHARLIE BRAVO ALPHA " "Reverse printing order=1"
check_order "ALPHA CHARLIE ECHO " "Print even pages=0"
check_order "ECHO CHARLIE ALPHA " "Print even pages=0" "Reverse printing order=1"
check_order "BRAVO DELTA " "Print odd pages=0"
check_order "DELTA BRAVO " "Print odd pages=0" "Reverse printing order=1"

# --- 2 x 2 grid: four files flow down the left column, then the right ---
settings "Rows=2" "Columns=2" "Page Break Option=2"
"$QUENDERLY_BIN" -o grid.pdf ALPHA.txt BRAVO.txt CHARLIE.txt DELTA.txt 2>/dev/null ||
    fail "grid job failed"
[ "$(pages grid.pdf)" = 1 ] && pass "four one-page files share one sheet" ||
    fail "grid.pdf has $(pages grid.pdf) pages"
read -r pw ph < <(page_size grid.pdf)
cell() { # word -> "column row" of the quarter it lies in
    words grid.pdf 1 | awk -v w="$1WORD" -v pw="$pw" -v ph="$ph" \
        '$1 == w { print ($2 < pw / 2 ? 0 : 1), ($3 < ph / 2 ? 0 : 1); exit }'
}
for expect in "ALPHA 0 0" "BRAVO 0 1" "CHARLIE 1 0" "DELTA 1 1"; do
    set -- $expect
    got=$(cell "$1")
    [ "$got" = "$2 $3" ] && pass "$1 in column $2, row $3" ||
        fail "$1 lies at '$got', wanted '$2 $3'"
done

finish
