#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Listings through the program and back out of its PDF: numbers that count the file's lines
# (wrapped rows unnumbered, the text column kept, the width of the page's largest number),
# and form feeds that end the virtual page, alone, in a row, at the ends of a file and
# between files under both page-break choices.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdftotext pdfinfo python3
make_workdir
cd "$work"

# print_pdf OUT ARGS...: prints one virtual page per portrait sheet without bands.
print_pdf() {
    local out=$1
    shift
    rm -f "$out"
    "$QUENDERLY_BIN" -o "$out" --rows=1 --columns=1 --portrait --header=none --footer=none \
        "$@" 2>"$work/print-err.txt" || fail "-o $out $*: exit $?; $(head -c 300 print-err.txt)"
}

# Reads pdftotext -bbox into rows: each page a list of rows top to bottom, each row its words
# left to right as (xMin, text).
cat >rows.py <<'PY'
import html, re, sys

def pages(path):
    found = []
    for page in re.findall(r'<page [^>]*>(.*?)</page>', open(path, encoding="utf-8").read(), re.S):
        rows = {}
        for x, y, text in re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>', page):
            rows.setdefault(round(float(y) * 2), []).append((float(x), html.unescape(text)))
        found.append([sorted(rows[y]) for y in sorted(rows)])
    return found

def split(row):
    """The row's number (None on an unnumbered row), its text, and where the text begins."""
    if len(row) > 1 and row[0][1].isdigit():
        return row[0][1], "".join(t for _, t in row[1:]), row[1][0]
    return None, "".join(t for _, t in row), row[0][0]

def check_lines(path, source):
    """Numbers equal the file's line numbers, on first rows only, as wide as the page's largest,
    with the text of a page at one x; the rows of a line joined give the line back."""
    lines = open(source, encoding="utf-8").read().split("\n")[:-1]
    expected, problems = 1, []
    text = {}
    for number, page in enumerate(pages(path), 1):
        xs = set()
        numbered = [split(r)[0] for r in page if split(r)[0] is not None]
        width = len(str(max(int(n) for n in numbered))) if numbered else 0
        current = None
        for row in page:
            digits, words, x = split(row)
            xs.add(round(x, 1))
            if digits is not None:
                if int(digits) != expected:
                    problems.append(f"page {number}: number {digits} where {expected} was due")
                if len(digits) != width:
                    problems.append(f"page {number}: {digits} is not {width} digits wide")
                current, expected = int(digits), int(digits) + 1
                text[current] = words
            elif current is None:
                problems.append(f"page {number}: an unnumbered row before any line")
            else:
                text[current] += words
        if len(xs) != 1:
            problems.append(f"page {number}: the text begins at {sorted(xs)}")
    if expected != len(lines) + 1:
        problems.append(f"numbered up to {expected - 1} of {len(lines)} lines")
    for i, line in enumerate(lines, 1):
        if text.get(i) != line.replace(" ", ""):
            problems.append(f"line {i} reads {text.get(i)!r}")
    print("\n".join(problems[:8]) or "ok")

def texts(path):
    """Each page's words joined, pages separated by |."""
    print("|".join(" ".join(t for row in page for _, t in row) for page in pages(path)))

def halves(path):
    """Per sheet, the words in the top and in the bottom half: top/bottom;..."""
    sheets = []
    for height, page in re.findall(r'<page width="[\d.]+" height="([\d.]+)">(.*?)</page>',
                                   open(path, encoding="utf-8").read(), re.S):
        top, bottom = [], []
        for y, text in re.findall(r'<word xMin="[\d.]+" yMin="([\d.]+)"[^>]*>([^<]*)</word>', page):
            (top if float(y) < float(height) / 2 else bottom).append(text)
        sheets.append(" ".join(top) + "/" + " ".join(bottom))
    print(";".join(sheets))

{"lines": lambda: check_lines(sys.argv[2], sys.argv[3]), "texts": lambda: texts(sys.argv[2]),
 "halves": lambda: halves(sys.argv[2])}[sys.argv[1]]()
PY

bbox() {
    pdftotext -bbox "$1" "$1.html" 2>/dev/null || fail "pdftotext -bbox $1"
}

