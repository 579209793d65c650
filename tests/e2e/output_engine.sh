#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The printed text as a reader of the PDF gets it back, and where the ink lands: faces
# embedded as tagged subsets, spaces and characters above U+FFFF in the text layer, every
# character on the column grid inside the text area at 5, 8 and 12 pt, wide characters,
# clusters and control pictures in their own columns, the same document on any number of
# threads, wrap words that keeps every character, byte-order marks and forced encodings,
# and one printing time on every band of a job.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdftotext pdfinfo pdffonts pdftoppm qpdf gs python3
make_workdir
cd "$work"

# The PDF stand-in's resolution: one device unit is 72 / 1200 pt.
dpi_device=1200

# print_pdf OUT ARGS...: prints through -o; reports a failed run.
print_pdf() {
    local out=$1
    shift
    rm -f "$out"
    if ! "$QUENDERLY_BIN" -o "$out" "$@" 2>"$work/print-err.txt"; then
        fail "-o $out $*: exit $?; $(head -c 300 "$work/print-err.txt")"
        return 1
    fi
}

# valid_pdf PDF: qpdf accepts it, Ghostscript renders it, every face is an embedded subset
# with its six-letter tag.
valid_pdf() {
    local pdf=$1 bad
    qpdf --check "$pdf" >"$work/qpdf.txt" 2>&1 && pass "$pdf: qpdf --check" ||
        fail "$pdf: qpdf --check: $(grep -v '^checking\|^PDF Version\|^File is' "$work/qpdf.txt" | head -c 300)"
    if gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=nullpage "$pdf" >"$work/gs.txt" 2>&1 &&
        ! grep -qi 'error' "$work/gs.txt"; then
        pass "$pdf: Ghostscript renders it"
    else
        fail "$pdf: Ghostscript: $(head -c 300 "$work/gs.txt")"
    fi
    # name type... emb sub uni object ID: the three flags are the 5th to 3rd fields from the end.
    bad=$(pdffonts "$pdf" 2>&1 | awk 'NR > 2 {
        if ($1 !~ /^[A-Z][A-Z][A-Z][A-Z][A-Z][A-Z]\+./ || $(NF-4) != "yes" || $(NF-3) != "yes" ||
            $(NF-2) != "yes") print }')
    if [ "$(pdffonts "$pdf" 2>/dev/null | awk 'NR > 2' | wc -l)" -gt 0 ] && [ -z "$bad" ]; then
        pass "$pdf: every face is an embedded, tagged subset with a ToUnicode map"
    else
        fail "$pdf: faces not embedded as tagged subsets: ${bad:-no faces listed}"
    fi
}

# faces PDF: the distinct face names, tags cut off.
faces() {
    pdffonts "$1" 2>/dev/null | awk 'NR > 2 { sub(/^[A-Z]+\+/, "", $1); print $1 }' | sort -u
}

# Reads pdftoppm's grey maps; all figures in PDF points, y downwards as pdftotext gives them.
cat >ink.py <<'PY'
import sys

