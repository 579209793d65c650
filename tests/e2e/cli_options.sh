#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Settings for one run: each option prints exactly what the same value in the settings file
# prints (text positions and rendered pages compared), differs from the defaults, and leaves
# the settings file as it was. Each invalid value is a usage error naming the option.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdftotext pdftoppm md5sum
make_workdir
cd "$work"

for i in $(seq 1 120); do
    printf 'line %d\tafter a tab, then words enough to pass the end of a narrow row %d\n' "$i" "$i"
done >a.txt
printf 'second file of the same name\n' >a.c
printf 'third file\n' >b.txt

# store LINE...: the settings file; "Font:Name=value" lines go to [Printer Font]. Every run
# keeps the printed date out of the footer, so two runs print alike.
store() {
    local dir="$XDG_CONFIG_HOME/Quenderly" line
    mkdir -p "$dir"
    {
        echo "[Misc settings]"
        echo "Footer Options=12"
        echo "Left Margin=30"
        for line in "$@"; do case $line in Font:*) ;; *) echo "$line" ;; esac; done
        echo "[Printer Font]"
        for line in "$@"; do case $line in Font:*) echo "${line#Font:}" ;; esac; done
    } >"$dir/Quenderly version 1.1.ini"
}

# print_id ARGS...: what the PDF shows (every word's box, every page rendered), one hash.
print_id() {
    rm -f run.pdf run-*.ppm
    "$QUENDERLY_BIN" -o run.pdf "$@" a.txt a.c b.txt 2>run-err.txt || {
        echo "failed: $(head -c 200 run-err.txt)"
        return
    }
    pdftoppm -r 24 run.pdf run
    { pdftotext -bbox run.pdf - | grep -v '<title>\|<meta'; cat run-*.ppm; } | md5sum | cut -c1-32
}

store
default=$(print_id)
ini_before=$(md5sum <"$XDG_CONFIG_HOME/Quenderly/Quenderly version 1.1.ini")

# option | settings lines (separated by ';')
while IFS='|' read -r option values; do
    read -r -a args <<<"$option"
    IFS=';' read -r -a lines <<<"$values"
    # The option word may hold spaces: '_' stands for one.
    args=("${args[@]//_/ }")
    store
    with_option=$(print_id "${args[@]}")
    ini_after=$(md5sum <"$XDG_CONFIG_HOME/Quenderly/Quenderly version 1.1.ini")
    store "${lines[@]}"
    with_file=$(print_id)
    if [ "$with_option" = "$with_file" ] && [ "$with_option" != "$default" ] &&
        [ "$ini_after" = "$ini_before" ] && [[ $with_option != failed* ]]; then
        pass "$option prints as ${values}"
    else
        fail "$option: option $with_option, file $with_file, default $default"
    fi
done <<'TABLE'
--rows 2|Rows=2
--rows=3 --columns=3|Rows=3;Columns=3
--columns 1|Columns=1
--portrait|Orientation=0
--landscape --portrait|Orientation=0
--margins 30,10,25,5|Top Margin=30;Bottom Margin=10;Left Margin=25;Right Margin=5
--wrap truncate|Line Wrap Option=0
--wrap=chars|Line Wrap Option=1
--no-row-numbers|Print row numbers=0
--no-wrap-arrows|Print wrap arrow=0
--header none|Header Options=0
--header=name,page,gray|Header Options=261
--footer name,pages|Footer Options=9
--break sheet|Page Break Option=0
--odd|Print even pages=0
--even|Print odd pages=0
--reverse|Reverse printing order=1
--swap-margins|Swap Margins=1
--font-size 11.6|Font:PointHeight=11
--font Liberation_Sans|Font:FaceName=Liberation Sans
--set Line_Wrap_Option=1|Line Wrap Option=1
--set=Printer_Font/Weight=700|Font:Weight=700
--set=misc_settings/orientation=0|Orientation=0
TABLE

# Here a new file starts a new virtual page by default too, so --break=page is told apart
# from a sheet break.
store "Page Break Option=0"
page_break=$(print_id --break=page)
store "Page Break Option=2"
[ "$page_break" = "$(print_id)" ] && [ "$page_break" != "$(print_id --break sheet)" ] &&
    pass "--break=page prints as Page Break Option=2" || fail "--break=page"

# The default row's tab spacing is never read from the file, so --tab is checked against
# the table's own 8 for .txt files: the same print, and 3 a different one.
store
[ "$(print_id --tab 8)" = "$default" ] && pass "--tab 8 prints as the table's 8" ||
    fail "--tab 8 differs from the default"
[ "$(print_id --tab 3)" != "$default" ] && pass "--tab 3 changes the print" ||
    fail "--tab 3 prints as the default"
