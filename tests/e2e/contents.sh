#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Contents sheets through the program and back out of its PDF: each file's name, folder,
# date, page count and first sheet, checked against where the file's first page really is;
# with reverse printing, over two sheets, for one file only when asked, a file that cannot
# be opened, a file cut short mid-job, and on a CUPS queue.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdftotext pdfinfo
make_workdir
cd "$work"

# print_pdf OUT ARGS...: one virtual page per portrait sheet without bands.
print_pdf() {
    local out=$1
    shift
    rm -f "$out"
    "$QUENDERLY_BIN" -o "$out" --rows=1 --columns=1 --portrait --header=none --footer=none \
        "$@" 2>"$work/print-err.txt"
    status=$?
}

# listed PDF PAGE NAME: "SHEET PAGES DATE" of the contents row that names NAME.
listed() {
    pdftotext -layout -f "$2" -l "$2" "$1" - 2>/dev/null |
        awk -v name="$3" '$4 == name && $1 ~ /^([0-9]+|-)$/ { print $1, $2, $3; exit }'
}

# first_page PDF WORD: the first page whose text holds WORD as a word, and the number of
# pages that hold it.
first_page() {
    local n first=0 count=0
    for n in $(seq "$(pages "$1")"); do
        if page_text "$1" "$n" | grep -qw -- "$2"; then
            [ "$first" -eq 0 ] && first=$n
            count=$((count + 1))
        fi
    done
    echo "$first $count"
}

awk 'BEGIN { for (n = 1; n <= 150; n++) print "alpha", n }' >a.txt
awk 'BEGIN { for (n = 1; n <= 5; n++) print "bravo", n }' >b.txt
awk 'BEGIN { for (n = 1; n <= 90; n++) print "charlie", n }' >c.txt
touch -d '2026-03-04 12:00' a.txt b.txt c.txt
date=$(date -r a.txt +%x)

print_pdf three.pdf --contents a.txt b.txt c.txt
[ "$status" -eq 0 ] && pass "three files with contents print (exit 0)" ||
    fail "exit $status: $(head -c 300 print-err.txt)"
