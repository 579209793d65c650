#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Jobs on a private cupsd: only the options the user chose are sent and the destination's
# own (lpoptions included) apply otherwise; --pages is applied by the program; a print
# returns once CUPS holds the job, --wait follows it to its end, --wait=SECONDS gives up
# with exit 3 and the job left queued; PRINTER and LPDEST that name no queue are named.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdfinfo pdftotext timeout
make_workdir
cd "$work"
start_private_cups
# lpoptions writes under $HOME (and as root under CUPS_SERVERROOT): both are the test's own.
export HOME=$work/home
mkdir -p "$HOME"

settings "Rows=1" "Columns=1" "Page Break Option=0" "Footer Options=0"
for i in 1 2 3 4 5 6; do echo "SHEET$i" >"s$i.txt"; done

# run_job ARGS...: prints s1.txt with ARGS on the default queue and waits for the job; sets
# job to its id (0 when none was written).
run_job() {
    local before
    before=$(last_job)
    expect_status 0 "print $*" timeout 120 "$QUENDERLY_BIN" -p --wait "$@"
    job=$(last_job)
    [ "$job" -gt "$before" ] || job=0
}
option() { # option NAME: the value the job got for NAME, or "-" when it got none
    local value
    value=$(grep '^options=' "$cups_dir/jobs/$job.info" | tr ' ' '\n' | sed -n "s/^\(options=\)\{0,1\}$1=//p")
    echo "${value:--}"
}
copies() { sed -n 's/^copies=//p' "$cups_dir/jobs/$job.info"; }
paper() { pdfinfo "$cups_dir/jobs/$job.pdf" | sed -n 's/^Page size: *\([0-9.]* x [0-9.]*\).*/\1/p'; }
check() { # check WHAT GOT WANT
    [ "$2" = "$3" ] && pass "$1: $2" || fail "$1: got '$2', wanted '$3'"
}

# Nothing chosen: the job carries no copies, sides or media of the program's making.
run_job s1.txt
check "unchosen copies" "$(copies)" 1
check "unchosen sides" "$(option sides)" -
check "unchosen media" "$(option media)" -
check "no page-ranges" "$(option page-ranges)" -

# Chosen on the command line.
run_job -n 3 --sides two-sided-short-edge --media Letter -O print-quality=5 -O lpi=7 \
    s1.txt
check "-n 3" "$(copies)" 3
check "--sides" "$(option sides)" two-sided-short-edge
check "--media" "$(option media)" Letter
check "laid out on Letter, landscape" "$(paper)" "792 x 612"
check "-O print-quality" "$(option print-quality)" 5
check "-O lpi" "$(option lpi)" 7

# lpoptions hold when nothing is chosen, and the job is laid out on their paper.
lpoptions -p quenderly-test -o sides=two-sided-long-edge -o media=Legal >/dev/null
run_job s1.txt
check "lpoptions sides" "$(option sides)" two-sided-long-edge
check "lpoptions media" "$(option media)" Legal
check "laid out on Legal, landscape" "$(paper)" "1008 x 612"
run_job --sides one-sided s1.txt
check "a chosen option beats lpoptions" "$(option sides)" one-sided
lpoptions -p quenderly-test -r sides -r media >/dev/null 2>&1

# --pages: job pages chosen by the program, never sent as page-ranges.
sheets() { # the words of the job's sheets, in order
    local n p
    n=$(pages "$cups_dir/jobs/$job.pdf")
    for p in $(seq 1 "${n:-0}"); do page_text "$cups_dir/jobs/$job.pdf" "$p" | grep -o 'SHEET[0-9]'; done |
        tr '\n' ' '
}
run_job --pages 2-3,5 s1.txt s2.txt s3.txt s4.txt s5.txt s6.txt
check "--pages 2-3,5" "$(sheets)" "SHEET2 SHEET3 SHEET5 "
check "--pages is not sent" "$(option page-ranges)" -
run_job --pages=5- s1.txt s2.txt s3.txt s4.txt s5.txt s6.txt
check "--pages 5-" "$(sheets)" "SHEET5 SHEET6 "
settings "Rows=1" "Columns=1" "Page Break Option=0" "Footer Options=0" "Reverse printing order=1"
run_job --pages 1-2 s1.txt s2.txt s3.txt
check "--pages counts job pages of a reversed job" "$(sheets)" "SHEET3 SHEET2 "
settings "Rows=1" "Columns=1" "Page Break Option=0" "Footer Options=0"

