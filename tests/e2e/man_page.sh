#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The man page renders without a warning and names every option --help lists.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools groff
page="${QUENDERLY_SOURCE:-$(dirname "$0")/../..}/docs/quenderly.1"
[ -f "$page" ] || skip "no man page at $page"
make_workdir

warnings=$(groff -ww -z -man "$page" 2>&1)
[ -z "$warnings" ] && pass "groff -ww renders it cleanly" || fail "groff: $warnings"

# The page's text with its escapes undone: \- is a hyphen, \fB and the like go.
sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\(dq/"/g' "$page" >"$work/page.txt"
"$QUENDERLY_BIN" --help >"$work/help.txt" 2>&1
options=$(grep -oE -- '(^|[ ,[])--?[A-Za-z][A-Za-z-]*' "$work/help.txt" | sed 's/^[ ,[]//' | sort -u)
[ "$(wc -l <<<"$options")" -ge 10 ] && pass "--help lists $(wc -l <<<"$options") options" ||
    fail "too few options found in --help: $options"
missing=""
for option in $options; do
    grep -qE -- "(^|[^A-Za-z-])${option}([^A-Za-z-]|$)" "$work/page.txt" || missing+=" $option"
done
[ -z "$missing" ] && pass "the man page names every option of --help" ||
    fail "missing from the man page:$missing"

finish