def load(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:  # P5 width height maxval, comments allowed
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    assert fields[0] == b"P5", "not a grey map"
    return int(fields[1]), int(fields[2]), data[pos + 1:]

def main():
    cmd, path, dpi = sys.argv[1], sys.argv[2], float(sys.argv[3])
    w, h, pix = load(path)
    px = lambda pt: int(round(pt * dpi / 72))
    pt = lambda p: p * 72 / dpi
    args = [float(a) for a in sys.argv[4:]]
    if cmd == "ink":  # x0 y0 x1 y1: horizontal extent of the dark pixels in the box
        x0, y0, x1, y1 = (px(a) for a in args)
        xs = [x for y in range(max(y0, 0), min(y1, h)) for x in range(max(x0, 0), min(x1, w))
              if pix[y * w + x] < 160]
        print("%.3f %.3f" % (pt(min(xs)), pt(max(xs) + 1)) if xs else "none")
    elif cmd == "band":  # x y: the first non-white area above (x, y) and its left/right edges
        x, y = px(args[0]), px(args[1])
        while y > 0 and pix[y * w + x] >= 250:
            y -= 1
        y -= 1  # a pixel row inside the band, clear of its anti-aliased edge
        left = right = x
        while left > 0 and pix[y * w + left - 1] < 250:
            left -= 1
        while right < w - 1 and pix[y * w + right + 1] < 250:
            right += 1
        print("%.3f %.3f %.3f" % (pt(left), pt(right + 1), pt(y)))

main()
PY
ink() { python3 ink.py ink "$@"; }
band() { python3 ink.py band "$@"; }
render() { # PDF PAGE DPI -> PDF.PAGE.pgm
    pdftoppm -f "$2" -l "$2" -r "$3" -gray -singlefile "$1" "$1.$2" 2>/dev/null
}

# --- the text layer: spaces, characters above U+FFFF, control pictures, fallback faces ---
{
    printf 'alpha beta  gamma\n'
    printf '\xf0\x9f\x98\x80 grin\n'                      # U+1F600
    printf '\xe6\xbc\xa2\xe5\xad\x97\xe4\xb8\xad\xe6\x96\x87 ASCII\n' # four CJK, then column 9
    printf 'ctl\x01Z\n'                                   # U+0001 -> U+2401
    printf 'cafe\xcc\x81 X caf\xc3\xa9 Y\n'               # decomposed and precomposed
    printf '\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7 Z\n' # ZWJ
} >text.txt
print_pdf text.pdf text.txt && valid_pdf text.pdf
printf 'plain ASCII only\n' >ascii.txt
print_pdf ascii.pdf ascii.txt
added=$(comm -13 <(faces ascii.pdf) <(faces text.pdf) | wc -l)
fallbacks=$(comm -13 <(faces ascii.pdf) <(faces text.pdf) | tr '\n' ' ')
[ "$added" -ge 2 ] && pass "CJK and emoji come from $added fallback faces: $fallbacks" ||
    fail "no fallback faces embedded for CJK and emoji: $(faces text.pdf | tr '\n' ' ')"
pdftotext text.pdf text.out
for want in 'alpha beta' $'\xf0\x9f\x98\x80 grin' $'\xe6\xbc\xa2\xe5\xad\x97\xe4\xb8\xad\xe6\x96\x87 ASCII' \
    $'ctl\xe2\x90\x81Z' $'cafe\xcc\x81 X caf\xc3\xa9 Y' \
    $'\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7 Z'; do
    grep -qF -- "$want" text.out && pass "pdftotext gives back '$want'" ||
        fail "pdftotext lacks '$want': $(tr '\n' '|' <text.out | head -c 300)"
done
! grep -q $'\t' text.out && pass "no tab in poppler's text" || fail "poppler reads a tab"
# Ghostscript reads the ToUnicode map too: a space must come back as a space.
gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile=text.gs.txt text.pdf 2>/dev/null
if grep -q 'alpha beta  gamma' text.gs.txt && ! grep -q $'\t' text.gs.txt; then
    pass "Ghostscript's text extraction gives spaces as spaces"
else
    fail "Ghostscript's text: $(grep -a alpha text.gs.txt | cat -A | head -c 200)"
fi

# --- columns of wide characters and clusters: where pdftotext puts the words ---
# Columns counted from the row's start: "alpha" is column 0 and "beta" column 6.
read -r row0 cw < <(words text.pdf 1 | awk '$1 == "alpha" { a = $2 } $1 == "beta" { b = $2 }
    END { if (a != "" && b != "") printf "%.4f %.6f\n", a, (b - a) / 6 }')
if [ -z "$cw" ]; then
    fail "no alpha/beta words in text.pdf"
else
    while read -r word column what; do
        got=$(words text.pdf 1 | awk -v w="$word" -v x0="$row0" -v cw="$cw" \
            '$1 == w { printf "%.2f", ($2 - x0) / cw; exit }')
        awk -v g="${got:-nan}" -v c="$column" 'BEGIN { exit !(g - c < 0.01 && c - g < 0.01) }' &&
            pass "$what: '$word' at column $column" ||
            fail "$what: '$word' at column ${got:-none}, wanted $column"
    done <<'TABLE'
grin 3 an emoji takes 2 columns
ASCII 9 four CJK characters take 8 columns
X 5 a decomposed e-acute takes 1 column
Y 12 a precomposed e-acute takes 1 column
Z 3 a ZWJ sequence takes 2 columns
TABLE
fi

# --- the ink of a cluster stays in its columns: one cluster alone on each row ---
{
    printf 'AB\n'                                                               # reference
    printf '\xf0\x9f\x98\x80\n'                                                 # 2 columns
    printf '\xe6\xbc\xa2\n'                                                     # 2 columns
    printf '\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7\n' # 2
    printf '\x01\n'                                                             # 1 column
    printf '\x1b\n'                                                             # 1 column
    printf 'e\xcc\x81\xcc\xa3\n'                                                # 1 column
    printf '\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa\n'                                 # 2 columns
    printf '\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7|\n' # 3
    printf '\xf3\xb0\x80\x80\n'                                                 # 1 column
} >cells.txt
print_pdf cells.pdf --no-row-numbers cells.txt && valid_pdf cells.pdf
pdftotext cells.pdf cells.out
# The cluster's text covers both of its cells: no gap before the bar.
want=$'\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7|'
grep -qxF -- "$want" cells.out && pass "pdftotext gives back '$want'" ||
    fail "pdftotext lacks '$want': $(tr '\n' '|' <cells.out | head -c 300)"
render cells.pdf 1 300
# Row tops and bottoms from the row pitch: pdftotext's box of "AB" gives row 1.
read -r x0 ab_right y0 y1 < <(words cells.pdf 1 | awk '$1 == "AB" { print $2, $4, $3, $5; exit }')
if [ -z "${x0:-}" ]; then
    fail "no AB row in cells.pdf"
else
    pitch=$(awk -v a="$x0" -v b="$ab_right" 'BEGIN { printf "%.6f", (b - a) / 2 }')
    row_h=$(awk -v a="$y0" -v b="$y1" 'BEGIN { printf "%.6f", b - a }')
    row=1
    while read -r columns what; do
        top=$(awk -v y="$y0" -v h="$row_h" -v r="$row" 'BEGIN { printf "%.3f", y + r * h }')
        bottom=$(awk -v t="$top" -v h="$row_h" 'BEGIN { printf "%.3f", t + h }')
        # From the left edge of the virtual page's cell to well past the cluster.
        read -r left right < <(ink cells.pdf.1.pgm 300 "$(awk -v x="$x0" -v p="$pitch" \
            'BEGIN { print x - 2 * p }')" "$top" "$(awk -v x="$x0" -v p="$pitch" \
            'BEGIN { print x + 12 * p }')" "$bottom")
        if [ "$left" = none ] || [ -z "$left" ]; then
            fail "$what: no ink on its row"
        elif awk -v l="$left" -v r="$right" -v x="$x0" -v p="$pitch" -v c="$columns" \
            'BEGIN { exit !(l >= x - 0.1 * p && r <= x + (c + 0.1) * p) }'; then
            pass "$what: ink within its $columns column(s)"
        else
            end=$(awk -v x="$x0" -v p="$pitch" -v c="$columns" 'BEGIN { print x + c * p }')
            fail "$what: ink from $left to $right pt, its $columns column(s) span $x0 to $end pt"
        fi
        row=$((row + 1))
    done <<'TABLE'
2 an emoji
2 a CJK character
2 a ZWJ sequence
1 the control picture of U+0001
1 the control picture of U+001B
1 e with two combining marks
2 a flag that the face draws as two boxed letters
3 a ZWJ sequence the face has no ligature for, and a bar after it
1 a character no face has (U+F0000)
TABLE
fi

# --- the column grid: 200 letters wrapped by characters, at three sizes and in other grids ---
python3 -c "print(''.join(chr(65 + i % 26) for i in range(200)))" >row200.txt
for layout in "5" "8" "12" "8 --rows=2 --columns=4" "12 --portrait"; do
    read -r size extra <<<"$layout"
    name="$size pt${extra:+ $extra}"
    pdf=grid${layout//[^0-9a-z]/}.pdf
    # shellcheck disable=SC2086 # extra holds whole options
    print_pdf "$pdf" --font-size="$size" --wrap=chars $extra row200.txt || continue
    valid_pdf "$pdf"
    words "$pdf" 1 | awk '$1 ~ /^[A-Z][A-Z][A-Z][A-Z][A-Z]+$/' | sort -k3,3n >rows.txt
    joined=$(awk '{ printf "%s", $1 }' rows.txt)
    [ "$joined" = "$(cat row200.txt)" ] && pass "$name: the rows hold the 200 letters in order" ||
        fail "$name: the rows hold '$joined'"
    # Full rows against the last one: (full right - last right) / (N - M) is the pitch the
    # text is placed at, whatever width the font's tables claim.
    read -r nrows n m xmin_spread full_right last_right full_left < <(awk '
        { len = length($1); if (NR == 1) { n = len; fr = $4; fl = $2 } ; m = len; lr = $4
          if (NR == 1 || $2 < lo) lo = $2; if (NR == 1 || $2 > hi) hi = $2; rows = NR }
        END { print rows, n, m, hi - lo, fr, lr, fl }' rows.txt)
    if [ "${nrows:-0}" -lt 2 ] || [ "$n" -le "$m" ]; then
        fail "$name: 200 letters did not wrap into rows of unequal length: $(awk '{print length($1)}' rows.txt | tr '\n' ' ')"
        continue
    fi
    verdict=$(awk -v n="$n" -v m="$m" -v fr="$full_right" -v lr="$last_right" -v fl="$full_left" \
        -v spread="$xmin_spread" -v size="$size" -v dpi="$dpi_device" 'BEGIN {
        pitch = (fr - lr) / (n - m); units = pitch * dpi / 72; whole = int(units + 0.5)
        box = (fr - fl) / n
        if (spread > 0.01) { print "rows start at different x (spread " spread " pt)"; exit }
        if (units - whole > 0.001 * units || whole - units > 0.001 * units) {
            printf "pitch %.4f pt = %.3f device units, not a whole number of units\n", pitch, units; exit }
        if (box - pitch > 0.001 * pitch || pitch - box > 0.001 * pitch) {
            printf "a row is %.4f pt a letter wide, placed at %.4f pt\n", box, pitch; exit }
        # Liberation Mono and its kin advance 0.6 em (10 units a point), less the rounding
        # of the em to whole units and of the advance to a whole column.
        if (units - 10 * size > 1.5 || 10 * size - units > 1.5) {
            printf "pitch %.3f units for a face of %d pt\n", units, size; exit }
        printf "ok %.6f %d\n", pitch, whole }')
    case $verdict in
    ok*)
        read -r _ pitch cw_units <<<"$verdict"
        pass "$name: every letter on the grid, pitch CW = $cw_units device units, rows of $n"
        ;;
    *)
        fail "$name: $verdict"
        continue
        ;;
    esac
    # The text area is the band's width: rows end inside it, and one more letter would not fit.
    render "$pdf" 1 300
    read -r y_first < <(awk 'NR == 1 { print $3 }' rows.txt)
    read -r band_left band_right _ < <(band "$pdf.1.pgm" 300 "$(awk -v x="$full_left" \
        'BEGIN { print x + 20 }')" "$(awk -v y="$y_first" 'BEGIN { print y - 0.5 }')")
    if awk -v bl="$band_left" -v br="$band_right" -v fl="$full_left" -v fr="$full_right" -v p="$pitch" \
        'BEGIN { exit !(fl >= bl && fr <= br + 0.05 && fr + p > br - 0.05) }'; then
        pass "$name: rows fill the text area ($full_left to $full_right pt) inside the band ($band_left to $band_right pt)"
    else
        fail "$name: rows run $full_left to $full_right pt (pitch $pitch), the band $band_left to $band_right pt"
    fi
    # Wrap arrows: in the gutters, clear of the text by a quarter of a column or more.
    i=0
    while read -r _ _ ytop _ ybottom; do
        i=$((i + 1))
        h=$(awk -v a="$ytop" -v b="$ybottom" 'BEGIN { print (b - a) * 0.15 }')
        yt=$(awk -v a="$ytop" -v h="$h" 'BEGIN { print a + h }')
        yb=$(awk -v a="$ybottom" -v h="$h" 'BEGIN { print a - h }')
        right_ink=$(ink "$pdf.1.pgm" 300 "$(awk -v x="$full_right" -v p="$pitch" 'BEGIN { print x + p / 4 }')" \
            "$yt" "$(awk -v x="$band_right" -v p="$pitch" 'BEGIN { print x + 1.75 * p }')" "$yb")
        left_ink=$(ink "$pdf.1.pgm" 300 "$(awk -v x="$band_left" -v p="$pitch" 'BEGIN { print x - 1.75 * p }')" \
            "$yt" "$band_left" "$yb")
        between=$(ink "$pdf.1.pgm" 300 "$(awk -v x="$full_right" 'BEGIN { print x + 0.3 }')" "$yt" \
            "$band_right" "$yb")
        want_end=$([ "$i" -lt "$nrows" ] && echo yes || echo no)
        want_start=$([ "$i" -gt 1 ] && echo yes || echo no)
        got_end=$([ "$right_ink" != none ] && echo yes || echo no)
        got_start=$([ "$left_ink" != none ] && echo yes || echo no)
        if [ "$got_end" = "$want_end" ] && [ "$got_start" = "$want_start" ] && [ "$between" = none ] &&
            { [ "$got_end" = no ] || awk -v r="${right_ink#* }" -v br="$band_right" -v p="$pitch" \
                'BEGIN { exit !(r <= br + 1.75 * p) }'; }; then
            pass "$name row $i: end arrow $want_end, start arrow $want_start, in the gutters"
        else
            fail "$name row $i: end arrow $got_end (want $want_end, ink $right_ink), start arrow $got_start (want $want_start, ink $left_ink), ink between text and band edge: $between"
        fi
    done <rows.txt
done

# --- the same document on any number of threads ---
for i in $(seq 1 200); do cat text.txt row200.txt; printf 'line %d\tafter a tab\n' "$i"; done >many.txt
# The bands show no printing time: runs a second apart would differ in it.
for t in 1 3 4; do
    "$QUENDERLY_BIN" --threads "$t" --footer=modified-date,modified-time,page,pages,gray \
        -o "t$t.pdf" many.txt 2>/dev/null || fail "--threads $t failed"
done
[ "$(pages t1.pdf)" -gt 12 ] 2>/dev/null && pass "the thread test has $(pages t1.pdf) sheets" ||
    fail "t1.pdf has $(pages t1.pdf) sheets"
undated() { LC_ALL=C sed 's/CreationDate *(D:[0-9]*[^)]*)/CreationDate()/' "$1"; }
cmp -s <(undated t3.pdf) <(undated t4.pdf) &&
    pass "3 and 4 threads: the same bytes apart from the creation date" ||
    fail "3 and 4 threads differ: $(cmp <(undated t3.pdf) <(undated t4.pdf) 2>&1)"
# One or two threads deflate at another level: the same objects once the streams are plain.
for t in 1 4; do
    qpdf --static-id --stream-data=uncompress --compress-streams=n --object-streams=disable \
        "t$t.pdf" "plain$t.pdf" 2>/dev/null
done
cmp -s <(undated plain1.pdf) <(undated plain4.pdf) &&
    pass "1 and 4 threads: the same document once its streams are uncompressed" ||
    fail "1 and 4 threads differ beyond compression: $(cmp <(undated plain1.pdf) <(undated plain4.pdf) 2>&1)"

# --- wrap words keeps every character; truncate drops the rest ---
ident=id_$(python3 -c "print(''.join(chr(97 + i % 26) for i in range(87)))")
printf 'int %s = other_value + 1; // tail words here\nnext line\n' "$ident" >overlong.txt
squeeze() { tr -d ' \n\t\f'; }
plain() { pdftotext -raw "$1" - 2>/dev/null | squeeze; }
body_only=(--no-row-numbers --header=none --footer=none)
if print_pdf words.pdf --wrap=words "${body_only[@]}" overlong.txt; then
    [ "$(plain words.pdf)" = "$(squeeze <overlong.txt)" ] &&
        pass "wrap words: a 90-letter identifier and the rest of its line all print" ||
        fail "wrap words lost text: $(pdftotext -raw words.pdf - | head -5 | tr '\n' '|')"
fi
if print_pdf words48.pdf --wrap=words --font-size=48 "${body_only[@]}" "$work/text.txt"; then
    [ "$(plain words48.pdf)" = "$(squeeze <text.txt | sed $'s/\x01/\xe2\x90\x81/')" ] &&
        pass "wrap words at 48 pt: every character of every line prints" ||
        fail "wrap words at 48 pt: '$(plain words48.pdf | head -c 200)'"
fi
if print_pdf trunc.pdf --wrap=truncate "${body_only[@]}" overlong.txt; then
    t=$(plain trunc.pdf)
    [[ $t != *tailwordshere* && $t == *nextline* ]] && pass "truncate still drops the end of an overlong line" ||
        fail "truncate: '$t'"
fi
# A line of 64 CJK characters prints whole at row 1 and at row 101 (3-digit row numbers).
python3 - <<'PY'
cjk = "".join(chr(0x4E00 + i * 37) for i in range(64))
open("cjk.txt", "w", encoding="utf-8").write(
    "\n".join([cjk] + ["x%d" % i for i in range(2, 101)] + [cjk]) + "\n")
PY
if print_pdf cjk.pdf --wrap=words cjk.txt; then
    got=$(pdftotext -raw cjk.pdf - | python3 -c '
import sys
text = sys.stdin.read()
print("".join(c for c in text if 0x4E00 <= ord(c) <= 0x9FFF))')
    want=$(python3 -c 'print("".join(chr(0x4E00 + i * 37) for i in range(64)) * 2)')
    [ "$got" = "$want" ] && pass "wrap words: a CJK line prints whole at 2- and 3-digit row numbers" ||
        fail "wrap words: CJK lines print ${#got} of ${#want} characters"
fi

# --- encodings ---
printf '\xef\xbb\xbfBOMSTART here\n' >bom.txt
if print_pdf bom.pdf bom.txt; then
    pdftotext bom.pdf bom.out
    grep -q '^BOMSTART here$' bom.out && ! grep -q $'\xef\xbb\xbf' bom.out &&
        pass "a UTF-8 byte-order mark is not printed" ||
        fail "BOM: $(grep -a BOMSTART bom.out | od -c | head -2)"
fi
utf16='Łódź żółć 😀 sixteen'
for order in LE BE; do
    mark=$([ "$order" = LE ] && printf '\xff\xfe' || printf '\xfe\xff')
    { printf '%s' "$mark"; printf '%s\nsecond line\n' "$utf16" | iconv -f UTF-8 -t "UTF-16$order"; } >"u$order.txt"
    if print_pdf "u$order.pdf" "u$order.txt"; then
        pdftotext "u$order.pdf" "u$order.out"
        grep -qx -- "$utf16" "u$order.out" && grep -qx 'second line' "u$order.out" &&
            pass "UTF-16 $order with its byte-order mark is decoded" ||
            fail "UTF-16 $order: $(head -4 "u$order.out" | tr '\n' '|')"
    fi
done
printf 'Łódź żółć\n' | iconv -f UTF-8 -t ISO-8859-2 >latin2.txt
if print_pdf latin2.pdf --encoding=ISO-8859-2 latin2.txt; then
    pdftotext latin2.pdf latin2.out
    grep -qx 'Łódź żółć' latin2.out && pass "--encoding ISO-8859-2 reads Łódź żółć" ||
        fail "--encoding ISO-8859-2: $(head -3 latin2.out | tr '\n' '|')"
fi
expect_status 2 "--encoding of an unknown name" "$QUENDERLY_BIN" --encoding=NO-SUCH-SET -o x.pdf latin2.txt
grep -q 'NO-SUCH-SET' "$work/err.txt" && pass "the usage error names NO-SUCH-SET" ||
    fail "the usage error does not name it: $(head -c 200 "$work/err.txt")"
expect_status 2 "--encoding of a set with shift states" "$QUENDERLY_BIN" --encoding=ISO-2022-JP -o x.pdf latin2.txt
[ ! -e x.pdf ] && pass "no PDF after a usage error" || fail "x.pdf written after a usage error"

# --- times that read right ---
printf 'x\n' >clock.txt
locale -a >locales.txt 2>/dev/null
while read -r locale want; do
    if ! grep -qix "${locale/UTF-8/utf8}" locales.txt; then
        echo "skipped: locale $locale is not installed"
        continue
    fi
    LC_ALL=$locale "$QUENDERLY_BIN" -o clock.pdf clock.txt 2>/dev/null
    # The band's label is in the locale's language (Gedruckt: in German).
    stamp=$(pdftotext clock.pdf - 2>/dev/null | grep -a -m1 -E '^(Printed|Gedruckt):')
    if [ "$want" = 12h ]; then
        [[ $stamp =~ [0-9]:[0-9][0-9]:[0-9][0-9]\ ?(AM|PM|am|pm)$ ]] && pass "$locale: $stamp" ||
            fail "$locale: a 12-hour clock wants its designator: '$stamp'"
    else
        [[ $stamp =~ [0-9][0-9]:[0-9][0-9]:[0-9][0-9]$ ]] && pass "$locale: $stamp" ||
            fail "$locale: a 24-hour clock takes no designator: '$stamp'"
    fi
done <<'TABLE'
C.UTF-8 24h
en_GB.UTF-8 24h
de_DE.UTF-8 24h
en_US.UTF-8 12h
TABLE

# --- one printing time on every band of a job that runs for over a second and a half ---
stamps() { pdftotext -f "$2" -l "$2" "$1" - 2>/dev/null | grep -ao 'Printed: [^ ]* [0-9:]*'; }
lines=80000
echo "the last file of the job" >zz.txt
for _ in 1 2 3; do
    awk -v n="$lines" 'BEGIN { for (i = 0; i < n; i++) print "row " i " of a long job" }' >clock.txt
    start=$(date +%s.%N)
    # Large type and two pages a sheet: many sheets and bands for few bytes.
    # Files are printed by name: zz.txt's sheet comes last.
    "$QUENDERLY_BIN" --threads 1 --font-size=48 --columns=1 --rows=2 --header=none \
        --footer=printed-date,printed-time -o clock.pdf clock.txt zz.txt 2>/dev/null ||
        fail "the long job failed"
    took=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
    awk -v t="$took" 'BEGIN { exit !(t >= 1.5) }' && break
    lines=$((lines * 2))
done
if awk -v t="$took" 'BEGIN { exit !(t < 1.5) }'; then
    echo "skipped: the long job took only $took s"
else
    last=$(pages clock.pdf)
    all=$( (stamps clock.pdf 1; stamps clock.pdf "$last") | sort -u)
    [ "$(printf '%s\n' "$all" | wc -l)" -eq 1 ] && [ -n "$all" ] &&
        pass "the first sheet and the last (another file's) of a job of $took s show one time: $all" ||
        fail "bands of one job show: $(printf '%s' "$all" | tr '\n' '|')"
fi
rm -f clock.txt clock.pdf

finish
