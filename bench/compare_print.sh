#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Printing side by side with other text printers, interleaved, median of RUNS (default 3):
# a 10 MB code-like file (200,000 lines with tabs) printed by quenderly -o on all cores,
# on 2 threads and on 1, and on two CPUs by affinity with and without --threads 2, against
# enscript writing PostScript, enscript through ps2pdf and paps, as ratios to enscript ->
# PostScript; a 60-line file against enscript; KB of PDF per sheet; a 100 MB file on all
# cores against enscript; peak memory (GNU time) for the 10 MB and the 100 MB file;
# pagination speed beside wc -l and the page index per virtual page; then the preview's
# time to page 1 and the last page of the 100 MB file.
#   bash bench/compare_print.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bin=${QUENDERLY_BIN:-$build/quenderly}
runs=${RUNS:-3}
[ -x "$bin" ] || { echo "no $bin; build first (bash scripts/build)"; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (apt-get install time)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

source bench/code_lines.sh
generate 200000 "$work/big.c"
generate 60 "$work/small.c"
echo "nproc: $(nproc)"
printf 'input: %s lines, %s bytes\n' "$(wc -l <"$work/big.c")" "$(stat -c %s "$work/big.c")"

# run NAME COMMAND...: appends the wall seconds (bash's microsecond clock; GNU time counts
# hundredths) to times[NAME] and keeps the peak RSS in MB from GNU time.
declare -A times rss
run() {
    local name=$1 start end kb
    shift
    start=$EPOCHREALTIME
    if ! /usr/bin/time -f '%M' -o "$work/time.txt" "$@" >/dev/null 2>"$work/err.txt"; then
        echo "$name failed: $(tail -3 "$work/err.txt")"
        return
    fi
    end=$EPOCHREALTIME
    kb=$(tail -1 "$work/time.txt")
    times[$name]="${times[$name]:-} $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')"
    rss[$name]=$(awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }')
}
median() { # values...
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The tools, in the order they run in each round.
declare -A command
order=(quenderly quenderly-t2 quenderly-t1)
command[quenderly]="$bin -o $work/q.pdf $work/big.c"
command[quenderly-t2]="$bin --threads 2 -o $work/q2.pdf $work/big.c"
command[quenderly-t1]="$bin --threads 1 -o $work/q1.pdf $work/big.c"
# Two CPUs by affinity: without --threads the job must choose what --threads 2 does.
if command -v taskset >/dev/null && [ "$(nproc)" -ge 2 ]; then
    order+=(taskset-2cpu taskset-2cpu-t2)
    command[taskset-2cpu]="taskset -c 0,1 $bin -o $work/a.pdf $work/big.c"
    command[taskset-2cpu-t2]="taskset -c 0,1 $bin --threads 2 -o $work/a2.pdf $work/big.c"
fi
reference=
if command -v enscript >/dev/null; then
    order+=(enscript-ps)
    reference=enscript-ps
    command[enscript-ps]="enscript -q -2rG -C -T4 -o $work/e.ps $work/big.c"
    if command -v ps2pdf >/dev/null; then
        order+=(enscript+ps2pdf)
        command[enscript+ps2pdf]="bash -c 'enscript -q -2rG -C -T4 -o - $work/big.c | ps2pdf - $work/e.pdf'"
    fi
else
    echo "(enscript not installed: no reference)"
fi
if command -v paps >/dev/null; then
    order+=(paps)
    command[paps]="bash -c 'paps --columns=2 --landscape --header $work/big.c >$work/p.ps'"
else
    echo "(paps not installed: skipped)"
fi

for round in $(seq "$runs"); do
    for name in "${order[@]}"; do
        eval "run $name ${command[$name]}"
    done
done

declare -A med
for name in "${order[@]}"; do
    # shellcheck disable=SC2086
    [ -n "${times[$name]:-}" ] && med[$name]=$(median ${times[$name]})
done
ref=${med[$reference]:-0}
echo
echo "10 MB file, median of $runs interleaved runs:"
printf '%-18s %10s %12s %22s\n' tool "wall s" "peak MB" "wall / enscript-ps"
for name in "${order[@]}"; do
    [ -n "${med[$name]:-}" ] || continue
    printf '%-18s %10.3f %12s %22s\n' "$name" "${med[$name]}" "${rss[$name]}" \
        "$(awk -v a="${med[$name]}" -v b="$ref" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "-" }')"
done

echo
echo "PDF size (10 MB file):"
for f in q q2 q1; do
    sheets=$(pdfinfo "$work/$f.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
    bytes=$(stat -c %s "$work/$f.pdf")
    label=$([ "$f" = q ] && echo "all cores" || echo "${f#q} thread(s)")
    printf '  %-12s %6s sheets, %6.1f MB, %5.2f KB per sheet\n' "$label" "${sheets:-?}" \
        "$(awk -v b="$bytes" 'BEGIN { print b / 1048576 }')" \
        "$(awk -v b="$bytes" -v s="${sheets:-1}" 'BEGIN { print b / 1024 / s }')"
done

if [ -n "$reference" ]; then
    echo
    small_runs=$((runs < 11 ? 11 : runs))
    unset 'times[q-small]' 'times[e-small]'
    for round in $(seq "$small_runs"); do
        run q-small "$bin" -o "$work/s.pdf" "$work/small.c"
        run e-small enscript -q -2rG -C -T4 -o "$work/s.ps" "$work/small.c"
    done
    # shellcheck disable=SC2086
    qs=$(median ${times[q-small]})
    # shellcheck disable=SC2086
    es=$(median ${times[e-small]})
    printf '60-line file, median of %s: quenderly -o %.4f s, enscript-ps %.4f s, ratio %s\n' \
        "$small_runs" "$qs" "$es" \
        "$(awk -v a="$qs" -v b="$es" 'BEGIN { if (b > 0) printf "%.1fx", a / b; else print "- (below the clock)" }')"
fi

echo
generate 2000000 "$work/huge.c"
# The 100 MB file on all cores beside enscript -> PostScript, interleaved like the 10 MB one.
for _ in $(seq "$runs"); do
    run q-huge "$bin" -o "$work/h.pdf" "$work/huge.c"
    [ -n "$reference" ] && run e-huge enscript -q -2rG -C -T4 -o "$work/h.ps" "$work/huge.c"
done
# shellcheck disable=SC2086
qh=$(median ${times[q-huge]:-})
# shellcheck disable=SC2086
eh=$(median ${times[e-huge]:-})
hsheets=$(pdfinfo "$work/h.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
printf '100 MB file, median of %s: quenderly -o %s s, enscript-ps %s s, ratio %s; %s sheets, %s KB per sheet\n' \
    "$runs" "${qh:-?}" "${eh:--}" \
    "$(awk -v a="${qh:-0}" -v b="${eh:-0}" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "-" }')" \
    "${hsheets:-?}" "$(awk -v b="$(stat -c %s "$work/h.pdf")" -v s="${hsheets:-1}" 'BEGIN { printf "%.2f", b / 1024 / s }')"
printf 'peak memory of quenderly -o: 10 MB file %s MB, 100 MB file %s MB\n' \
    "${rss[quenderly]:-?}" "${rss[q-huge]:-?}"

paginate=$build/bench/paginate_bench
if [ -x "$paginate" ]; then
    echo
    echo "pagination of a 100 MB file beside wc -l on the same file:"
    QUENDERLY_BENCH_FILE="$work/bench-100mb.txt" "$paginate" \
        --benchmark_filter='BM_Prepare/|BM_WcLines|BM_PreparedMemory' 2>/dev/null |
        awk '/^BM_PreparedMemory/ { for (i = 1; i <= NF; i++) if ($i ~ /^index_bytes_per_page=/) { split($i, kv, "="); printf "  page index: %s bytes per virtual page\n", kv[2] } next }
             /^BM_/ { for (i = 1; i <= NF; i++) if ($i ~ /^bytes_per_second=/) { split($i, kv, "="); rate = kv[2] }
                      printf "  %-36s %s (M = MiB)\n", $1, rate }'
else
    echo "(no $paginate: pagination speed skipped)"
fi

preview=$build/bench/preview_bench
if [ -x "$preview" ]; then
    echo
    echo "preview of a 100 MB file:"
    QT_QPA_PLATFORM=offscreen "$preview" "$work/huge.c"
else
    echo "(no $preview: preview timing skipped)"
fi
