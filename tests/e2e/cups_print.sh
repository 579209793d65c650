#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints through a private cupsd whose test backend keeps each job's document, and checks
# the job and the PDF it carried; then that a stopped queue takes the job with a warning.
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdfinfo pdftotext
make_workdir
cd "$work"
start_private_cups

# One virtual page per sheet: three files give three A4 sheets.
settings "Rows=1" "Columns=1" "Page Break Option=0"
for w in 1 2 3; do echo "WORD$w" >"e2ecups$w.txt"; done
before=$(last_job)
expect_status 0 "-p -d quenderly-test prints" timeout 300 \
    "$QUENDERLY_BIN" -p -d quenderly-test --wait e2ecups1.txt e2ecups2.txt e2ecups3.txt

# With --wait quenderly returns once its job completed, so the backend has written it.
job=$(last_job)
if [ "$job" -gt "$before" ]; then
    pass "job quenderly-test-$job completed"
    pdf=$cups_dir/jobs/$job.pdf
    n=$(pages "$pdf")
    size=$(pdfinfo "$pdf" | sed -n 's/^Page size:.*(\(.*\))/\1/p')
    [ "$n" = 3 ] && pass "the job has 3 pages" || fail "the job has $n pages"
    [ "$size" = "A4" ] && pass "on A4 paper" || fail "paper is '$size'"
    for w in 1 2 3; do
        [ "$(page_text "$pdf" "$w" | grep -c "WORD$w")" -ge 1 ] && pass "sheet $w shows WORD$w" ||
            fail "sheet $w: $(page_text "$pdf" "$w" | head -c 200)"
    done
    grep -q "^title=e2ecups1" "$cups_dir/jobs/$job.info" && pass "the job is named after the file" ||
        fail "job details: $(cat "$cups_dir/jobs/$job.info")"
else
    fail "the backend wrote no new job (before $before, now $job)"
fi

# Without -d the CUPS default prints: here the private scheduler's quenderly-test.
before=$(last_job)
expect_status 0 "-p alone prints on the default queue" timeout 300 \
    "$QUENDERLY_BIN" -p --wait e2ecups2.txt
job=$(last_job)
[ "$job" -gt "$before" ] && [ "$(pages "$cups_dir/jobs/$job.pdf")" = 1 ] &&
    pass "the default queue printed one page" || fail "no one-page job on the default queue"

# A stopped queue takes the job, as lp does, and says that it waits there.
lpadmin -p quenderly-stopped -E -v testfile:/ && cupsdisable quenderly-stopped
expect_status 0 "a stopped queue takes the job" timeout 60 \
    "$QUENDERLY_BIN" -p -d quenderly-stopped e2ecups1.txt
grep -qi "warning: .*stopped" err.txt && pass "stderr warns that the printer is stopped" ||
    fail "stderr: $(cat err.txt)"
grep -q "queued on quenderly-stopped" err.txt && pass "stderr gives the job" ||
    fail "stderr: $(cat err.txt)"
[ -n "$(lpstat -o quenderly-stopped 2>/dev/null)" ] && pass "the job waits there" ||
    fail "no job waits on the stopped queue"
# --wait on a stopped queue reports how it stands instead of waiting forever.
expect_status 1 "--wait on a stopped queue fails" timeout 60 \
    "$QUENDERLY_BIN" -p -d quenderly-stopped --wait e2ecups1.txt
cancel -a quenderly-stopped 2>/dev/null

finish
