#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the program from a shell: text-only switches, the shell-open switch, the
# offscreen platform chosen without a display, and relative names made absolute.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdftotext
make_workdir
cd "$work" || exit 1
settings
echo "first line" >notes.txt

expect_status 0 "--help" "$QUENDERLY_BIN" --help
grep -q "^Usage: quenderly" out.txt && pass "help on stdout" || fail "stdout: $(cat out.txt)"
expect_status 0 "--version" "$QUENDERLY_BIN" --version
[ "$(cat out.txt)" = "quenderly 1.1" ] && pass "version text" ||
    fail "version: $(cat out.txt)"
expect_status 0 "-dde starts nothing" timeout 20 env -u QT_QPA_PLATFORM -u DISPLAY \
    "$QUENDERLY_BIN" -dde notes.txt
[ ! -s out.txt ] && [ ! -s err.txt ] && pass "-dde is silent" || fail "-dde wrote output"
expect_status 2 "-d without a value" "$QUENDERLY_BIN" notes.txt -d
grep -q -- "-d" err.txt && pass "usage error names -d" || fail "stderr: $(cat err.txt)"

# No display: printing picks the offscreen platform itself, the window refuses clearly.
expect_status 0 "print without a display" timeout 120 \
    env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$QUENDERLY_BIN" -p -o out.pdf notes.txt
[ -s out.pdf ] && pass "out.pdf written" || fail "no out.pdf"
expect_status 1 "no window without a display" timeout 20 \
    env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$QUENDERLY_BIN" notes.txt
grep -q "no display" err.txt && pass "says why" || fail "stderr: $(cat err.txt)"
expect_status 1 "an empty QT_QPA_PLATFORM chooses no platform" timeout 20 \
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$QUENDERLY_BIN" notes.txt
grep -q "no display" err.txt && pass "says why, not Qt's abort" || fail "stderr: $(cat err.txt)"

# The header names the file below its folder (shortened to fit), not "notes.txt/notes.txt".
text=$(page_text out.pdf 1)
case "$text" in
*notes.txt/notes.txt*) fail "header repeats the name: $text" ;;
"${work:0:4}"*/notes.txt*) pass "header shows the folder" ;;
*) fail "header text: $text" ;;
esac

# "/p" is a path, not a switch.
expect_status 1 "/p is a file that cannot be opened" "$QUENDERLY_BIN" -o p.pdf /p
grep -q "Cannot open file /p" err.txt && pass "/p reported as a file" || fail "stderr: $(cat err.txt)"

finish
