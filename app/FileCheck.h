// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Why a file cannot be read for printing ("is a folder", the system's reason), or an empty
// text when it can. The file is opened without blocking, so a FIFO or a device answers at
// once.
QString UnreadableReason(const QString& path);
