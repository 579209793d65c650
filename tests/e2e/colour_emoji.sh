#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Emoji a colour face has print as its pictures: each distinct one a single image of the
# file (with its soft mask), drawn inside its two cells, while poppler and mupdf still read
# back the file's own characters; a file without emoji has no image at all.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdftotext pdfimages pdftoppm mutool qpdf python3 fc-list
make_workdir
cd "$work"
colour=$(fc-list ':color=true' family)
[ -n "$colour" ] || skip "no colour emoji face is installed (fonts-noto-color-emoji)"

# Woman technologist (ZWJ), thumbs up with a skin tone, a flag, a keycap; the thumbs up
# again, which reuses its image.
printf '%b\n' 'coder \U0001F469\u200D\U0001F4BB here' 'tone \U0001F44D\U0001F3FD ok' \
    'flag \U0001F1E9\U0001F1EA de' 'key 1\uFE0F\u20E3 one' 'again \U0001F44D\U0001F3FD ok' \
    'plain text' >emoji.txt
printf 'no pictures in this file\n' >plain.txt
for f in emoji plain; do
    if ! "$QUENDERLY_BIN" -o $f.pdf --rows=1 --columns=1 --no-row-numbers --header=none \
        --footer=none $f.txt 2>err.txt; then
        fail "printing $f.txt: $(head -c 300 err.txt)"
        finish
    fi
done

check=$(qpdf --check emoji.pdf 2>&1)
if [ $? -eq 0 ] && ! grep -q WARNING <<<"$check"; then
    pass "qpdf finds the file sound"
else
    fail "qpdf --check: $check"
fi

pdftotext -raw emoji.pdf raw.txt
mutool draw -q -F txt -o mupdf.txt emoji.pdf 2>/dev/null
python3 - >results.txt <<'PY'
def lines(path):
    # Characters above U+FFFF may come as UTF-8 of their two surrogates: joined again.
    with open(path, "rb") as f:
        text = f.read().decode("utf-8", "surrogatepass")
    text = text.encode("utf-16", "surrogatepass").decode("utf-16")
    return [l.strip() for l in text.split("\n") if l.strip()]
want = [l.rstrip("\n") for l in open("emoji.txt", encoding="utf-8")]
for reader, path in (("poppler", "raw.txt"), ("mupdf", "mupdf.txt")):
    got = lines(path)
    for line in want:
        print(("ok" if line in got else "FAIL") + f"|{reader}|{line}|{got}")
PY
while IFS='|' read -r verdict reader want got; do
    if [ "$verdict" = ok ]; then
        pass "$reader reads back '$want'"
    else
        fail "$reader: wanted '$want' among $got"
    fi
done <results.txt

# One image object per distinct picture, each with its soft mask; the thumbs up drawn
# twice uses its one image twice.
list=$(pdfimages -list emoji.pdf)
uses=$(awk 'NR > 2 && $3 == "image"' <<<"$list" | wc -l)
images=$(awk 'NR > 2 { print $3, $11 }' <<<"$list" | sort -u | awk '{ print $1 }' | uniq -c |
    tr -s ' ')
if [ "$images" = " 4 image
 4 smask" ] && [ "$uses" -eq 5 ]; then
    pass "five pictures drawn from four images with their masks"
else
    fail "pdfimages -list: $list"
fi
plainImages=$(pdfimages -list plain.pdf | awk 'NR > 2' | wc -l)
plainText=$(qpdf --qdf --object-streams=disable plain.pdf - | grep -c -a '/XObject' || true)
if [ "$plainImages" -eq 0 ] && [ "$plainText" -eq 0 ]; then
    pass "a file without emoji has no image"
else
    fail "a file without emoji has $plainImages image(s), $plainText XObject dictionaries"
fi

# Rendered: colour stands inside the cells of each picture's characters, as poppler's text
# layer places them, and nowhere else.
pdftoppm -r 100 -singlefile emoji.pdf page
pdftotext -bbox emoji.pdf bbox.html
python3 - >placement.txt <<'PY'
import html, re
page = open("page.ppm", "rb").read()
head = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", page)
w, h = int(head.group(1)), int(head.group(2))
pixels = page[head.end():]
scale = 100 / 72
boxes = []
for x0, y0, x1, y1, word in re.findall(
        r'<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>',
        open("bbox.html", encoding="utf-8").read()):
    word = html.unescape(word)
    if any(ord(c) > 0x2000 for c in word):
        boxes.append((word, float(x0) * scale, float(y0) * scale, float(x1) * scale, float(y1) * scale))
# Ink inside each picture's cells (the keycap is grey), colour nowhere else.
inked = [0] * len(boxes)
coloured = [0] * len(boxes)
outside = 0
for y in range(h):
    for x in range(w):
        r, g, b = pixels[3 * (y * w + x): 3 * (y * w + x) + 3]
        ink, colour = min(r, g, b) < 200, max(r, g, b) - min(r, g, b) > 60
        if not ink and not colour:
            continue
        hit = [i for i, box in enumerate(boxes)
               if box[1] - 2 <= x <= box[3] + 2 and box[2] - 2 <= y <= box[4] + 2]
        if hit:
            inked[hit[0]] += ink
            coloured[hit[0]] += colour
        elif colour:
            outside += 1
print(("ok" if len(boxes) == 5 else "FAIL") + f"|{len(boxes)} emoji words in the text layer")
for (word, *_), ink, colour in zip(boxes, inked, coloured):
    print(("ok" if ink > 20 else "FAIL") + f"|{ink} inked pixels, {colour} coloured, in the cells of {word}")
print(("ok" if sum(coloured) > 200 else "FAIL") + f"|{sum(coloured)} coloured pixels in all")
print(("ok" if outside == 0 else "FAIL") + f"|{outside} coloured pixels outside the emoji cells")
PY
while IFS='|' read -r verdict what; do
    if [ "$verdict" = ok ]; then pass "$what"; else fail "$what"; fi
done <placement.txt

finish
