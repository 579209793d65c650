#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A cupsd of the tests' own, in one folder: configuration, spool, logs and a domain socket,
# so the machine's printing setup is neither read nor changed. Works as root and as a
# normal user.
#
#   private-cups.sh start DIR   starts it and adds the default queue "quenderly-test"
#   private-cups.sh stop DIR    stops it (the folder stays)
#
# Clients reach it with CUPS_SERVER=DIR/cups.sock and CUPS_SERVERROOT=DIR/etc. Two backends
# are installed: "testfile" writes each job's document to DIR/jobs/JOBID.pdf (with the
# job's title, copies and options in JOBID.info), "stall" takes a job and never ends it.
set -euo pipefail

command=${1:-}
d=${2:-}
[ -n "$d" ] || { echo "usage: $0 start|stop DIR" >&2; exit 2; }

stop() {
    [ -f "$d/cupsd.pid" ] || return 0
    local pid
    pid=$(cat "$d/cupsd.pid")
    rm -f "$d/cupsd.pid"
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.05; done
    kill -9 "$pid" 2>/dev/null || true
}

write_config() {
    mkdir -p "$d/etc/ppd" "$d/spool/tmp" "$d/cache" "$d/state/certs" "$d/log" "$d/tmp" \
        "$d/lib/backend" "$d/jobs"
    # Filters run as the scheduler's user (lp under a root cupsd) and write their files here.
    chmod 1777 "$d/tmp"
    # The scheduler's helpers and filters from the system, the backends of our own.
    local x
    for x in /usr/lib/cups/*; do
        [ "$(basename "$x")" = backend ] || ln -sfn "$x" "$d/lib/"
    done
    cat >"$d/lib/backend/testfile" <<SH
#!/bin/sh
[ \$# -eq 0 ] && { echo 'direct testfile "Unknown" "Writes jobs into a test folder"'; exit 0; }
out="$d/jobs/\$1"
printf 'title=%s\ncopies=%s\noptions=%s\n' "\$3" "\$4" "\$5" >"\$out.info.tmp"
if [ -n "\${6:-}" ]; then cat "\$6"; else cat; fi >"\$out.pdf.tmp" || exit 1
mv "\$out.pdf.tmp" "\$out.pdf" && mv "\$out.info.tmp" "\$out.info"
SH
    cat >"$d/lib/backend/stall" <<'SH'
#!/bin/sh
[ $# -eq 0 ] && { echo 'direct stall "Unknown" "Printer that never finishes"'; exit 0; }
cat >/dev/null
exec sleep 600
SH
    # Mode 0700: a root cupsd runs such backends as root, so they may write into DIR.
    chmod 700 "$d/lib/backend/testfile" "$d/lib/backend/stall"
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
SystemGroup $(id -gn)
CONF
    cat >"$d/etc/cupsd.conf" <<CONF
Listen $d/cups.sock
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
DefaultPolicy open
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy open>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    echo "ServerName $d/cups.sock" >"$d/etc/client.conf"
}

export CUPS_SERVER=$d/cups.sock CUPS_SERVERROOT=$d/etc

start() {
    command -v cupsd >/dev/null || { echo "cupsd is not installed" >&2; return 1; }
    # A domain socket's path holds at most 107 bytes.
    [ ${#CUPS_SERVER} -le 107 ] || { echo "the socket path is too long: $CUPS_SERVER" >&2; return 1; }
    stop
    write_config
    rm -f "$d/cups.sock"
    cupsd -f -c "$d/etc/cupsd.conf" -s "$d/etc/cups-files.conf" >>"$d/log/stdout" 2>&1 &
    echo $! >"$d/cupsd.pid"
    local up=""
    for _ in $(seq 200); do
        if lpstat -r 2>/dev/null | grep -q "is running"; then up=1; break; fi
        kill -0 "$(cat "$d/cupsd.pid")" 2>/dev/null || break
        sleep 0.05
    done
    if [ -z "$up" ]; then
        echo "the private cupsd did not start: $(tail -3 "$d/log/error_log" "$d/log/stdout" 2>/dev/null)" >&2
        stop
        return 1
    fi
    lpadmin -p quenderly-test -E -v testfile:/ && lpadmin -d quenderly-test
}

case $command in
start) start ;;
stop) stop ;;
*) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
