#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bands are narrower than Liberation Sans: a PDF made by the program draws them in
# Liberation Sans Narrow (its bold for the file name), and gives their text back. Where
# fontconfig knows no Narrow member, the regular faces are drawn instead, squeezed. A
# right-to-left file name reads right to left in the band.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdffonts pdftotext
make_workdir
cd "$work"
settings

liberation=/usr/share/fonts/truetype/liberation
[ -f "$liberation/LiberationSansNarrow-Regular.ttf" ] && [ -f "$liberation/LiberationSansNarrow-Bold.ttf" ] ||
    skip "fonts-liberation (Liberation Sans Narrow) is not installed"

# faces PDF: the distinct face names, tags cut off.
faces() {
    pdffonts "$1" 2>/dev/null | awk 'NR > 2 { sub(/^[A-Z]+\+/, "", $1); print $1 }' | sort -u | tr '\n' ' '
}

mkdir -p reports
for i in $(seq 1 30); do echo "line $i of the summary"; done >reports/quarterly-summary.txt
bands=(--rows=1 --columns=2 --header=name,folder --footer=page,pages)

# check_bands PDF: the band text comes back from pdftotext.
check_bands() {
    local text
    text=$(page_text "$1" 1)
    for want in quarterly-summary.txt "$work/reports" "Page 1 of 1" "line 30 of the summary"; do
        if [[ $text == *"$want"* ]]; then
            pass "$1: pdftotext gives back '$want'"
        else
            fail "$1: '$want' is not in the text: ${text:0:300}"
        fi
    done
}

"$QUENDERLY_BIN" -o narrow.pdf "${bands[@]}" reports/quarterly-summary.txt 2>err.txt ||
    fail "the file did not print: $(cat err.txt)"
got=$(faces narrow.pdf)
if [[ " $got" == *" LiberationSansNarrow "* && " $got" == *" LiberationSansNarrow-Bold "* &&
    " $got" != *" LiberationSans "* && " $got" != *" LiberationSans-Bold "* ]]; then
    pass "the bands are drawn in Liberation Sans Narrow, regular and bold: $got"
else
    fail "faces of the bands: $got"
fi
check_bands narrow.pdf

# A Hebrew file name in the header reads right to left: its first letter stands right of
# its last, and the words come back from pdftotext.
if command -v mutool >/dev/null; then
    name=$'\xd7\x93\xd7\x95\xd7\x97-\xd7\xa9\xd7\xa0\xd7\xaa\xd7\x99.txt' # דוח-שנתי.txt
    cp reports/quarterly-summary.txt "reports/$name"
    "$QUENDERLY_BIN" -o hebrew.pdf "${bands[@]}" "reports/$name" 2>err.txt ||
        fail "the Hebrew name did not print: $(cat err.txt)"
    # x of the first dalet and of the first yod, as mupdf places the characters.
    chars=$(mutool draw -q -F stext -o - hebrew.pdf 1 2>/dev/null)
    dalet=$(grep -ao '<char quad="[0-9.]*[^>]*c="&#x5d3;"' <<<"$chars" | head -1 | sed 's/<char quad="\([0-9.]*\).*/\1/')
    yod=$(grep -ao '<char quad="[0-9.]*[^>]*c="&#x5d9;"' <<<"$chars" | head -1 | sed 's/<char quad="\([0-9.]*\).*/\1/')
    if [ -n "$dalet" ] && [ -n "$yod" ] && awk -v d="$dalet" -v y="$yod" 'BEGIN { exit !(d > y) }'; then
        pass "the Hebrew name reads right to left: its first letter at $dalet pt, its last at $yod pt"
    else
        fail "the Hebrew name's first letter at '${dalet}' pt, its last at '${yod}' pt"
    fi
    # poppler's bidi marks around right-to-left words are a reader's formatting, not text.
    text=$(page_text hebrew.pdf 1 | sed $'s/\u202a//g; s/\u202b//g; s/\u202c//g; s/\u202d//g; s/\u202e//g')
    for want in $'\xd7\x93\xd7\x95\xd7\x97' $'\xd7\xa9\xd7\xa0\xd7\xaa\xd7\x99'; do
        [[ $text == *"$want"* ]] && pass "pdftotext gives back the word $want" ||
            fail "the word $want is not in: ${text:0:200}"
    done
fi

# A fontconfig of its own that knows Liberation Sans and Mono but not the Narrow faces,
# with the aliases that make Arial Liberation Sans.
mkdir -p fonts etc
cp "$liberation"/LiberationSans-Regular.ttf "$liberation"/LiberationSans-Bold.ttf \
    "$liberation"/LiberationMono-Regular.ttf fonts/
cat >etc/fonts.conf <<EOF
<?xml version="1.0"?>
<fontconfig><dir>$work/fonts</dir><cachedir>$work/fccache</cachedir>
<include ignore_missing="yes">/etc/fonts/conf.d/30-metric-aliases.conf</include></fontconfig>
EOF
FONTCONFIG_FILE=$work/etc/fonts.conf "$QUENDERLY_BIN" -o regular.pdf "${bands[@]}" \
    reports/quarterly-summary.txt 2>err.txt || fail "the file did not print: $(cat err.txt)"
got=$(faces regular.pdf)
if [[ " $got" == *" LiberationSans "* && " $got" == *" LiberationSans-Bold "* &&
    " $got" != *"Narrow"* ]]; then
    pass "without a Narrow face the bands are drawn in Liberation Sans: $got"
else
    fail "faces of the bands without Liberation Sans Narrow: $got"
fi
check_bands regular.pdf

finish
