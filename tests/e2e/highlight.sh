#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Highlighted PDFs read back: the face and colour of each character (mutool), the column
# pitch of plain and bold rows (pdftotext -bbox), detection by name and #! line, the list
# of languages, and a helper that is missing, killed or answering garbage.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools mutool pdftotext
helper=${QUENDERLY_HIGHLIGHT_HELPER:-$(dirname "$QUENDERLY_BIN")/quenderly-highlight}
[ -x "$helper" ] || skip "no highlighting helper at $helper"
export QUENDERLY_HIGHLIGHT_HELPER=$helper
make_workdir
cd "$work"

# runs PDF: "FONT COLOUR TEXT" per stretch of one font and colour, spaces dropped.
runs() {
    mutool draw -q -F stext -o - "$1" 2>/dev/null | awk '
        /<font name=/ { match($0, /name="[^"]*"/); font = substr($0, RSTART + 6, RLENGTH - 7) }
        /<char / {
            match($0, /color="[^"]*"/); colour = substr($0, RSTART + 7, RLENGTH - 8)
            match($0, / c="[^"]*"/); c = substr($0, RSTART + 4, RLENGTH - 5)
            if (c == " ") { flush(); next }
            if (font != lastFont || colour != lastColour) flush()
            text = text c; lastFont = font; lastColour = colour
        }
        /<\/line>/ { flush() }
        function flush() { if (text != "") print lastFont, lastColour, text; text = "" }'
}
# font_of RUNS WORD: the font of the first stretch that is WORD.
font_of() { awk -v w="$2" '$3 == w { print $1; exit }' "$1"; }
colour_of() { awk -v w="$2" '$3 == w { print $2; exit }' "$1"; }

cat >a.c <<'EOF'
#include <stdio.h>
int main(void) {
    /* note */
    return puts("text");
}
EOF

# --- print mode: weights and a grey comment, no colour ---
"$QUENDERLY_BIN" --highlight -o print.pdf a.c 2>err.txt || fail "--highlight failed: $(cat err.txt)"
[ ! -s err.txt ] && pass "a known language prints without a word" || fail "stderr: $(cat err.txt)"
runs print.pdf >print.txt
case $(font_of print.txt return) in *Bold*) pass "keyword in the bold face" ;;
    *) fail "return in '$(font_of print.txt return)'" ;; esac
case $(font_of print.txt note) in *Ital*) pass "comment in the italic face" ;;
    *) fail "comment in '$(font_of print.txt note)'" ;; esac
[ "$(colour_of print.txt note)" = "#545454" ] || [ "$(colour_of print.txt note)" = "#555555" ] &&
    pass "comment dark grey" || fail "comment colour $(colour_of print.txt note)"
string=$(awk '$3 ~ /text/ { print $1; exit }' print.txt)
case $string in *Bold* | *Ital*) fail "string in '$string'" ;; LiberationMono*) pass "string regular" ;;
    *) fail "string in '$string'" ;; esac
coloured=$(awk '$2 != "#000000" && $2 != "#545454" && $2 != "#555555"' print.txt)
[ -z "$coloured" ] && pass "print mode uses no colour" || fail "colour in print mode: $coloured"

# --- colour mode: comments and strings are not black ---
"$QUENDERLY_BIN" --highlight=color -o color.pdf a.c 2>err.txt || fail "color failed"
runs color.pdf >color.txt
[ "$(colour_of color.txt note)" != "#000000" ] && pass "comment coloured" || fail "comment black"
[ "$(awk '$3 ~ /text/ { print $2; exit }' color.txt)" != "#000000" ] && pass "string coloured" ||
    fail "string black"

# --- off, and --no-highlight after --highlight, print today's page byte for byte ---
# (No printing time in the bands: a minute may turn between the runs.)
bands=(--header=name,page --footer=pages)
"$QUENDERLY_BIN" "${bands[@]}" -o plain.pdf a.c
"$QUENDERLY_BIN" "${bands[@]}" --highlight --no-highlight -o off.pdf a.c
"$QUENDERLY_BIN" "${bands[@]}" --highlight=off -o off2.pdf a.c
same() { cmp -s <(sed '/CreationDate/d; /\/ID/d' "$1") <(sed '/CreationDate/d; /\/ID/d' "$2"); }
same plain.pdf off.pdf && same plain.pdf off2.pdf &&
    pass "off prints as before" || fail "off differs from a plain print"

# --- the same column pitch for plain and bold rows at 5, 8 and 12 points ---
printf 'return abcdef;\nzzzzzz abcdef;\n' >pitch.c
for points in 5 8 12; do
    "$QUENDERLY_BIN" --highlight --set "Printer Font/PointHeight=$points" -o "p$points.pdf" pitch.c
    xs=$(words "p$points.pdf" 1 | awk '$1 == "abcdef;" { print $2 }')
    if [ "$(echo "$xs" | wc -l)" = 2 ] &&
        echo "$xs" | awk 'NR == 1 { a = $1 } NR == 2 { d = $1 - a; exit !(d < 0.01 && d > -0.01) }'; then
        pass "$points pt: the word after a bold keyword starts in the plain row's column"
    else
        fail "$points pt: columns '$xs'"
    fi
done

# --- detection: name, #! line, unknown; --language for every file ---
printf '#!/usr/bin/env python3\ndef f():\n    return 1\n' >script
printf 'def f():\n    return 1\n' >notes.xyz
"$QUENDERLY_BIN" --highlight -o shebang.pdf script 2>err.txt
"$QUENDERLY_BIN" --highlight -o unknown.pdf notes.xyz 2>>err.txt
[ ! -s err.txt ] && pass "an unknown type prints plain, silently" || fail "stderr: $(cat err.txt)"
case $(runs shebang.pdf | awk '$3 == "def" { print $1 }') in *Bold*) pass "#! python3 finds Python" ;;
    *) fail "def of script in '$(runs shebang.pdf)'" ;; esac
