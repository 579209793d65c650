#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command and the whole program: quenderly writes PDF files without loading a GUI
# toolkit or CUPS, and hands everything else to quenderly-full with the same arguments.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools readelf pdftotext
make_workdir
cd "$work" || exit 1
settings
printf 'first line\n' >notes.txt
full="$(dirname "$QUENDERLY_BIN")/quenderly-full"

needed() {
    readelf -d "$1" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'
}
heavy='^lib(Qt6(Gui|Widgets|PrintSupport|DBus)|cups|X11|EGL|GL)\.'
linked=$(needed "$QUENDERLY_BIN" | grep -E "$heavy" | tr '\n' ' ')
[ -z "$linked" ] && pass "the command links no GUI toolkit and no CUPS" ||
    fail "the command links $linked"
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

# Arguments reach the whole program as given, and its warnings are printed once.
expect_status 1 "a queue goes to the whole program" \
    env -u DISPLAY -u WAYLAND_DISPLAY "$QUENDERLY_BIN" --no-such-option -d nosuch notes.txt
grep -q "CUPS" err.txt && ! grep -q "PDF files only" err.txt && pass "CUPS is asked" ||
    fail "stderr: $(cat err.txt)"
[ "$(grep -c "unknown option '--no-such-option'" err.txt)" = 1 ] && pass "one warning" ||
    fail "stderr: $(cat err.txt)"
expect_status 0 "-o in the command warns once too" \
    "$QUENDERLY_BIN" --no-such-option -o out.pdf notes.txt
[ "$(grep -c "unknown option" err.txt)" = 1 ] && pass "one warning for -o" ||
    fail "stderr: $(cat err.txt)"

finish
