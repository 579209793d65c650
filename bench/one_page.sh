#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The path a user waits on for a short job: a 60-line file printed to PDF (one sheet),
# side by side with enscript writing PostScript, with hyperfine (warm-up 3, no shell).
# Also prints the start-up floor (quenderly --version: loading the program and its
# libraries, no work), so what the job itself adds shows apart from library loading, the
# same job in German, and a job on a queue of a private cupsd (-d, returning once CUPS
# holds the job) where cupsd is installed.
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

# bench NAME COMMAND [VAR=VALUE...]: one hyperfine run of COMMAND with the variables set,
# its times kept in $work/NAME.json.
bench() {
    local name=$1 command=$2
    shift 2
    env "$@" hyperfine --warmup 3 -N --runs "$runs" --export-json "$work/$name.json" \
        -n "$name" "$command" >/dev/null 2>"$work/hyperfine.txt" ||
        { cat "$work/hyperfine.txt"; exit 1; }
}
bench quenderly "$bin -o $work/s.pdf $work/small.c"
bench german "$bin -o $work/s.pdf $work/small.c" LC_ALL=de_DE.UTF-8
bench enscript-ps "enscript -q -2rG -C -T4 -o $work/s.ps $work/small.c"
bench start-up "$bin --version"
if command -v cupsd >/dev/null && command -v lpadmin >/dev/null &&
    bash tests/support/private-cups.sh start "$work/cups" >/dev/null 2>&1; then
    trap 'bash tests/support/private-cups.sh stop "$work/cups"; rm -rf "$work"' EXIT
    bench queue "$bin -d quenderly-test $work/small.c" CUPS_SERVER="$work/cups/cups.sock" \
        CUPS_SERVERROOT="$work/cups/etc"
fi

# Medians in ms, and each as a ratio to enscript's.
python3 - "$work" <<'EOF2'
import json, os, statistics, sys
results = {}
for name in ("quenderly", "german", "enscript-ps", "start-up", "queue"):
    path = os.path.join(sys.argv[1], name + ".json")
    if os.path.exists(path):
        results[name] = statistics.median(json.load(open(path))["results"][0]["times"]) * 1000
ref = results["enscript-ps"]
print("60-line file (one sheet), median of hyperfine runs:")
print(f"{'':28}{'wall ms':>10}{'/ enscript-ps':>16}")
for name, label in (("quenderly", "quenderly -o"), ("german", "quenderly -o, de_DE"),
                    ("queue", "quenderly -d (private cupsd)"),
                    ("enscript-ps", "enscript -> PostScript"), ("start-up", "quenderly --version")):
    if name in results:
        print(f"{label:28}{results[name]:10.2f}{results[name] / ref:15.1f}x")
EOF2
