#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bands are narrower than Liberation Sans: a PDF made by the program draws them in
# Liberation Sans Narrow (its bold for the file name), and gives their text back. Where
# fontconfig knows no Narrow member, the regular faces are drawn instead, squeezed.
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
