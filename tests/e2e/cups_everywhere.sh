#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A job on an IPP Everywhere printer: ippeveprinter on loopback, added to the private cupsd
# with -m everywhere. What arrives there is checked: the document (its pages and paper)
# and the job's copies, sides and media, with no second N-up from lpoptions.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdfinfo timeout perl lpadmin lpoptions ippeveprinter ipptool dbus-daemon
[ -x /usr/lib/cups/backend/ipp ] || skip "the CUPS ipp backend is not installed"
make_workdir
# A root cupsd runs the filters and the ipp backend as lp, which must reach the work folder.
[ "$(id -u)" -ne 0 ] || chmod 755 "$work"
cd "$work"
start_private_cups
export HOME=$work/home
mkdir -p "$HOME"
ln -sfn /usr/lib/cups/backend/ipp "$cups_dir/lib/backend/ipp"

# ippeveprinter will not start without a D-Bus system bus for its DNS-SD client, even with
# advertising off: a bus of the test's own stands in for it, and nothing is advertised.
dbus-daemon --session --address="unix:path=$work/bus" --nofork >bus.txt 2>&1 &
bus=$!
on_exit 'kill $bus 2>/dev/null'
for _ in $(seq 100); do [ -S "$work/bus" ] && break; sleep 0.05; done
[ -S "$work/bus" ] || skip "dbus-daemon did not start: $(head -c 200 bus.txt)"

port=$(perl -MIO::Socket::INET -e '
    my $s = IO::Socket::INET->new(LocalAddr => "127.0.0.1", LocalPort => 0, Listen => 1) or die "$!";
    print $s->sockport, "\n";')
uri=ipp://localhost:$port/ipp/print
mkdir eve
DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/bus" ippeveprinter -2 -p "$port" -d "$work/eve" -k \
    -r off -f application/pdf "Quenderly Everywhere" >eve.txt 2>&1 &
eve=$!
on_exit 'kill $eve 2>/dev/null'
up=""
for _ in $(seq 100); do
    ipptool -q -t "$uri" get-printer-attributes.test >/dev/null 2>&1 && { up=1; break; }
    kill -0 "$eve" 2>/dev/null || break
    sleep 0.1
done
[ -n "$up" ] || skip "ippeveprinter did not start: $(head -c 300 eve.txt)"
lpadmin -p everywhere -E -v "$uri" -m everywhere 2>lpadmin.txt ||
    skip "cannot add the IPP Everywhere queue: $(cat lpadmin.txt)"

settings "Rows=1" "Columns=1" "Page Break Option=0" "Footer Options=0"
for i in 1 2 3; do echo "SHEET$i" >"s$i.txt"; done

cat >jobs.test <<'TEST'
{
    NAME "The printer's completed jobs"
    OPERATION Get-Jobs
    GROUP operation-attributes-tag
    ATTR charset attributes-charset utf-8
    ATTR naturalLanguage attributes-natural-language en
    ATTR uri printer-uri $uri
    ATTR keyword which-jobs completed
    ATTR keyword requested-attributes job-id
    STATUS successful-ok
}
TEST
cat >job.test <<'TEST'
{
    NAME "One job's attributes"
    OPERATION Get-Job-Attributes
    GROUP operation-attributes-tag
    ATTR charset attributes-charset utf-8
    ATTR naturalLanguage attributes-natural-language en
    ATTR uri printer-uri $uri
    ATTR integer job-id $job
    ATTR keyword requested-attributes copies,sides,media-col,number-up
    STATUS successful-ok
}
TEST
# arrived NAME: NAME of the printer's newest completed job as ipptool shows it, "-" when the
# job has none (the printer's default then holds).
arrived() {
    local job value
    job=$(ipptool -v -t "$uri" jobs.test 2>/dev/null | sed -n 's/^ *job-id (integer) = //p' |
        sort -n | tail -1)
    value=$(ipptool -v -t -d "job=${job:-0}" "$uri" job.test 2>/dev/null |
        sed -n "s/^ *$1 ([^)]*) = //p" | head -1)
    echo "${value:--}"
}
document() { ls -t eve/*.pdf 2>/dev/null | head -1; }
check() { [ "$2" = "$3" ] && pass "$1: $2" || fail "$1: got '$2', wanted '$3'"; }

expect_status 0 "-n 2 --sides two-sided-long-edge --media Letter" timeout 120 \
    "$QUENDERLY_BIN" -d everywhere -n 2 --sides two-sided-long-edge --media Letter --wait \
    s1.txt s2.txt s3.txt
check "copies" "$(arrived copies)" 2
check "sides" "$(arrived sides)" two-sided-long-edge
arrived media-col | grep -q "x-dimension=21590 y-dimension=27940" && pass "media: US Letter" ||
    fail "media-col: $(arrived media-col)"
doc=$(document)
check "the document's pages" "$(pages "$doc")" 3
pdfinfo "$doc" | grep -q "^Page size: *612 x 792" && pass "the document is on Letter" ||
    fail "$(pdfinfo "$doc" | grep 'Page size')"

lpoptions -p everywhere -o number-up=2 >/dev/null
rm -f eve/*.pdf
expect_status 0 "lpoptions number-up=2" timeout 120 "$QUENDERLY_BIN" -d everywhere --wait \
    s1.txt s2.txt s3.txt
[ "$(arrived copies)" = - ] || [ "$(arrived copies)" = 1 ] && pass "one copy" ||
    fail "copies: $(arrived copies)"
check "no number-up" "$(arrived number-up)" -
check "no second N-up" "$(pages "$(document)")" 3

finish
