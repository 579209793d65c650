// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>

// The core's string table: message texts and captions by number. The shell and the
// settings pages keep their own tables (app/AppStrings.h, pages/PageStrings.h).
enum StringId : int {
    IDS_APP_TITLE = 57344,
    IDS_DEFAULT_EXT = 61446,
    IDS_CANNOT_OPEN = 61453,
    IDS_MARGIN_WARNING = 61454,
    IDS_INVALID_GRID = 61455,
    IDS_ERROR_CAPTION = 61456,
    IDS_WARNING_CAPTION = 61457,
    IDS_PAGE_DESC_ONE = 61460,
    IDS_PAGE_DESC_TWO = 61461,
    IDS_PRINTED = 61462,
    IDS_MODIFIED = 61463,
    IDS_PAGE = 61464,
    IDS_OF = 61465,
    IDS_PAGE_TOO_SMALL = 61470,
    IDS_HIGHLIGHT_UNAVAILABLE = 61480,
    IDS_HIGHLIGHT_NO_ANSWER = 61481,
    IDS_HIGHLIGHT_NONSENSE = 61482,
    IDS_HIGHLIGHT_STOPPED_READING = 61483,
    IDS_HIGHLIGHT_ENDED = 61484,
    IDS_HIGHLIGHT_NO_LANGUAGE = 61485,
    IDS_LANGUAGES_NO_ANSWER = 61486,
    IDS_LANGUAGES_NONSENSE = 61487,
    IDS_CONTENTS = 61471,
    IDS_CONTENTS_SHEET = 61472,
    IDS_CONTENTS_PAGES = 61473,
    IDS_CONTENTS_MODIFIED = 61474,
    IDS_CONTENTS_FILE = 61475,
    IDS_CONTENTS_NOT_OPENED = 61476,
};

// Marks a table text for Qt's translation tools; the table itself keeps the English text,
// which the Qt layers look up when they show it. Same definition as Qt's own.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

struct StringEntry {
    int id;
    const char* text;
};

// The text under `id` in `table`; empty when the table has none.
std::string FindString(std::span<const StringEntry> table, int id);

// The text of a core string; empty for an unknown number.
std::string LoadResString(int id);

// Gives a core string the text of the user's language, for the layers that print it
// themselves (the header's page and date words). Called at start-up before any job runs;
// LoadResString returns it from then on.
void SetLocalText(int id, std::string text);

// Every entry of the core's table, for the layers that translate its texts.
std::span<const StringEntry> CoreStrings();
