#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Instances of a queue (lpoptions -p queue/instance): -d queue/instance, LPDEST and PRINTER
# naming one, and an instance as the lpoptions default send the job with the instance's
# options under the ones chosen on the command line, as lp does for the same name.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdfinfo timeout lp lpoptions
make_workdir
cd "$work"
start_private_cups
# lpoptions writes under $HOME (and as root under CUPS_SERVERROOT): both are the test's own.
export HOME=$work/home
mkdir -p "$HOME"
unset LPDEST PRINTER

settings "Rows=1" "Columns=1" "Page Break Option=0" "Footer Options=0"
echo "one line" >one.txt
lpoptions -p quenderly-test/three -o copies=3 -o sides=two-sided-long-edge -o media=Legal \
    >/dev/null || fail "lpoptions cannot add the instance"

# The copies, sides and media of the newest job, and its paper: "3 two-sided-long-edge Legal
# 1008x612".
job_got() {
    local job info
    job=$(last_job)
    info=$cups_dir/jobs/$job.info
    [ -f "$info" ] || { echo "no job"; return; }
    local sides media paper
    sides=$(tr ' ' '\n' <"$info" | sed -n 's/^\(options=\)\{0,1\}sides=//p')
    media=$(tr ' ' '\n' <"$info" | sed -n 's/^\(options=\)\{0,1\}media=//p')
    paper=$(pdfinfo "$cups_dir/jobs/$job.pdf" 2>/dev/null |
        awk '/^Page size:/ {printf "%.0fx%.0f", $3, $5}')
    echo "$(sed -n 's/^copies=//p' "$info") ${sides:--} ${media:--} ${paper:--}"
}
# lp_got ARGS...: what lp sends for the same destination, without the paper (lp lays
# nothing out).
lp_got() {
    local before
    before=$(last_job)
    "$@" one.txt >/dev/null 2>&1 || { echo "lp failed"; return; }
    for _ in $(seq 200); do [ "$(last_job)" -gt "$before" ] && break; sleep 0.05; done
    job_got | cut -d' ' -f1-3
}
# case WHAT WANT LP_COMMAND -- QUENDERLY_ARGS...
case_of() {
    local what=$1 want=$2 lpcommand=$3 got lpwant
    shift 3
    [ "$1" = -- ] && shift
    expect_status 0 "$what" timeout 120 "$@"
    got=$(job_got)
    [ "$got" = "$want" ] && pass "$what sends $got" || fail "$what sends '$got', wanted '$want'"
    if [ -n "$lpcommand" ]; then
        lpwant=$(eval "lp_got $lpcommand")
        [ "$lpwant" = "${want% *}" ] && pass "lp sends the same for it" ||
            fail "lp sends '$lpwant' for it, we '${want% *}'"
    fi
}

q=quenderly-test
case_of "-d $q/three" "3 two-sided-long-edge Legal 1008x612" "lp -d $q/three" -- \
    "$QUENDERLY_BIN" -d "$q/three" --wait one.txt
grep -q "queued on $q/three" err.txt && pass "stderr names the instance" || fail "stderr: $(cat err.txt)"
case_of "-d $q/three -n 2 --media A4" "2 two-sided-long-edge A4 842x595" \
    "lp -d $q/three -n 2 -o media=A4" -- "$QUENDERLY_BIN" -d "$q/three" -n 2 --media A4 --wait one.txt
case_of "the primary instance keeps its own options" "1 - - 842x595" "lp -d $q" -- \
    "$QUENDERLY_BIN" -d "$q" --wait one.txt
case_of "an instance lpoptions does not know is the primary one" "1 - - 842x595" \
    "lp -d $q/other" -- "$QUENDERLY_BIN" -d "$q/other" --wait one.txt
case_of "LPDEST=$q/three" "3 two-sided-long-edge Legal 1008x612" "env LPDEST=$q/three lp" -- \
    env LPDEST="$q/three" "$QUENDERLY_BIN" -p --wait one.txt
case_of "PRINTER=$q/three" "3 two-sided-long-edge Legal 1008x612" "env PRINTER=$q/three lp" -- \
    env PRINTER="$q/three" "$QUENDERLY_BIN" -p --wait one.txt
lpoptions -d "$q/three" >/dev/null || fail "lpoptions -d $q/three"
case_of "the lpoptions default $q/three" "3 two-sided-long-edge Legal 1008x612" "lp" -- \
    "$QUENDERLY_BIN" -p --wait one.txt
case_of "LPDEST=$q beats the default instance" "1 - - 842x595" "env LPDEST=$q lp" -- \
    env LPDEST="$q" "$QUENDERLY_BIN" -p --wait one.txt

before=$(last_job)
expect_status 1 "an instance of a queue that does not exist" "$QUENDERLY_BIN" -d ghost/three one.txt
grep -q "ghost/three" err.txt && pass "the message names it: $(head -1 err.txt)" ||
    fail "stderr: $(cat err.txt)"
[ "$(last_job)" = "$before" ] && pass "nothing was printed" || fail "a job was printed"

finish
