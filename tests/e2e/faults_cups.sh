#!/usr/bin/env bash
# CUPS goes away under a running job: the queue is removed during -d, and the scheduler
# stops during -p. Each gives a clear error and a non-zero exit within a minute, not a
# wait for the job's timeout. Runs a private cupsd on a socket of its own (so the shared
# scheduler other tests use is never stopped), with a backend that takes a job and never
# finishes it. Needs root, as cupsd does.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools cupsd lpadmin lpstat timeout
[ "$(id -u)" -eq 0 ] || skip "a private cupsd needs root"
make_workdir
cd "$work"

d=$work/cups
mkdir -p "$d/etc/ppd" "$d/spool/tmp" "$d/cache" "$d/state/certs" "$d/log" "$d/tmp" "$d/lib/backend"
chmod 1777 "$d/tmp"
for x in /usr/lib/cups/*; do [ "$(basename "$x")" = backend ] || ln -s "$x" "$d/lib/"; done
for x in /usr/lib/cups/backend/*; do ln -s "$x" "$d/lib/backend/"; done
cat >"$d/lib/backend/stall" <<'SH'
#!/bin/sh
[ $# -eq 0 ] && { echo 'direct stall "Unknown" "Printer that never finishes"'; exit 0; }
cat >/dev/null
exec sleep 600
SH
chmod 700 "$d/lib/backend/stall"
cat >"$d/etc/cups-files.conf" <<CONF
ServerRoot $d/etc
ServerBin $d/lib
DataDir /usr/share/cups
RequestRoot $d/spool
CacheDir $d/cache
StateDir $d/state
TempDir $d/tmp
Printcap $d/printcap
AccessLog $d/log/access_log
ErrorLog $d/log/error_log
PageLog $d/log/page_log
SystemGroup root
CONF
cat >"$d/etc/cupsd.conf" <<CONF
Listen $d/cups.sock
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
CONF

cupsd_pid=""
start_cupsd() {
    cupsd -f -c "$d/etc/cupsd.conf" -s "$d/etc/cups-files.conf" >>"$d/log/stdout" 2>&1 &
    cupsd_pid=$!
    for _ in $(seq 100); do lpstat -r 2>/dev/null | grep -q "is running" && return 0; sleep 0.1; done
    return 1
}
stop_cupsd() {
    [ -n "$cupsd_pid" ] || return 0
    kill "$cupsd_pid" 2>/dev/null
    wait "$cupsd_pid" 2>/dev/null
    cupsd_pid=""
}
trap 'stop_cupsd; rm -rf "$work"' EXIT
export CUPS_SERVER=$d/cups.sock
start_cupsd || skip "the private cupsd did not start: $(tail -3 "$d/log/error_log" 2>/dev/null)"
lpadmin -p stalling -E -v stall:/ 2>"$d/log/lpadmin" ||
    skip "cannot add the test queue: $(cat "$d/log/lpadmin")"
lpadmin -d stalling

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
program_exits "queue removed during -d" remove_queue -d stalling one.txt

lpadmin -p stalling -E -v stall:/ && lpadmin -d stalling
program_exits "cupsd stopped during -p" stop_cupsd -p one.txt

finish
