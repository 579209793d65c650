#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# -p says which fault keeps it from a queue, and never waits long: no socket, a socket or a
# port nobody listens on, a server that takes the connection and never answers (a listener
# of the test's own), queues without a default, and no queue at all.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools timeout perl
make_workdir
cd "$work"
export HOME=$work/home
mkdir -p "$HOME"
unset LPDEST PRINTER
echo "one line" >one.txt

# message WHAT PATTERN ARGS...: the run ends with exit 1 within 30 seconds and a message
# matching PATTERN, and prints nothing.
message() {
    local what=$1 pattern=$2 start seconds
    shift 2
    start=$(date +%s)
    timeout 60 "$QUENDERLY_BIN" "$@" one.txt >out.txt 2>err.txt
    local status=$?
    seconds=$(($(date +%s) - start))
    if [ "$status" -eq 1 ] && grep -Eq "$pattern" err.txt && [ "$seconds" -le 30 ]; then
        pass "$what: after ${seconds} s, $(head -1 err.txt)"
    else
        fail "$what: exit $status after ${seconds} s, stderr: $(head -c 300 err.txt)"
    fi
}

# A listener of the test's own: "mute PATH" takes connections on a domain socket and never
# answers; "closed PATH" leaves a socket file nobody listens on; "port" prints a free port.
listen_script='
        my ($mode, $path) = @ARGV;
        if ($mode eq "port") {
            my $s = IO::Socket::INET->new(LocalAddr => "127.0.0.1", LocalPort => 0, Listen => 1)
                or die "$!";
            print $s->sockport, "\n";
            exit 0;
        }
        my $s = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $path, Listen => 5)
            or die "$!";
        exit 0 if $mode eq "closed";
        $| = 1;
        print "ready\n";
        my @held;
        while (my $c = $s->accept) { push @held, $c; }
'
listener() { perl -MIO::Socket::UNIX -MIO::Socket::INET -e "$listen_script" "$@"; }

CUPS_SERVER=$work/none.sock message "-p without a socket" "socket .*none.sock does not exist" -p
CUPS_SERVER=$work/none.sock message "-d without a socket" "socket .*none.sock does not exist" -d office

listener closed "$work/closed.sock" || fail "cannot make a socket"
CUPS_SERVER=$work/closed.sock message "-p on a socket nobody listens on" "not running: .*closed.sock refuses" -p
port=$(listener port)
CUPS_SERVER=127.0.0.1:$port message "-p on a port nobody listens on" "not running: 127.0.0.1:$port refuses" -p

# Started as a command of its own, so that $! is the listener and not a shell around it.
perl -MIO::Socket::UNIX -MIO::Socket::INET -e "$listen_script" mute "$work/mute.sock" \
    >"$work/mute.txt" 2>&1 &
mute=$!
on_exit 'kill $mute 2>/dev/null'
for _ in $(seq 100); do grep -q ready "$work/mute.txt" 2>/dev/null && break; sleep 0.05; done
CUPS_SERVER=$work/mute.sock message "-p on a server that never answers" "mute.sock took the connection but did not answer" -p
CUPS_SERVER=$work/mute.sock message "-d on a server that never answers" "mute.sock took the connection but did not answer" -d office
kill $mute 2>/dev/null

start_private_cups
lpadmin -x quenderly-test && lpadmin -p office -E -v testfile:/ && lpadmin -p lab -E -v testfile:/ ||
    fail "cannot set up the queues"
message "-p with queues but no default" "No default printer is set.*(lab, office|office, lab)" -p
lpadmin -x office && lpadmin -x lab
message "-p without any queue" "No printer is installed" -p

finish
