#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every script as a reader of the PDF gets it back: a table of lines printed through the
# program, each read back by poppler (in its raw order, and in its layout order for
# right-to-left lines, whose words it orders by its own bidi pass), right-to-left words
# placed from the right, and what mupdf reads where its text device can read it.
# mupdf (1.21) goes by ToUnicode alone: the glyphs of a shaped cluster each carry their
# share of its text. It reads right-to-left rows in the order they stand, puts a space
# where a glyph's own advance falls short of the next glyph, and U+FFFD for a glyph that
# stands for nothing (a cluster of more glyphs than characters, Thai SARA AM): there it is
# held to the characters, in order, without those.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdftotext mutool qpdf python3
make_workdir
cd "$work"

# name|line (printf escapes)|poppler: raw (pdftotext -raw) or layout (pdftotext)|mupdf:
# exact, letters (spaces aside), marks (spaces and U+FFFD aside) or none
cat >cases.txt <<'EOF'
hebrew|\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd|layout|none
arabic|\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645|layout|none
devanagari conjuncts|\u0928\u092e\u0938\u094d\u0924\u0947 \u0939\u093f\u0928\u094d\u0926\u0940|raw|letters
thai|\u0e01\u0e33\u0e25\u0e31\u0e07 \u0e20\u0e32\u0e29\u0e32\u0e44\u0e17\u0e22|raw|marks
decomposed accents|e\u0301\u0301 c\u0327a va\u0323\u0302y|raw|exact
keycaps|1\ufe0f\u20e3 #\ufe0f\u20e3|raw|exact
ZWJ family|\U0001F468\u200D\U0001F469\u200D\U0001F467 end|raw|exact
skin tones|\U0001F44D\U0001F3FB \U0001F44D\U0001F3FF \U0001F44D|raw|exact
flags|\U0001F1E9\U0001F1EA \U0001F1EF\U0001F1F5|raw|exact
CJK|\u4e2d\u6587\u6d4b\u8bd5|raw|exact
EOF

python3 - <<'PY'
import codecs
with open("cases.txt", encoding="utf-8") as f, open("table.txt", "w", encoding="utf-8") as out:
    for row in f:
        name, line, reader, mupdf = row.rstrip("\n").split("|")
        out.write(codecs.decode(line, "unicode_escape") + "\n")
PY
printf 'before\0after\n' >>table.txt

if ! "$QUENDERLY_BIN" -o table.pdf --rows=1 --columns=1 --no-row-numbers --header=none \
    --footer=none table.txt 2>err.txt; then
    fail "printing the table: $(head -c 300 err.txt)"
    finish
fi
check=$(qpdf --check table.pdf 2>&1)
if [ $? -eq 0 ] && ! grep -q WARNING <<<"$check"; then
    pass "qpdf finds the table's file sound"
else
    fail "qpdf --check: $check"
fi
pdftotext -raw table.pdf raw.txt
pdftotext table.pdf layout.txt
pdftotext -bbox table.pdf bbox.html
mutool draw -q -F txt -o mupdf.txt table.pdf 2>/dev/null

# Each line of the table, read back, compared; poppler's bidi marks (U+202A-U+202E) around
# right-to-left words are a reader's formatting, not text.
python3 - >results.txt <<'PY'
import codecs, re

def lines(path):
    # Characters above U+FFFF may come as UTF-8 of their two surrogates: joined again.
    with open(path, "rb") as f:
        text = f.read().decode("utf-8", "surrogatepass")
    text = text.encode("utf-16", "surrogatepass").decode("utf-16")
    text = text.translate({c: None for c in range(0x202A, 0x202F)})
    return [l.strip() for l in text.split("\n") if l.strip()]

raw, layout, mupdf = lines("raw.txt"), lines("layout.txt"), lines("mupdf.txt")
with open("cases.txt", encoding="utf-8") as f:
    for row in f:
        name, line, reader, how = row.rstrip("\n").split("|")
        want = codecs.decode(line, "unicode_escape")
        got = {"raw": raw, "layout": layout}[reader]
        print(("ok" if want in got else "FAIL") + f"|{name} ({reader})|{want}|{got}")
        if how == "exact":
            # mupdf measures glyphs by the embedded program: wide cells must not read as
            # spaces; a glyph met with other text elsewhere must read as its text here.
            print(("ok" if want in mupdf else "FAIL") + f"|{name} (mupdf)|{want}|{mupdf}")
        elif how != "none":
            aside = " " if how == "letters" else " \ufffd"
            bare = lambda s: "".join(c for c in s if c not in aside)
            ok = bare(want) in [bare(l) for l in mupdf]
            print(("ok" if ok else "FAIL") + f"|{name} (mupdf, {how})|{want}|{mupdf}")
want = "before\u2400after"
print(("ok" if want in raw else "FAIL") + f"|NUL (raw)|{want}|{raw}")
print(("ok" if want in mupdf else "FAIL") + f"|NUL (mupdf)|{want}|{mupdf}")
PY
while IFS='|' read -r verdict name want got; do
    if [ "$verdict" = ok ]; then
        pass "$name reads back as $want"
    else
        fail "$name: wanted '$want' among $got"
    fi
done <results.txt

# Right to left: the first word of the Hebrew and the Arabic line stands right of the
# second (poppler lists a word's characters as they stand, from the left).
python3 - bbox.html >order.txt <<'PY'
import html, re, sys
words = [(float(x), html.unescape(w)) for x, w in
         re.findall(r'<word xMin="([0-9.]+)"[^>]*>([^<]*)</word>', open(sys.argv[1], encoding="utf-8").read())]
x = {}
for xmin, w in words:
    x[w] = x[w[::-1]] = xmin
for first, second in (("\u05e9\u05dc\u05d5\u05dd", "\u05e2\u05d5\u05dc\u05dd"),
                      ("\u0645\u0631\u062d\u0628\u0627", "\u0628\u0627\u0644\u0639\u0627\u0644\u0645")):
    if first in x and second in x and x[first] > x[second]:
        print(f"ok|{first} at {x[first]} right of {second} at {x[second]}")
    else:
        print(f"FAIL|{first} and {second} not placed right to left: {words}")
PY
while IFS='|' read -r verdict what; do
    if [ "$verdict" = ok ]; then pass "$what"; else fail "$what"; fi
done <order.txt

finish
