// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

// One file of a job as its contents list it, in print order.
struct ContentsEntry {
    std::string name;
    std::string folder;                  // empty for a copy of standard input or a pipe
    std::optional<std::time_t> modified; // none for a file that was never read
    int pages = 0;
    int firstSheet = 0; // 0: on no sheet (no page, or not printed)
    bool opened = true; // false: it could not be opened, and nothing of it is printed
};

// The contents as text of at most `width` characters a row (more only where the figures
// alone do not fit): a title unless a band names the contents already, a row of headings, then each
// file's sheet, page count and date with its name, its folder below it and, for a file not printed,
// why. Names and folders too long for the row go on in their column on the rows below.
std::string ContentsText(const std::vector<ContentsEntry>& entries, int width, bool title);

// A date as the locale writes it (strftime's %x), in local time.
std::string ContentsDate(std::time_t when);
