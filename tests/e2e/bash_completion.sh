#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bash completion offers every long option --help lists, and the values of a few.
source "$(dirname "$0")/common.bash"
require_quenderly
completion="${QUENDERLY_SOURCE:-$(dirname "$0")/../..}/resources/completion/quenderly"
[ -f /usr/share/bash-completion/bash_completion ] || skip "bash-completion is not installed"
make_workdir
cd "$work"

# complete WORDS...: what completing the last word offers, one a line. As bash does, a
# word "=" and the word after it are typed without blanks.
complete_words() {
    bash -c 'source /usr/share/bash-completion/bash_completion; source "$1"; shift
        COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE=$1; previous=$1
        for word in "${@:2}"; do
            [[ $word == = || $previous == = ]] && COMP_LINE+=$word || COMP_LINE+=" $word"
            previous=$word
        done
        COMP_POINT=${#COMP_LINE}
        _quenderly; printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" "$@" 2>&1
}

# Each long option of --help in the form it is typed: "--x=" when it takes a value,
# "--x" and "--x=" when the value is optional, "--x" for a switch.
offered=$(complete_words quenderly --)
missing=""
for option in $("$QUENDERLY_BIN" --help | grep -oE -- '(^|[ ,[])--[a-z][a-z-]*(\[?=)?' |
    sed 's/^[ ,[]//' | sort -u); do
    forms=("$option")
    [[ $option == *[=* ]] && forms=("${option%[=}" "${option%[=}=")
    for form in "${forms[@]}"; do
        grep -qxF -- "$form" <<<"$offered" || missing+=" $form"
    done
done
[ -z "$missing" ] && pass "every long option of --help is offered" || fail "not offered:$missing"

# Bash splits "--wait=" into three words; the value after '=' is completed.
[ "$(complete_words quenderly --wait = 3 | tr '\n' ' ')" = "30 300 3600 " ] &&
    pass "--wait= offers seconds" || fail "--wait=3 gives: $(complete_words quenderly --wait = 3)"
[ "$(complete_words quenderly --highlight = c)" = "color" ] && pass "--highlight=c gives color" ||
    fail "--highlight=c gives: $(complete_words quenderly --highlight = c)"

[ "$(complete_words quenderly --wrap w)" = "words" ] && pass "--wrap w gives words" ||
    fail "--wrap w gives: $(complete_words quenderly --wrap w)"
[ "$(complete_words quenderly --header name,pa | sort | tr '\n' ' ')" = "name,page name,pages " ] &&
    pass "--header completes the field after a comma" ||
    fail "--header name,pa gives: $(complete_words quenderly --header name,pa)"
[ "$(complete_words quenderly --numbers l)" = "lines" ] && pass "--numbers l gives lines" ||
    fail "--numbers l gives: $(complete_words quenderly --numbers l)"
[ "$(complete_words quenderly --form-feed b)" = "break" ] && pass "--form-feed b gives break" ||
    fail "--form-feed b gives: $(complete_words quenderly --form-feed b)"
touch notes.txt other.pdf
[ "$(complete_words quenderly -o o)" = "other.pdf" ] && pass "-o offers PDF files" ||
    fail "-o o gives: $(complete_words quenderly -o o)"
# Optional values never take the next word, so a file follows.
for option in --wait --highlight; do
    [ "$(complete_words quenderly $option no)" = "notes.txt" ] && pass "$option then a file" ||
        fail "$option no gives: $(complete_words quenderly $option no)"
done

finish
