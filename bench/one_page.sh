#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The path a user waits on for a short job: a 60-line file printed to PDF (one sheet),
# side by side with enscript writing PostScript, with hyperfine (warm-up 3, no shell).
# Also prints the start-up floor (quenderly --version: loading the program and its
# libraries, no work), so what the job itself adds shows apart from library loading.
#   bash bench/one_page.sh [BUILD_DIR]     (default: build; RUNS, default 40)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bin=${QUENDERLY_BIN:-$build/quenderly}
runs=${RUNS:-40}
[ -x "$bin" ] || { echo "no $bin; build first (bash scripts/build)"; exit 1; }
command -v hyperfine >/dev/null || { echo "hyperfine is needed (apt-get install hyperfine)"; exit 1; }
command -v enscript >/dev/null || { echo "enscript is needed as the reference"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
awk 'BEGIN { for (i = 1; i <= 60; i++) printf "\tvalue%d = other * %d + baseOffset;\t// line %d\n", i, i % 97, i }' \
    >"$work/small.c"

hyperfine --warmup 3 -N --runs "$runs" --export-json "$work/times.json" \
    -n quenderly "$bin -o $work/s.pdf $work/small.c" \
    -n enscript-ps "enscript -q -2rG -C -T4 -o $work/s.ps $work/small.c" \
    -n start-up "$bin --version" >/dev/null 2>"$work/hyperfine.txt" ||
    { cat "$work/hyperfine.txt"; exit 1; }

# Medians in ms, and each as a ratio to enscript's.
python3 - "$work/times.json" <<'EOF'
import json, statistics, sys
results = {r["command"]: statistics.median(r["times"]) * 1000 for r in json.load(open(sys.argv[1]))["results"]}
ref = results["enscript-ps"]
print("60-line file (one sheet), median of hyperfine runs:")
print(f"{'':24}{'wall ms':>10}{'/ enscript-ps':>16}")
for name, label in (("quenderly", "quenderly -o"), ("enscript-ps", "enscript -> PostScript"),
                    ("start-up", "quenderly --version")):
    print(f"{label:24}{results[name]:10.2f}{results[name] / ref:15.1f}x")
EOF
