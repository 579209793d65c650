#!/usr/bin/env bash
# Prints through a real cupsd into the cups-pdf queue "quenderly-pdf" and checks the job
# and the PDF it produced; then checks that a stopped queue fails at once.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdfinfo lpstat lpadmin
make_workdir
cd "$work"

bash "${QUENDERLY_SOURCE:-.}/scripts/start-cups" >/dev/null 2>&1 || true
lpstat -r 2>/dev/null | grep -q "is running" || skip "cupsd cannot run here"
lpstat -p quenderly-pdf >/dev/null 2>&1 || skip "the cups-pdf queue quenderly-pdf is missing"

# One virtual page per sheet: three files give three A4 sheets.
settings "Rows=1" "Columns=1" "Page Break Option=0"
for w in 1 2 3; do echo "WORD$w" >"e2ecups$w.txt"; done
# The highest id among the completed jobs of the queue.
last_completed() {
    lpstat -W completed -o quenderly-pdf 2>/dev/null |
        awk '{ sub(/.*-/, "", $1); print $1 + 0 }' | sort -n | tail -1
}
before=$(last_completed)
start=$(date +%s)
expect_status 0 "-p -d quenderly-pdf prints" timeout 300 \
    "$QUENDERLY_BIN" -p -d quenderly-pdf e2ecups1.txt e2ecups2.txt e2ecups3.txt

# quenderly returns once its job completed, so a newer completed job is there already.
after=$(last_completed)
[ "${after:-0}" -gt "${before:-0}" ] && pass "job quenderly-pdf-$after completed" ||
    fail "no new completed job on quenderly-pdf (before ${before:-none}, after ${after:-none})"

out=$(awk '/^Out / {print $2}' /etc/cups/cups-pdf.conf 2>/dev/null)
pdf=""
for dir in "${out//\$\{HOME\}/$HOME}" "$HOME/PDF" /var/spool/cups-pdf/ANONYMOUS /root/PDF; do
    [ -d "$dir" ] || continue
    candidate=$(find "$dir" -maxdepth 1 -name 'e2ecups1*.pdf' -newermt "@$((start - 1))" \
        -printf '%T@ %p\n' 2>/dev/null | sort -n | tail -1 | cut -d' ' -f2-)
    [ -n "$candidate" ] && pdf=$candidate
done
if [ -z "$pdf" ]; then
    fail "cups-pdf wrote no PDF"
else
    n=$(pages "$pdf")
    size=$(pdfinfo "$pdf" | sed -n 's/^Page size:.*(\(.*\))/\1/p')
    [ "$n" = 3 ] && pass "cups-pdf wrote 3 pages" || fail "cups-pdf wrote $n pages"
    [ "$size" = "A4" ] && pass "on A4 paper" || fail "paper is '$size'"
    rm -f "$pdf"
fi

# Without -d the CUPS default prints (when it is ours, its output can be found).
if lpstat -d 2>/dev/null | grep -q ": quenderly-pdf$"; then
    start=$(date +%s)
    expect_status 0 "-p alone prints on the default queue" timeout 300 \
        "$QUENDERLY_BIN" -p e2ecups2.txt
    found=$(find "$HOME/PDF" /var/spool/cups-pdf/ANONYMOUS -maxdepth 1 -name 'e2ecups2*.pdf' \
        -newermt "@$((start - 1))" 2>/dev/null | head -1)
    [ -n "$found" ] && pass "the default queue wrote $found" || fail "no PDF from the default"
    [ -n "$found" ] && [ "$(pages "$found")" = 1 ] && pass "one page" || fail "page count"
    rm -f "$found"
fi

# A stopped queue: a clear error at once, and no job left behind.
ppd=$(lpinfo -m 2>/dev/null | awk '/CUPS-PDF/ {print $1; exit}')
if lpadmin -p quenderly-stopped -v cups-pdf:/ ${ppd:+-m "$ppd"} >/dev/null 2>&1; then
    cupsdisable quenderly-stopped >/dev/null 2>&1
    cupsaccept quenderly-stopped >/dev/null 2>&1
    expect_status 1 "a stopped queue fails" timeout 60 \
        "$QUENDERLY_BIN" -p -d quenderly-stopped e2ecups1.txt
    grep -qi "stopped" err.txt && pass "stderr says the printer is stopped" ||
        fail "stderr: $(cat err.txt)"
    [ -z "$(lpstat -o quenderly-stopped 2>/dev/null)" ] && pass "no job waits there" ||
        fail "a job waits on the stopped queue"
    lpadmin -x quenderly-stopped >/dev/null 2>&1
fi

finish