case $(runs unknown.pdf | awk '$3 == "def" { print $1 }') in *Bold* | "") fail "notes.xyz: $(runs unknown.pdf)" ;;
    *) pass "unknown.xyz stays plain" ;; esac
"$QUENDERLY_BIN" --highlight --language=python -o forced.pdf notes.xyz
[ "$(runs forced.pdf | awk '$3 == "def" { print $1 }' | grep -c Bold)" = 1 ] &&
    pass "--language=python highlights any file" || fail "--language=python"
# The File ext. tab's language of an extension comes before the name and content, and
# --language before it.
mkdir -p "$XDG_CONFIG_HOME/Quenderly"
cat >"$XDG_CONFIG_HOME/Quenderly/Quenderly version 1.1.ini" <<'EOF'
[Extensions]
Extension Count=3
0.Name=Default
0.Tabs=8
1.Name=xyz
1.Tabs=4
1.Language=Python
2.Name=c
2.Tabs=4
EOF
printf 'def f():\n    return 1\n' >rows.c
"$QUENDERLY_BIN" --highlight -o row.pdf notes.xyz rows.c 2>err.txt
[ ! -s err.txt ] && [ "$(runs row.pdf | awk '$3 == "def" { print $1 }' | grep -c Bold)" = 1 ] &&
    pass "an extension's language highlights its files, the others are found as before" ||
    fail "extension language: $(cat err.txt) $(runs row.pdf)"
"$QUENDERLY_BIN" --highlight --language=C -o row-c.pdf notes.xyz 2>err.txt
case $(runs row-c.pdf | awk '$3 == "return" { print $1 }') in *Bold*) pass "--language comes before it" ;;
    *) fail "--language=C over the row: $(runs row-c.pdf)" ;; esac
[ "$(runs row-c.pdf | awk '$3 == "def" { print $1 }' | grep -c Bold)" = 0 ] ||
    fail "def bold as C: $(runs row-c.pdf)"
rm "$XDG_CONFIG_HOME/Quenderly/Quenderly version 1.1.ini"

list=$("$QUENDERLY_BIN" --language=list)
# Here-strings, not pipes: grep -q leaves at its first match, so an echo still writing the
# rest of the long list dies of SIGPIPE, and under pipefail that fails the check.
grep -qx C <<<"$list" && grep -qx Python <<<"$list" && grep -qx Bash <<<"$list" &&
    [ "$(echo "$list" | wc -l)" -gt 100 ] && pass "--language=list names $(echo "$list" | wc -l) languages" ||
    fail "--language=list: $(echo "$list" | head -5)"
"$QUENDERLY_BIN" --highlight --language=Klingon -o k.pdf a.c 2>err.txt
[ $? = 0 ] && [ "$(wc -l <err.txt)" = 1 ] && grep -q Klingon err.txt &&
    pass "a language nobody knows prints plain with one warning" ||
    fail "--language=Klingon: $(cat err.txt)"

# --- a helper that is missing, killed or answering garbage: plain, one warning, exit 0 ---
cat >killed <<'EOF'
#!/bin/sh
head -c 5 >/dev/null
kill -KILL $$
EOF
cat >garbage <<'EOF'
#!/bin/sh
printf 'H\005\000\000\000garbage'
cat >/dev/null
EOF
# Its input ends in the middle of a file's lines, and it ends too.
cat >cut <<EOF
#!/bin/sh
dd bs=1 count=100000 2>/dev/null | "$helper"
EOF
for i in $(seq 1 20000); do echo "int x$i = $i; // row $i"; done >big.c
chmod +x killed garbage cut
for bad in "$work/missing" "$work/killed" "$work/garbage" "$work/cut"; do
    name=$(basename "$bad")
    QUENDERLY_HIGHLIGHT_HELPER=$bad "$QUENDERLY_BIN" --highlight -o "$name.pdf" big.c script \
        2>err.txt
    status=$?
    n=$(wc -l <err.txt)
    if [ "$status" = 0 ] && [ "$n" = 1 ] && grep -qi highlight err.txt &&
        ! runs "$name.pdf" | grep -q "LiberationMono-Bold" &&
        [ "$(pdftotext "$name.pdf" - | grep -c -e 'return' -e 'row 20000$')" = 2 ]; then
        pass "helper $name: every file prints plain, one warning, exit 0"
    else
        fail "helper $name: status $status, $n lines: $(cat err.txt)"
    fi
done

# --- the warnings are in the user's language ---
QUENDERLY_HIGHLIGHT_HELPER=$work/missing LC_ALL=de_DE.UTF-8 "$QUENDERLY_BIN" --highlight \
    -o de-missing.pdf a.c 2>err.txt
grep -q "Hervorhebung nicht verfügbar" err.txt && pass "a missing helper is told in German" ||
    fail "German, missing helper: $(cat err.txt)"
QUENDERLY_HIGHLIGHT_HELPER=$work/garbage LC_ALL=de_DE.UTF-8 "$QUENDERLY_BIN" --highlight \
    -o de-garbage.pdf a.c 2>err.txt
grep -q "Hervorhebung von .*a.c gescheitert" err.txt && pass "a broken helper is told in German" ||
    fail "German, garbage: $(cat err.txt)"
LC_ALL=de_DE.UTF-8 "$QUENDERLY_BIN" --highlight --language=Klingon -o de-k.pdf a.c 2>err.txt
grep -q "Keine Sprache heißt „Klingon“" err.txt && pass "an unknown language is told in German" ||
    fail "German, Klingon: $(cat err.txt)"

finish
