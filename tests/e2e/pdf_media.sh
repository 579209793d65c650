#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# -o FILE --media=NAME lays the PDF out on that paper: the page has the paper's size and the
# footer sits where that paper's layout puts it (a layout made for another paper and only
# stretched or cropped would move it). Without --media the system's paper stays the
# default; a name no paper goes by is a usage error that writes nothing.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdfinfo pdftotext
make_workdir
cd "$work"
settings
echo "MEDIATEXT" >in.txt

# footer_place PDF: the footer's "Page" word as fractions of the page's width and height.
footer_place() {
    pdftotext -f 1 -l 1 -bbox "$1" - 2>/dev/null | awk -F'"' '
        /<page / { w = $2; h = $4 }
        />Page</ && !done { printf "%.3f %.3f\n", $2 / w, $8 / h; done = 1 }'
}

# case PAPERSIZE MEDIA SIZE: landscape (the default two-up) "width x height" in points.
while read -r system media size; do
    [ "$media" = - ] && media=
    rm -f out.pdf
    what="PAPERSIZE=$system --media=${media:-(none)}"
    expect_status 0 "$what" env PAPERSIZE="$system" "$QUENDERLY_BIN" -o out.pdf \
        ${media:+--media="$media"} in.txt
    got=$(pdfinfo out.pdf 2>/dev/null | sed -n 's/^Page size: *\([0-9.]* x [0-9.]*\).*/\1/p')
    [ "$got" = "$size" ] && pass "$what: page is $size" || fail "$what: page is '$got', wanted $size"
    read -r x y <<<"$(footer_place out.pdf)"
    awk -v x="$x" -v y="$y" 'BEGIN { exit !(x > 0.42 && x < 0.46 && y > 0.90 && y < 0.93) }' &&
        pass "$what: the footer is laid out for that paper ($x, $y)" ||
        fail "$what: footer at '$x' '$y' of the page"
done <<'TABLE'
a4 Letter 792 x 612
letter A4 841.98 x 595.02
a4 legal 1008 x 612
a4 - 841.98 x 595.02
letter - 792 x 612
TABLE

rm -f out.pdf
expect_status 2 "an unknown paper is a usage error" "$QUENDERLY_BIN" -o out.pdf --media=Bogus in.txt
grep -q "unknown paper 'Bogus'" err.txt && pass "the message names it" ||
    fail "stderr: $(cat err.txt)"
[ ! -e out.pdf ] && pass "nothing is written" || fail "out.pdf was written"
finish
