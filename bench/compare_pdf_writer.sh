#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The PDF writer against enscript writing PostScript, on the 10 MB code-like file of
# compare_print.sh (200,000 lines, 2,969 sheets): interleaved rounds, median of each.
# The writer's figures are for drawing and writing every sheet of a planned job (planning,
# which paginates the file, is printed beside them) at 1, 2 and all threads.
#   bash bench/compare_pdf_writer.sh [BUILD_DIR] [ROUNDS]     (default: build, 3)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-3}
bench=$build/bench/pdf_writer_bench
[ -x "$bench" ] || { echo "no $bench; build the benchmarks first"; exit 1; }
command -v enscript >/dev/null || { echo "enscript is not installed"; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (apt-get install time)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8 XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
mkdir -p "$XDG_CONFIG_HOME"

source bench/code_lines.sh
generate 200000 "$work/big.c"
printf 'input: %s lines, %s bytes; nproc %s\n' "$(wc -l <"$work/big.c")" \
    "$(stat -c %s "$work/big.c")" "$(nproc)"

seconds() { # command...: wall seconds
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}

declare -a ens wc1 t1 t2 tall rss
for ((r = 0; r < rounds; r++)); do
    wc1+=("$(seconds wc -l "$work/big.c")")
    ens+=("$(seconds enscript -q -2rG -C -T4 -o "$work/e.ps" "$work/big.c")")
    QUENDERLY_BENCH_INPUT="$work/big.c" /usr/bin/time -f %M -o "$work/rss.txt" "$bench" \
        --benchmark_filter=BM_WriteJob/ --benchmark_min_time=0.001 \
        --benchmark_counters_tabular=true >"$work/b.txt" 2>/dev/null
    rss+=("$(awk '{ printf "%.1f", $1 / 1024 }' "$work/rss.txt")")
    t1+=("$(awk '$1 == "BM_WriteJob/1/real_time" { print $2 / 1000 }' "$work/b.txt")")
    t2+=("$(awk '$1 == "BM_WriteJob/2/real_time" { print $2 / 1000 }' "$work/b.txt")")
    tall+=("$(awk '$1 == "BM_WriteJob/0/real_time" { print $2 / 1000 }' "$work/b.txt")")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
e=$(median "${ens[@]}")
echo
sed -n '/^Benchmark/,$p' "$work/b.txt"
echo
printf '%-28s %9s %12s\n' "median of $rounds" "wall s" "/ enscript"
row() { printf '%-28s %9.3f %12s\n' "$1" "$2" "$(awk -v a="$2" -v b="$e" 'BEGIN { printf "%.2f", a / b }')"; }
row "wc -l" "$(median "${wc1[@]}")"
row "enscript -2rG -C -T4 (PS)" "$e"
row "pdf writer, 1 thread" "$(median "${t1[@]}")"
row "pdf writer, 2 threads" "$(median "${t2[@]}")"
row "pdf writer, $(nproc) threads" "$(median "${tall[@]}")"
echo "peak memory of the writer's process (plan and all three runs): $(median "${rss[@]}") MB"
