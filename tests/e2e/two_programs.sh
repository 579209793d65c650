#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command and the whole program: quenderly does every run without a window itself,
# without loading a GUI toolkit, and hands only the window to quenderly-full.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools readelf pdftotext pdfinfo
make_workdir
cd "$work" || exit 1
settings
printf 'first line\n' >notes.txt
full="$(dirname "$QUENDERLY_BIN")/quenderly-full"

needed() {
    readelf -d "$1" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'
}
heavy='^lib(Qt6|cups|X11|EGL|GL)'
linked=$(needed "$QUENDERLY_BIN" | grep -E "$heavy" | tr '\n' ' ')
[ -z "$linked" ] && pass "the command links no Qt and no CUPS" || fail "the command links $linked"
whole=$(needed "$full")
grep -q '^libcups\.' <<<"$whole" && grep -q '^libQt6Widgets\.' <<<"$whole" &&
    pass "the whole program links Qt Widgets and CUPS" || fail "quenderly-full links: $whole"

# Without the whole program beside it the command still writes PDF files, and says why
# it cannot open the window.
mkdir alone && cp "$QUENDERLY_BIN" alone/quenderly
expect_status 0 "-o needs only the command" alone/quenderly -o alone.pdf notes.txt
[[ $(page_text alone.pdf 1) == *"first line"* ]] && pass "its PDF holds the text" ||
    fail "text: $(page_text alone.pdf 1)"
expect_status 127 "the window needs the whole program" alone/quenderly notes.txt
grep -q "cannot start quenderly-full" err.txt && pass "says what is missing" ||
    fail "stderr: $(cat err.txt)"

# A queue's run stays in the command too; its warnings are printed once.
expect_status 1 "a queue in the command" \
    env -u DISPLAY -u WAYLAND_DISPLAY "$QUENDERLY_BIN" -no-such-option -d nosuch notes.txt
grep -q "CUPS" err.txt && ! grep -q "PDF files only" err.txt && pass "CUPS is asked" ||
    fail "stderr: $(cat err.txt)"
[ "$(grep -c "unknown option '-no-such-option'" err.txt)" = 1 ] && pass "one warning" ||
    fail "stderr: $(cat err.txt)"
expect_status 0 "-o in the command warns once too" \
    "$QUENDERLY_BIN" -no-such-option -o out.pdf notes.txt
[ "$(grep -c "unknown option" err.txt)" = 1 ] && pass "one warning for -o" ||
    fail "stderr: $(cat err.txt)"

# The whole program is the window only: a print given to it by hand is refused, in words
# that name the command, and writes nothing.
for print in "-o refused.pdf" "-p" "-d nosuch"; do
    # shellcheck disable=SC2086 # the option and its value are two words
    expect_status 2 "quenderly-full $print is refused" \
        env -u DISPLAY -u WAYLAND_DISPLAY "$full" $print notes.txt
    grep -q "window only; print without a window with quenderly" err.txt &&
        pass "it names the command" || fail "stderr: $(cat err.txt)"
done
[ ! -e refused.pdf ] && pass "no PDF from the whole program" || fail "refused.pdf was written"
expect_status 2 "refused in German too" env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL= \
    LANG=de_DE.UTF-8 "$full" -p notes.txt
grep -q "zeigt nur das Fenster" err.txt && pass "says it in German" || fail "stderr: $(cat err.txt)"

# The user's settings hold in the command's PDF.
mkdir -p "$XDG_CONFIG_HOME/Quenderly"
printf '[Misc settings]\nRows=2\nColumns=1\nTop Margin=15mm\n[Font]\nFaceName=DejaVu Sans Mono\n' \
    >"$XDG_CONFIG_HOME/Quenderly/Quenderly version 1.1.ini"
export SOURCE_DATE_EPOCH=1700000000
expect_status 0 "the command writes the PDF" "$QUENDERLY_BIN" --threads 2 -o command.pdf notes.txt
env XDG_CONFIG_HOME="$work/empty" "$QUENDERLY_BIN" --threads 2 -o defaults.pdf notes.txt
! cmp -s command.pdf defaults.pdf && pass "the user's settings hold" ||
    fail "the settings made no difference"

# The settings file and the paper are the command's own, whatever they hold.
cp "$XDG_CONFIG_HOME/Quenderly/Quenderly version 1.1.ini" settings.ini
printf '[Misc settings]\nR\303\266ws=2\n' >"$XDG_CONFIG_HOME/Quenderly/Quenderly version 1.1.ini"
expect_status 0 "a settings name that is not ASCII stays in the command" \
    alone/quenderly -o alone.pdf notes.txt
cp settings.ini "$XDG_CONFIG_HOME/Quenderly/Quenderly version 1.1.ini"
expect_status 0 "no system paper stays in the command" \
    env PAPERSIZE= PAPERCONF="$work/none" LC_ALL=en_US.UTF-8 LANGUAGE=en alone/quenderly \
    -o letter.pdf notes.txt
[[ $(pdfinfo letter.pdf) == *"792 x 612 pts"* ]] && pass "the locale's paper: Letter" ||
    fail "paper: $(pdfinfo letter.pdf | grep 'Page size')"
expect_status 0 "English and plain settings stay in the command" alone/quenderly -o alone.pdf notes.txt

# German words come from the command's own catalogue, beside it as in the build tree.
cp -r "$(dirname "$QUENDERLY_BIN")/locale" alone/locale
german=(env LC_ALL= LANG=de_DE.UTF-8 alone/quenderly)
expect_status 0 "German in the command" "${german[@]}" -o german.pdf notes.txt
[[ $(page_text german.pdf 1) == *Seite* ]] && pass "the footer says Seite" ||
    fail "text: $(page_text german.pdf 1)"
expect_status 0 "German --help in the command" "${german[@]}" --help
grep -q '^Drucken:$' out.txt &&
    grep -q '^  -d NAME, --printer=NAME  alle DATEIen auf der CUPS' out.txt &&
    pass "German --help rows" || fail "--help: $(head -c 600 out.txt)"
expect_status 1 "a German message from the command" "${german[@]}" -o german.pdf missing.txt
grep -q '^quenderly: Datei kann nicht geöffnet werden: .*missing.txt' err.txt &&
    pass "says it in German" || fail "stderr: $(cat err.txt)"
expect_status 0 "LANGUAGE picks German" env LC_ALL= LANG=en_US.UTF-8 LANGUAGE=de \
    alone/quenderly --help
grep -q '^Aufruf: quenderly' out.txt && pass "LANGUAGE is followed" ||
    fail "--help: $(head -c 200 out.txt)"

finish
