// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The program's own images, with the desktop theme's icons preferred for the toolbar.
QIcon AppIcon();
QIcon AddFilesIcon();
QIcon PrintAllIcon();
QIcon PrintPreviewIcon();
QIcon ContextHelpIcon();
