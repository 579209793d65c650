#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CUPS goes away under a running job: the queue is removed during -d, and the scheduler
# stops during -p. Each gives a clear error and a non-zero exit within a minute, not a
# wait for the job's timeout. Runs on a private cupsd, with a backend that takes a job and
# never finishes it.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools timeout
make_workdir
cd "$work"
start_private_cups
lpadmin -p stalling -E -v stall:/ 2>"$work/lpadmin.txt" ||
    skip "cannot add the test queue: $(cat "$work/lpadmin.txt")"
lpadmin -d stalling
stop_cupsd() { bash "$private_cups" stop "$cups_dir"; }

echo "a line to print" >one.txt

# program_exits WHAT ACTION ARGS...: starts printing, waits until CUPS holds the job, runs
# ACTION, and then wants a non-zero exit with a message within 60 seconds.
program_exits() {
    local what=$1 action=$2 start pid status waited
    shift 2
    "$QUENDERLY_BIN" "$@" >out.txt 2>err.txt &
    pid=$!
    for _ in $(seq 300); do
        lpstat -o stalling 2>/dev/null | grep -q . && break
        sleep 0.1
    done
    sleep 1 # the job is processing: its backend has it
    $action
    start=$(date +%s)
    for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    waited=$(($(date +%s) - start))
    if kill -0 "$pid" 2>/dev/null; then
        kill -9 "$pid"
        wait "$pid" 2>/dev/null
        fail "$what: still waiting after 60 s"
        return
    fi
    wait "$pid"
    status=$?
    local message
    message=$(grep -v '^QStandardPaths:' err.txt | head -1 | cut -c1-120)
    if [ "$status" -ne 0 ] && [ "$status" -lt 128 ] && [ -n "$message" ]; then
        pass "$what: exit $status after ${waited} s, '$message'"
    else
        fail "$what: exit $status after ${waited} s, stderr: $(head -c 300 err.txt)"
    fi
}

remove_queue() { lpadmin -x stalling; }
program_exits "queue removed during -d --wait" remove_queue -d stalling --wait one.txt

lpadmin -p stalling -E -v stall:/ && lpadmin -d stalling
program_exits "cupsd stopped during -p --wait" stop_cupsd -p --wait one.txt

finish
