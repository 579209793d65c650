# Shared helpers of the end-to-end scripts (sourced, not a test of its own).
# Exit status 77 tells ctest the script was skipped.

set -uo pipefail

skip() {
    echo "SKIP: $*"
    exit 77
}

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
    "$QUENDERLY_BIN" --help 2>/dev/null | grep -q -- '-o' ||
        skip "$QUENDERLY_BIN --help does not offer -o yet"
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
    trap 'rm -rf "$work"' EXIT
    export XDG_CONFIG_HOME="$work/config"
    export LC_ALL=C.UTF-8
    export QT_QPA_PLATFORM=offscreen
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p "$XDG_CONFIG_HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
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
