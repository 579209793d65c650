#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Highlighting side by side with enscript -E, interleaved, median of RUNS (default 3): the
# 10 MB code-like C file of compare_print.sh highlighted in colour on all cores and on one
# thread, and printed plain, against enscript -Ec --color -2rG writing PostScript; a
# 60-line C file with and without highlighting against enscript -Ec; the helper's peak
# memory on the 10 MB file.
#   bash bench/compare_highlight.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bin=${QUENDERLY_BIN:-$build/quenderly}
helper=${QUENDERLY_HIGHLIGHT_HELPER:-$(dirname "$bin")/quenderly-highlight}
runs=${RUNS:-3}
[ -x "$bin" ] || { echo "no $bin; build first"; exit 1; }
[ -x "$helper" ] || { echo "no highlighting helper at $helper"; exit 1; }
command -v enscript >/dev/null || { echo "enscript is needed"; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (apt-get install time)"; exit 1; }
export QUENDERLY_HIGHLIGHT_HELPER=$helper

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

source bench/code_lines.sh
generate 200000 "$work/big.c"
generate 60 "$work/small.c"
echo "nproc: $(nproc)"
printf 'input: %s lines, %s bytes\n' "$(wc -l <"$work/big.c")" "$(stat -c %s "$work/big.c")"

declare -A times
run() { # NAME COMMAND...: appends the wall seconds to times[NAME]
    local name=$1 start end
    shift
    start=$EPOCHREALTIME
    if ! "$@" >/dev/null 2>"$work/err.txt"; then
        echo "$name failed: $(tail -3 "$work/err.txt")"
        return
    fi
    [ -s "$work/err.txt" ] && echo "$name said: $(head -c 300 "$work/err.txt")"
    end=$EPOCHREALTIME
    times[$name]="${times[$name]:-} $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')"
}
median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

declare -A command
order=(enscript-color quenderly-color quenderly-color-t1 quenderly-plain
       enscript-small quenderly-small quenderly-small-plain)
command[enscript-color]="enscript -q -Ec --color -2rG -p $work/e.ps $work/big.c"
command[quenderly-color]="$bin --highlight=color -o $work/q.pdf $work/big.c"
command[quenderly-color-t1]="$bin --threads 1 --highlight=color -o $work/q1.pdf $work/big.c"
command[quenderly-plain]="$bin -o $work/p.pdf $work/big.c"
command[enscript-small]="enscript -q -Ec -p $work/es.ps $work/small.c"
command[quenderly-small]="$bin --highlight -o $work/qs.pdf $work/small.c"
command[quenderly-small-plain]="$bin -o $work/ps.pdf $work/small.c"

# One warm-up round: fonts, the choice cache and the page cache.
for name in "${order[@]}"; do
    # shellcheck disable=SC2086
    ${command[$name]} >/dev/null 2>&1 || true
done
for round in $(seq 1 "$runs"); do
    for name in "${order[@]}"; do
        # shellcheck disable=SC2086
        run "$name" ${command[$name]}
    done
done

declare -A med
for name in "${order[@]}"; do
    # shellcheck disable=SC2086
    med[$name]=$(median ${times[$name]})
done
ratio() { awk -v a="${med[$1]}" -v b="${med[$2]}" 'BEGIN { printf "%.2f", a / b }'; }
printf '\n%-24s %10s  %s\n' "10 MB C file" "seconds" "vs enscript -Ec --color -2rG"
for name in enscript-color quenderly-color quenderly-color-t1 quenderly-plain; do
    printf '%-24s %10.3f  %sx\n' "$name" "${med[$name]}" "$(ratio "$name" enscript-color)"
done
printf '\n%-24s %10s  %s\n' "60-line C file" "seconds" "vs enscript -Ec"
for name in enscript-small quenderly-small quenderly-small-plain; do
    printf '%-24s %10.4f  %sx\n' "$name" "${med[$name]}" "$(ratio "$name" enscript-small)"
done

# The helper's own peak memory, through a wrapper that runs it under GNU time.
cat >"$work/timed-helper" <<EOF
#!/bin/sh
exec /usr/bin/time -f '%M' -o "$work/helper-rss.txt" "$helper"
EOF
chmod +x "$work/timed-helper"
QUENDERLY_HIGHLIGHT_HELPER=$work/timed-helper "$bin" --highlight=color -o "$work/m.pdf" "$work/big.c"
printf '\nhelper peak memory on the 10 MB file: %.1f MB\n' "$(awk '{ k = $1 } END { print k / 1024 }' "$work/helper-rss.txt")"
/usr/bin/time -f '%M' -o "$work/all-rss.txt" "$bin" --highlight=color -o "$work/m.pdf" "$work/big.c"
printf 'command and helper, largest peak: %.1f MB\n' "$(awk '{ k = $1 } END { print k / 1024 }' "$work/all-rss.txt")"
