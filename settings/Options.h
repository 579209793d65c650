// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Header and footer field bits.
enum : int {
    HF_FILENAME = 0x001,
    HF_FULL_PATH = 0x002,
    HF_PAGE_NUMBER = 0x004,
    HF_PAGES_TOTAL = 0x008,
    HF_DATE_MODIFIED = 0x010,
    HF_TIME_MODIFIED = 0x020,
    HF_DATE_PRINTED = 0x040,
    HF_TIME_PRINTED = 0x080,
    HF_GRAY_BACKGROUND = 0x100,
};

enum : int { WRAP_TRUNCATE = 0, WRAP_CHARACTERS = 1, WRAP_WORDS = 2 };

enum : int { BREAK_PHYSICAL_PAGE = 0, BREAK_SAME_NAME = 1, BREAK_VIRTUAL_PAGE = 2 };

enum : int { ORIENT_PORTRAIT = 0, ORIENT_LANDSCAPE = 1 };

// What row numbers count: printed rows, or the file's lines (on a line's first row).
enum : int { NUMBERS_ROWS = 0, NUMBERS_LINES = 1 };

// A form feed prints as its control picture, or ends the virtual page.
enum : int { FORMFEED_SHOW = 0, FORMFEED_BREAK = 1 };

// Height of a header or footer band from its option bits and the band font's line pitch.
int HeaderBlockHeight(int options, int lineHeight);
