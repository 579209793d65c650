#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command does every print without a window itself, in English and in German: -o, -p,
# -d, standard input and --wait run in the one program started, which loads no Qt; CUPS
# comes from its module, loaded for a queue only, and speaks the user's language too.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools strace ldd pdftotext
make_workdir
cd "$work" || exit 1
start_private_cups
settings "Rows=1" "Columns=1"
printf 'one page\n' >notes.txt

qt=$(ldd "$QUENDERLY_BIN" | grep -E 'libQt6|libcups' | tr '\n' ' ')
[ -z "$qt" ] && pass "ldd: the command needs no Qt and no CUPS" || fail "ldd: $qt"

# one_program LOCALE DESCRIPTION ARGS...: the run ends well having started one program, the
# command itself, and loaded no Qt.
one_program() {
    local locale=$1 what=$2 execs
    shift 2
    # LeakSanitizer cannot work under ptrace; the other scripts look for leaks.
    expect_status 0 "$what ($locale)" strace -f -qq -e trace=execve,openat -o trace.txt \
        env LC_ALL="$locale" LANG="$locale" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        "$QUENDERLY_BIN" "$@"
    # env itself is the first program; what it starts is the second.
    execs=$(grep -c 'execve(.* = 0$' trace.txt)
    [ "$execs" = 2 ] && pass "$what: one program started" ||
        fail "$what: $((execs - 1)) programs started: $(grep 'execve(' trace.txt | cut -c1-200)"
    grep -q 'libQt6' trace.txt && fail "$what: Qt was loaded" || pass "$what: no Qt loaded"
}

for locale in C.UTF-8 de_DE.UTF-8; do
    one_program "$locale" "-o" -o out.pdf notes.txt
    [[ $(pdftotext out.pdf -) == *"one page"* ]] && pass "-o wrote the page" ||
        fail "-o: $(pdftotext out.pdf - | head -c 200)"
    grep -q 'quenderly-cups.so' trace.txt && fail "-o loaded the CUPS module" ||
        pass "-o loads no CUPS"
    # Its faces are glyf faces, subset directly: HarfBuzz's subsetter is never loaded.
    grep -q 'libharfbuzz-subset' trace.txt && fail "-o loaded HarfBuzz's subsetter" ||
        pass "-o loads no HarfBuzz subsetter"
    before=$(last_job)
    one_program "$locale" "-p --wait" -p --wait notes.txt
    one_program "$locale" "-d" -d quenderly-test --wait=60 notes.txt
    [ "$(last_job)" -eq $((before + 2)) ] && pass "both jobs reached the queue" ||
        fail "jobs: $before, then $(last_job)"
    grep -q 'quenderly-cups.so' trace.txt && pass "-d loaded the CUPS module" ||
        fail "-d did not load the CUPS module"
    one_program "$locale" "standard input" -o stdin.pdf <notes.txt
    [[ $(pdftotext stdin.pdf -) == *"one page"* ]] && pass "standard input printed" ||
        fail "stdin: $(pdftotext stdin.pdf - | head -c 200)"
done

# The words are German in the command and in its module.
LC_ALL=de_DE.UTF-8 "$QUENDERLY_BIN" -o german.pdf notes.txt
[[ $(pdftotext german.pdf -) == *Seite* ]] && pass "the footer says Seite" ||
    fail "footer: $(pdftotext german.pdf - | head -c 200)"
expect_status 1 "-d on no queue, German" env LC_ALL=de_DE.UTF-8 "$QUENDERLY_BIN" -d ghost notes.txt
grep -q "Es gibt keine Drucker-Warteschlange namens ghost" err.txt &&
    pass "the module's error is German" || fail "stderr: $(cat err.txt)"

# Without its module beside it the command says what is missing; -o still works.
mkdir alone && cp "$QUENDERLY_BIN" alone/quenderly
expect_status 1 "-d without the module" alone/quenderly -d quenderly-test notes.txt
grep -q "quenderly-cups.so" err.txt && pass "names the module" || fail "stderr: $(cat err.txt)"
expect_status 0 "-o without the module" alone/quenderly -o alone.pdf notes.txt

finish
