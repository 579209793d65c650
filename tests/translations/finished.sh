#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every .ts file compiles with lrelease with no unfinished entry; lrelease's own summary,
# "Generated N translation(s) (N finished and 0 unfinished)", is the measure.
set -uo pipefail
lrelease=$1
folder=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
shopt -s nullglob
files=("$folder"/*.ts)
if [[ ${#files[@]} -eq 0 ]]; then
    echo "no .ts file in $folder" >&2
    exit 1
fi
for ts in "${files[@]}"; do
    summary=$("$lrelease" "$ts" -qm "$out/$(basename "$ts" .ts).qm" 2>&1)
    echo "$summary"
    if ! grep -Eq 'Generated [1-9][0-9]* translation\(s\) \([0-9]+ finished and 0 unfinished\)' \
        <<<"$summary"; then
        echo "$ts: unfinished entries (or none compiled)" >&2
        status=1
    fi
    if grep -q 'type="unfinished"' "$ts"; then
        grep -B3 'type="unfinished"' "$ts" | grep '<source>' >&2
        status=1
    fi
done
exit $status