# "line 1" fills columns 0 to 5, so the tab goes on to column 9 at a spacing of 3, 8 at 4.
printf 'line 1\tafter\n' >tab.txt
for case in "3 9" "4 8" "1 7"; do
    read -r spacing want <<<"$case"
    "$QUENDERLY_BIN" -o tab.pdf --tab "$spacing" --no-row-numbers tab.txt 2>/dev/null
    got=$(words tab.pdf 1 | awk '$1 == "line" && !l { l = $2 } $1 == "1" && !o { o = $2 }
        $1 == "after" && !a { a = $2 } END { if (o > l) printf "%.0f", (a - l) / ((o - l) / 5) }')
    [ "$got" = "$want" ] && pass "--tab $spacing: the text after the tab starts in column $want" ||
        fail "--tab $spacing: column '$got', wanted $want"
done

# Invalid values: exit 2, nothing printed, the option and the accepted values named.
while IFS='|' read -r option says; do
    read -r -a args <<<"$option"
    rm -f bad.pdf
    "$QUENDERLY_BIN" -o bad.pdf "${args[@]}" a.txt >bad-out.txt 2>bad-err.txt
    status=$?
    if [ "$status" -eq 2 ] && [ ! -e bad.pdf ] && grep -q -- "${args[0]%%=*}" bad-err.txt &&
        grep -q -- "$says" bad-err.txt && grep -q '^quenderly: ' bad-err.txt; then
        pass "$option refused: $(head -1 bad-err.txt | cut -c1-100)"
    else
        fail "$option: exit $status, stderr $(head -c 300 bad-err.txt)"
    fi
done <<'TABLE'
--rows 0|from 1 to 999
--columns=x|whole number
--margins 1,2,3|TOP,BOTTOM,LEFT,RIGHT
--font-size 0|from 1 to 999
--wrap lines|truncate, chars, words
--tab -1|from 1 to 999
--header title|modified-date
--footer=name,,page|printed-time
--break file|sheet, page, same-name
--set Orientation=1|Printer Font/Orientation
--set Colour=red|unknown setting
--set=Rows=0|from 1 to 999
--threads 0|from 1 to 1024
--pages 0|N, N-M or N-
--copies 0|from 1 to 9999
--sides both|two-sided-long-edge
-O nothing|NAME=VALUE
--wait=never|whole number
--encoding NO-SUCH-SET|iconv knows
--encoding ISO-2022-JP|shift states
TABLE
expect_status 2 "an option without its value" "$QUENDERLY_BIN" -o bad.pdf a.txt --rows
grep -q "option '--rows' needs a value" err.txt && pass "names the option" || fail "$(cat err.txt)"

# --encoding reads every file in the character set named: 0xE9 is iota in ISO-8859-7.
printf 'caf\xe9\n' >greek.txt
"$QUENDERLY_BIN" -o greek.pdf --encoding ISO-8859-7 greek.txt 2>/dev/null
pdftotext greek.pdf - | grep -q "caf"$'\xce\xb9' && pass "--encoding ISO-8859-7 prints the iota" ||
    fail "--encoding: $(pdftotext greek.pdf - | head -4 | tr '\n' ' ')"
"$QUENDERLY_BIN" -o greek.pdf greek.txt 2>/dev/null
pdftotext greek.pdf - | grep -q "caf"$'\xc3\xa9' && pass "without it the byte is Windows-1252" ||
    fail "no --encoding: $(pdftotext greek.pdf - | head -4 | tr '\n' ' ')"

# --swap-margins swaps the top and bottom margins of even sheets, as --help says; the left
# margin stays. A 10 mm top and 60 mm bottom margin put the even sheet's text 50 mm lower.
seq 1 400 >long.txt
"$QUENDERLY_BIN" -o swapped.pdf --rows 1 --columns 1 --margins 10,60,20,20 --header=none \
    --swap-margins long.txt 2>/dev/null
first_word() { words swapped.pdf "$1" | head -1; }
read -r _ x1 y1 _ <<<"$(first_word 1)"
read -r _ x2 y2 _ <<<"$(first_word 2)"
awk -v a="$y1" -v b="$y2" -v c="$x1" -v d="$x2" \
    'BEGIN { s = b - a - 50 * 72 / 25.4; exit !(s < 1 && s > -1 && c == d) }' &&
    pass "--swap-margins moves the even sheet's text down by the margins' difference" ||
    fail "sheet 1 at $x1,$y1, sheet 2 at $x2,$y2"

# An unknown single-dash switch is ignored with a warning; a misspelt long option stops the
# run, prints nothing and names the option meant; -h is --help, which lists the options.
expect_status 0 "an unknown switch is ignored" "$QUENDERLY_BIN" -o unknown.pdf -colour a.txt
grep -q "^quenderly: unknown option '-colour' ignored$" err.txt && pass "with a warning" ||
    fail "warning: $(cat err.txt)"
rm -f misspelt.pdf
expect_status 2 "a misspelt long option is a usage error" \
    "$QUENDERLY_BIN" -o misspelt.pdf --sids=two-sided-long-edge --copeis=2 a.txt
grep -q "^quenderly: unknown option '--sids'; did you mean '--sides'?$" err.txt &&
    [ ! -e misspelt.pdf ] && pass "nothing printed, the nearest option named" ||
    fail "misspelt: $(cat err.txt)"
"$QUENDERLY_BIN" -h >help.txt 2>&1
for option in --rows --columns --portrait --landscape --margins --font --font-size --wrap \
    --row-numbers --no-row-numbers --wrap-arrows --no-wrap-arrows --tab --header --footer \
    --break --odd --even --reverse --swap-margins --set --title --encoding --threads --pages \
    --copies --sides --media -O --wait; do
    grep -q -- "$option" help.txt || fail "-h does not list $option"
done
pass "-h lists the options"

finish
