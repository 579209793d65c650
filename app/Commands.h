// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Command numbers of the menu, the accelerators and the toolbar. Each QAction carries its
// number as data, and the string table holds "status prompt\ntooltip" under the same number.
enum Command : int {
    ID_SAVE_SETTINGS_CMD = 32772,
    ID_PRINT_SELECTED = 32774,
    ID_RESTORE_SETTINGS = 32775,
    ID_PREVIEW_SELECTED = 32780,
    ID_REMOVE_FILES = 32781,
    ID_ADD_FILES = 32782,
    ID_WARNINGS = 32783,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_DIRECT = 57608,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_HELP_FINDER = 57667,
    ID_CONTEXT_HELP = 57669,
    ID_HELP = 57670,
    ID_VIEW_TOOLBAR = 59392,
};
