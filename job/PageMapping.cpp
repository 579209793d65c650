// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/PageMapping.h"

// Converts between job pages and sheets by arithmetic alone, so a changed odd, even or reverse
// choice leaves no stored list to rebuild.
int JobPageCount(int sheets, bool oddPages, bool evenPages) {
    if (sheets <= 0)
        return 0;
    if (oddPages && evenPages)
        return sheets;
    if (oddPages)
        return (sheets + 1) / 2;
    if (evenPages)
        return sheets / 2;
    return 0;
}

int SheetForJobPage(int page, int sheets, bool oddPages, bool evenPages, bool reverse) {
    const int count = JobPageCount(sheets, oddPages, evenPages);
    if (page < 1 || page > count)
        return 0;
    const int n = reverse ? count - page + 1 : page;
    if (oddPages && evenPages)
        return n;
    // Of 5 sheets, odd only and reversed, page 1 gives n = 3, hence sheet 5.
    return oddPages ? 2 * n - 1 : 2 * n;
}
