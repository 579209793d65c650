# SPDX-License-Identifier: GPL-3.0-or-later
# Shared helpers of the end-to-end scripts (sourced, not a test of its own).
# Exit status 77 tells ctest the script was skipped.

set -uo pipefail

skip() {
    echo "SKIP: $*"
    exit 77
}

# on_exit COMMAND: run when the script ends, whatever ends it; the last added runs first.
cleanups=()
on_exit() {
    cleanups=("$1" "${cleanups[@]}")
}
run_cleanups() {
    local command
    for command in "${cleanups[@]}"; do
        eval "$command"
    done
}
trap run_cleanups EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

pass() {
    echo "ok: $*"
}

# Ends the script: 0 when every check passed.
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "all checks passed"
    exit 0
}

# The program must exist and know -o (the headless switches).
require_quenderly() {
    [ -n "${QUENDERLY_BIN:-}" ] && [ -x "$QUENDERLY_BIN" ] || skip "QUENDERLY_BIN is not set"
    # Captured first: a pipe into grep -q would let the program die of SIGPIPE on the rest
    # of its help, and under pipefail that would skip the whole script.
    local help
    help=$("$QUENDERLY_BIN" --help 2>/dev/null)
    grep -q -- '-o' <<<"$help" || skip "$QUENDERLY_BIN --help does not offer -o yet"
}

require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
}

# A scratch folder with its own settings home, removed on exit.
make_workdir() {
    work=$(mktemp -d)
    on_exit 'rm -rf "$work"'
    export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
    export LC_ALL=C.UTF-8
    export QT_QPA_PLATFORM=offscreen
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p "$XDG_CONFIG_HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# A cupsd of this script's own under $work/cups (tests/support/private-cups.sh), stopped on
# exit; the clients here talk only to it. Its default queue "quenderly-test" writes each
# job to $work/cups/jobs/JOBID.pdf. Skips when it cannot start.
start_private_cups() {
    require_tools cupsd lpadmin lpstat
    private_cups="$(dirname "${BASH_SOURCE[0]}")/../support/private-cups.sh"
    cups_dir=$work/cups
    export CUPS_SERVER=$cups_dir/cups.sock CUPS_SERVERROOT=$cups_dir/etc
    on_exit 'bash "$private_cups" stop "$cups_dir"'
    bash "$private_cups" start "$cups_dir" 2>"$work/cups-start.txt" ||
        skip "the private cupsd did not start: $(head -c 300 "$work/cups-start.txt")"
}

# last_job: the highest job id the private cupsd's test backend has written, or 0.
last_job() {
    local last=0 f n
    for f in "$cups_dir"/jobs/*.info; do
        [ -e "$f" ] || continue
        n=$(basename "$f" .info)
        [ "$n" -gt "$last" ] && last=$n
    done
    echo "$last"
}

# as_nobody COMMAND...: runs it as user nobody when we are root (root reads and writes
# everything), as ourselves otherwise.
as_nobody() {
    if [ "$(id -u)" -ne 0 ]; then
        "$@"
    elif command -v setpriv >/dev/null; then
        setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
    elif command -v runuser >/dev/null; then
        runuser -u nobody -- "$@"
    else
        return 125
    fi
}

# require_nobody_bin: sets NOBODY_BIN to a program as_nobody can run. The build tree may
# sit in a folder only its owner enters (a home folder, /root), so root gets a copy in the
# work folder, which must then be open to others. Skips when nobody cannot run it.
require_nobody_bin() {
    NOBODY_BIN=$QUENDERLY_BIN
    [ "$(id -u)" -eq 0 ] || return 0
    command -v setpriv >/dev/null || command -v runuser >/dev/null ||
        skip "neither setpriv nor runuser can switch to user nobody"
    mkdir -p "$work/bin"
    cp "$QUENDERLY_BIN" "$work/bin/quenderly"
    chmod 755 "$work" "$work/bin" "$work/bin/quenderly"
    NOBODY_BIN=$work/bin/quenderly
    # Through env, as the tests run it: env finds the program as that user would.
    as_nobody env "$NOBODY_BIN" --version >/dev/null 2>"$work/nobody.txt" ||
        skip "user nobody cannot run $NOBODY_BIN: $(head -c 200 "$work/nobody.txt")"
}

# settings "Name=value" ...: the [Misc settings] group of the settings file.
settings() {
    local dir="$XDG_CONFIG_HOME/Quenderly"
    mkdir -p "$dir"
    {
        echo "[Misc settings]"
        printf '%s\n' "$@"
    } >"$dir/Quenderly version 1.1.ini"
}

# words PDF PAGE: "text xMin yMin xMax yMax" per word of one page, in points.
words() {
    pdftotext -f "$2" -l "$2" -bbox "$1" - 2>/dev/null |
        sed -n 's/.*<word xMin="\([^"]*\)" yMin="\([^"]*\)" xMax="\([^"]*\)" yMax="\([^"]*\)">\(.*\)<\/word>.*/\5 \1 \2 \3 \4/p'
}

# page_size PDF: "width height" of the first page in points.
page_size() {
    pdftotext -f 1 -l 1 -bbox "$1" - 2>/dev/null |
        sed -n 's/.*<page width="\([^"]*\)" height="\([^"]*\)">.*/\1 \2/p' | head -1
}

pages() {
    pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ {print $2}'
}

# page_text PDF PAGE: the page's text, white space folded.
page_text() {
    pdftotext -f "$2" -l "$2" "$1" - 2>/dev/null | tr -s ' \n\t\f' ' '
}

# expect_status WANT DESCRIPTION COMMAND...: runs the command and checks its exit status.
expect_status() {
    local want=$1 what=$2 got
    shift 2
    "$@" >"$work/out.txt" 2>"$work/err.txt"
    got=$?
    if [ "$got" -eq "$want" ]; then
        pass "$what (exit $got)"
    else
        fail "$what: exit $got, wanted $want; stderr: $(head -c 400 "$work/err.txt")"
    fi
}