# Backends of the test's own: one that takes a while, one that cancels every job.
cat >"$cups_dir/lib/backend/slow" <<'SH'
#!/bin/sh
[ $# -eq 0 ] && { echo 'direct slow "Unknown" "Printer that takes 3 seconds"'; exit 0; }
cat >/dev/null
sleep 3
exit 0
SH
cat >"$cups_dir/lib/backend/refuse" <<'SH'
#!/bin/sh
[ $# -eq 0 ] && { echo 'direct refuse "Unknown" "Printer that cancels every job"'; exit 0; }
cat >/dev/null
exit 4
SH
chmod 700 "$cups_dir/lib/backend/slow" "$cups_dir/lib/backend/refuse"
lpadmin -p slow -E -v slow:/ && lpadmin -p stalling -E -v stall:/ && lpadmin -p refusing -E -v refuse:/ ||
    fail "cannot add the test queues"

# timed WANT WHAT ARGS...: runs the program, checks the exit status, sets seconds.
timed() {
    local want=$1 what=$2 start
    shift 2
    start=$(date +%s.%N)
    expect_status "$want" "$what" timeout 120 "$QUENDERLY_BIN" "$@"
    seconds=$(echo "$(date +%s.%N) - $start" | bc)
}
timed 0 "-d slow returns once CUPS holds the job" -d slow s1.txt
[ "$(echo "$seconds < 2.5" | bc)" = 1 ] && pass "in ${seconds} s" || fail "took ${seconds} s"
grep -Eq "^quenderly: job [0-9]+ queued on slow$" err.txt && pass "stderr gives the job and queue" ||
    fail "stderr: $(cat err.txt)"
id=$(sed -n 's/^quenderly: job \([0-9]*\) queued.*/\1/p' err.txt)
lpstat -W not-completed -o slow | grep -q "slow-$id" && pass "job $id is still printing" ||
    fail "job $id is not queued: $(lpstat -W all -o slow)"
timed 0 "--wait waits for the end" -d slow --wait s1.txt
[ "$(echo "$seconds >= 2.9" | bc)" = 1 ] && pass "after ${seconds} s" || fail "after only ${seconds} s"
id=$(sed -n 's/^quenderly: job \([0-9]*\) queued.*/\1/p' err.txt)
lpstat -W completed -o slow | grep -q "slow-$id" && pass "job $id completed" ||
    fail "job $id did not complete"

timed 3 "--wait=1 gives up on a job that does not end" -d stalling --wait=1 s1.txt
[ "$(echo "$seconds < 10" | bc)" = 1 ] && pass "after ${seconds} s" || fail "after ${seconds} s"
grep -q "stays queued" err.txt && pass "and says the job stays queued" || fail "stderr: $(cat err.txt)"
id=$(sed -n 's/^quenderly: job \([0-9]*\) queued.*/\1/p' err.txt)
lpstat -W not-completed -o stalling | grep -q "stalling-$id" && pass "job $id is still queued" ||
    fail "job $id was cancelled"
cancel -a stalling 2>/dev/null

timed 1 "--wait reports a cancelled job" -d refusing --wait s1.txt
grep -qi "cancel\|stopped\|aborted" err.txt && pass "$(tail -1 err.txt)" || fail "stderr: $(cat err.txt)"

# PRINTER and LPDEST choose the queue of -p, as for lp; one that names no queue says so.
before=$(last_job)
PRINTER=slow expect_status 0 "PRINTER chooses the queue" "$QUENDERLY_BIN" -p s1.txt
grep -q "queued on slow" err.txt && pass "the job went to slow" || fail "stderr: $(cat err.txt)"
for variable in PRINTER LPDEST; do
    env "$variable=ghost" "$QUENDERLY_BIN" -p s1.txt >out.txt 2>err.txt
    status=$?
    [ "$status" -eq 1 ] && grep -q "ghost" err.txt && grep -q "$variable" err.txt &&
        pass "$variable=ghost: $(head -1 err.txt)" || fail "$variable=ghost: exit $status, $(cat err.txt)"
done
[ "$(last_job)" = "$before" ] && pass "no job went to the default queue" ||
    fail "a job went to quenderly-test"

finish
