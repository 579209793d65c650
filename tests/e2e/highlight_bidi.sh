#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Highlighted rows that read right to left: each coloured stretch stands where the plain row
# shows it, and a reader gets the row's text in the plain row's order (pdftotext -raw, and
# every character's place and colour from mutool).
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools mutool pdftotext python3
helper=${QUENDERLY_HIGHLIGHT_HELPER:-$(dirname "$QUENDERLY_BIN")/quenderly-highlight}
[ -x "$helper" ] || skip "no highlighting helper at $helper"
export QUENDERLY_HIGHLIGHT_HELPER=$helper
make_workdir
cd "$work"

# Hebrew in comments, strings and names, beside digits, brackets and operators; lines of
# either direction (the first strong letter decides).
cat >bidi.py <<'EOF'
# שלום עולם (1)
x = "שלום עולם (1)"
שם = "עולם (1)" + 42
print("abc", "אבג", 7)
EOF
cat >bidi.sh <<'EOF'
echo "שלום" 12 # הערה (3)
אבג=5 # (1) ד
EOF

# chars PDF: "x y colour c" per character but spaces, x to a tenth of a point.
chars() {
    mutool draw -q -F stext -o - "$1" 2>/dev/null |
        grep -o 'x="[^"]*" y="[^"]*" color="[^"]*" c="[^"]*"' | grep -v 'c=" "' |
        sed -E 's/x="([0-9]+\.[0-9])[0-9]*"/x="\1"/; s/y="([0-9]+\.[0-9])[0-9]*"/y="\1"/'
}

for file in bidi.py bidi.sh; do
    for mode in off color; do
        if ! "$QUENDERLY_BIN" --highlight=$mode --header=none --footer=none \
            -o "$file.$mode.pdf" "$file" 2>err.txt; then
            fail "$file --highlight=$mode: $(head -c 300 err.txt)"
            continue 2
        fi
        pdftotext -raw "$file.$mode.pdf" "$file.$mode.txt"
        chars "$file.$mode.pdf" >"$file.$mode.chars"
    done
    # The fixture shows the fault only where the rows are cut into several colours.
    colours=$(grep -o 'color="[^"]*"' "$file.color.chars" | sort -u | wc -l)
    [ "$colours" -ge 3 ] && pass "$file prints in $colours colours" ||
        fail "$file highlighted in $colours colours only"
    cmp -s "$file.off.txt" "$file.color.txt" && pass "$file reads back as the plain rows do" ||
        fail "$file read back: $(diff "$file.off.txt" "$file.color.txt" | head -20)"
    if diff <(sed 's/ color="[^"]*"//' "$file.off.chars") \
        <(sed 's/ color="[^"]*"//' "$file.color.chars") >diff.txt; then
        pass "$file: every character where the plain row has it, in its order"
    else
        fail "$file: characters moved: $(head -20 diff.txt)"
    fi
done

# One row pinned: 'shem = "olam (1)" + 42' reads from the right, so from the left it shows
# 42, +, the string with its brackets, =, shem; 42 and the string in colours of their own.
# A mirrored bracket still stands for its own character: the text layer has ")1(".
python3 - bidi.py.color.chars >row.txt <<'PY'
import html, re, sys
rows = {}
for line in open(sys.argv[1], encoding="utf-8"):
    x, y, colour, c = re.match(r'x="([^"]*)" y="([^"]*)" color="([^"]*)" c="([^"]*)"', line).groups()
    rows.setdefault(float(y), []).append((float(x), colour, html.unescape(c)))
row = next((r for r in rows.values() if "\u05e9" in "".join(c for _, _, c in r) and "+" in "".join(c for _, _, c in r)), None)
if row is None:
    print("FAIL|no row with shem and +")
    sys.exit()
shown = "".join(c for _, _, c in sorted(row))
want = "0342+\")1(\u05dd\u05dc\u05d5\u05e2\"=\u05dd\u05e9"
colour = {c: col for _, col, c in row}
if shown == want and colour["4"] != colour["+"] and colour["\u05e2"] != colour["="]:
    print(f"ok|the row shows {shown} from the left, number and string coloured")
else:
    print(f"FAIL|the row shows {shown} from the left, wanted {want}; colours {colour}")
PY
IFS='|' read -r verdict what <row.txt
[ "$verdict" = ok ] && pass "$what" || fail "$what"

finish