total=$(pages three.pdf)
for f in a:alpha b:bravo c:charlie; do
    name=${f%%:*}.txt word=${f#*:}
    read -r sheet count when <<<"$(listed three.pdf 1 "$name")"
    read -r first held <<<"$(first_page three.pdf "$word")"
    [ -n "$sheet" ] && [ "$sheet" = "$first" ] && [ "$count" = "$held" ] &&
        pass "$name: listed on sheet $sheet with $count pages, where its first page is" ||
        fail "$name: listed '$sheet $count', its pages begin on $first and take $held"
    [ "$when" = "$date" ] && pass "$name: its modification date as the locale writes it" ||
        fail "$name: date '$when', wanted '$date'"
done
pdftotext -layout -f 1 -l 1 three.pdf - | grep -q "^ *$work\$" &&
    pass "the folder is listed below the name" || fail "no folder row: $(pdftotext -f 1 -l 1 three.pdf -)"
[ "$(pages three.pdf)" -eq $((1 + $(first_page three.pdf alpha | cut -d' ' -f2) + 1 +
    $(first_page three.pdf charlie | cut -d' ' -f2))) ] &&
    pass "one contents sheet, then the files' sheets ($total)" || fail "$total sheets"

# Reverse: the contents come last, and sheet S is PDF page total - S + 1.
print_pdf reverse.pdf --contents --reverse a.txt b.txt c.txt
read -r sheet count _ <<<"$(listed reverse.pdf "$total" c.txt)"
read -r first held <<<"$(first_page reverse.pdf charlie)"
[ -n "$sheet" ] && [ $((total - sheet + 1 - held + 1)) -eq "$first" ] &&
    pass "reverse: the contents print last and still count sheets from the front" ||
    fail "reverse: c.txt listed on sheet '$sheet', its pages from PDF page $first"

# Odd sheets only: the contents are sheet 1, so they print; even only: they do not.
print_pdf odd.pdf --contents --odd a.txt b.txt c.txt
[ -n "$(listed odd.pdf 1 a.txt)" ] && pass "--odd prints the contents sheet" ||
    fail "--odd: $(page_text odd.pdf 1 | head -c 200)"
print_pdf even.pdf --contents --even a.txt b.txt c.txt
[ -z "$(listed even.pdf 1 a.txt)" ] && page_text even.pdf 1 | grep -qw alpha &&
    pass "--even leaves the contents sheet out" || fail "--even: $(page_text even.pdf 1 | head -c 200)"

# Seventy files need two contents sheets; the first file begins on sheet 3.
mkdir many
for i in $(seq -w 1 70); do echo "file$i" >"many/f$i.txt"; done
print_pdf many.pdf --contents many/*.txt
read -r sheet count _ <<<"$(listed many.pdf 1 f01.txt)"
read -r last _ <<<"$(listed many.pdf 2 f70.txt)"
[ "$(pages many.pdf)" -eq 72 ] && [ "$sheet" = 3 ] && [ "$last" = 72 ] &&
    [ "$(first_page many.pdf file70 | cut -d' ' -f1)" = 72 ] &&
    pass "two contents sheets, counted: f01.txt on sheet 3, f70.txt on 72" ||
    fail "many: $(pages many.pdf) pages, f01.txt on '$sheet', f70.txt on '$last'"

# One file: contents only when asked.
print_pdf one.pdf b.txt
print_pdf asked.pdf --contents b.txt
[ "$(pages one.pdf)" -eq 1 ] && [ "$(pages asked.pdf)" -eq 2 ] &&
    [ "$(listed asked.pdf 1 b.txt)" = "2 1 $date" ] &&
    pass "one file: no contents unless asked, then a sheet of its own" ||
    fail "one file: $(pages one.pdf) and $(pages asked.pdf) pages"

# A file that cannot be opened is listed as not printed; the others print.
print_pdf gone.pdf --contents a.txt missing.txt b.txt
[ "$status" -eq 1 ] && [ "$(listed gone.pdf 1 missing.txt)" = "- - -" ] &&
    pdftotext -layout -f 1 -l 1 gone.pdf - | grep -q "not printed: it could not be opened" &&
    [ "$(listed gone.pdf 1 b.txt | cut -d' ' -f1)" = "$(first_page gone.pdf bravo | cut -d' ' -f1)" ] &&
    pass "an unopened file is listed as not printed, exit 1" ||
    fail "gone: exit $status, $(pdftotext -layout -f 1 -l 1 gone.pdf - 2>&1 | head -c 400)"

# A file cut short while the job prints would make the contents false: nothing is written.
seq -f 'cut line %g' 1 3000 >cut.txt
QUENDERLY_TEST_STOP_WHEN_OPEN=1 "$QUENDERLY_BIN" -o cut.pdf --contents cut.txt b.txt \
    >out.txt 2>err.txt &
pid=$!
for _ in $(seq 6000); do
    grep -q '^State:[[:space:]]*T' "/proc/$pid/status" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
truncate -s 100 cut.txt
kill -CONT "$pid"
wait "$pid"
status=$?
[ "$status" -eq 1 ] && [ ! -e cut.pdf ] && grep -q "cut.txt became shorter" err.txt &&
    grep -q "The contents would not match" err.txt &&
    pass "a file cut short under contents: exit 1, no PDF, the reason told" ||
    fail "cut: exit $status, $(cat err.txt), $(ls)"

if command -v cupsd >/dev/null; then
    start_private_cups
    export HOME=$work/home
    mkdir -p "$HOME"
    before=$(last_job)
    expect_status 0 "-p with contents" timeout 120 "$QUENDERLY_BIN" -p --wait --rows=1 \
        --columns=1 --contents a.txt b.txt
    job=$(last_job)
    [ "$job" -gt "$before" ] && [ -n "$(listed "$cups_dir/jobs/$job.pdf" 1 b.txt)" ] &&
        pass "the queue's job begins with the contents" || fail "queue: job $job"
fi
finish