# 1. Numbers that count lines: a wrapped line keeps one number and the next line its own.
python3 - <<'PY'
long = "abcdefghij" * 40
open("wrap.txt", "w").write("alpha\nbeta\n" + long + "\ndelta\neps\n")
# The largest number grows from 2 to 3 digits inside a virtual page, with a wrapped line 99.
rows = [f"line{i}" for i in range(1, 160)]
rows[98] = "w" * 300
open("digits.txt", "w").write("\n".join(rows) + "\n")
PY
for wrap in chars words; do
    print_pdf lines-$wrap.pdf --numbers=lines --wrap=$wrap wrap.txt && bbox lines-$wrap.pdf
    result=$(python3 rows.py lines lines-$wrap.pdf.html wrap.txt)
    [ "$result" = ok ] && pass "--numbers=lines --wrap=$wrap: numbers are the file's lines" ||
        fail "--numbers=lines --wrap=$wrap: $result"
done
print_pdf rows.pdf --wrap=chars wrap.txt && bbox rows.pdf
delta=$(python3 rows.py texts rows.pdf.html | grep -oE '[0-9]+ delta')
[ -n "$delta" ] && [ "$delta" != "4 delta" ] && pass "by default rows are numbered: $delta" ||
    fail "the default numbers 'delta' as '${delta:-nothing}'"
for size in 8 14; do
    print_pdf digits-$size.pdf --numbers=lines --wrap=chars --font-size=$size digits.txt &&
        bbox digits-$size.pdf
    result=$(python3 rows.py lines digits-$size.pdf.html digits.txt)
    [ "$result" = ok ] && pass "--numbers=lines at $size pt: widths follow each page's largest" ||
        fail "--numbers=lines at $size pt: $result"
done

# 2. Form feeds: at the start, in a row, inside a line, alone on a line and at the end.
printf '\fa\nb\n\f\fc\nd\fe\n\f\nf\f' >feeds.txt
print_pdf feeds.pdf --form-feed=break feeds.txt && bbox feeds.pdf
[ "$(pdfinfo feeds.pdf | awk '/^Pages:/ { print $2 }')" = 6 ] && pass "six virtual pages" ||
    fail "feeds.txt gives $(pdfinfo feeds.pdf | grep Pages)"
pages=$(python3 rows.py texts feeds.pdf.html)
expected="|01 a 02 b||03 c 04 d|05 e|06 f"
[ "$pages" = "$expected" ] && pass "form feeds end virtual pages and the numbers go on" ||
    fail "form feeds gave '$pages', not '$expected'"
print_pdf lines-feeds.pdf --form-feed=break --numbers=lines feeds.txt && bbox lines-feeds.pdf
pages=$(python3 rows.py texts lines-feeds.pdf.html)
expected="|1 a 2 b||3 c 4 d|e|6 f"
[ "$pages" = "$expected" ] && pass "counting lines, form feed lines keep their numbers" ||
    fail "counting lines gave '$pages', not '$expected'"
print_pdf shown.pdf feeds.txt
[ "$(pdfinfo shown.pdf | awk '/^Pages:/ { print $2 }')" = 1 ] &&
    pdftotext shown.pdf - | grep -q $'\u240c' && pass "by default a form feed prints as its mark" ||
    fail "the default does not print form feeds as marks"

# Between files: the second file's page that its leading form feed ends stays a page of its
# own; a new sheet or a new virtual page for the next file as --break says.
printf 'a\f' >one.txt
printf '\fc\n' >two.txt
for choice in "sheet:a/;/c" "page:a/;c/"; do
    where=${choice%%:*}
    "$QUENDERLY_BIN" -o files-$where.pdf --rows=2 --columns=1 --portrait --header=none \
        --footer=none --no-row-numbers --form-feed=break --break=$where one.txt two.txt ||
        fail "--break=$where: exit $?"
    pdftotext -bbox files-$where.pdf files-$where.html
    sheets=$(python3 rows.py halves files-$where.html)
    [ "$sheets" = "${choice#*:}" ] && pass "--break=$where with form feeds: $sheets" ||
        fail "--break=$where with form feeds gave '$sheets', not '${choice#*:}'"
done

finish
