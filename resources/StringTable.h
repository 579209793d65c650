#pragma once

#include <string>

// The program's string table: message texts, captions and command prompts by number.
enum StringId : int {
    IDS_APP_TITLE = 57344,       // "Quenderly version 1.1"
    IDS_DEFAULT_EXT = 61446,     // "Default"
    IDS_CANNOT_OPEN = 61453,     // "Cannot open file %1"
    IDS_MARGIN_WARNING = 61454,  // margins outside the printable area
    IDS_INVALID_GRID = 61455,    // invalid number of rows or columns
    IDS_ERROR_CAPTION = 61456,   // "Error"
    IDS_WARNING_CAPTION = 61457, // "Warning"
    IDS_PAGE_DESC_ONE = 61460,   // "Page %u of "
    IDS_PAGE_DESC_TWO = 61461,   // "\nPages %u-%u of "
    IDS_PRINTED = 61462,         // "Printed:"
    IDS_MODIFIED = 61463,        // "Modified:"
    IDS_PAGE = 61464,            // "Page"
    IDS_OF = 61465,              // "of"
    IDS_PAGE_TOO_SMALL = 61470,  // the virtual page cannot hold one row or one character
};

// The text of a string; empty for an unknown number.
std::string LoadResString(int id);
