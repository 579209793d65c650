// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Job pages against the sheets of a layout under the odd-only, even-only and reverse-order
// choices. Sheets and job pages count from 1.

// The number of job pages a layout of `sheets` sheets prints; 0 when neither odd nor even
// sheets are chosen.
int JobPageCount(int sheets, bool oddPages, bool evenPages);

// The sheet printed as job page `page`; 0 when the page lies outside the job.
int SheetForJobPage(int page, int sheets, bool oddPages, bool evenPages, bool reverse);
