// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "interfaces/Error.h"
#include "run/PrintQueues.h"

// The CUPS queues of the command, from the module built beside it (queue/CupsModule), loaded
// only for a print on a queue: a PDF file's run never loads libcups. folder is the
// command's own, ending in '/'; the module sits in it (a build tree) or under
// ../libexec/quenderly/ (installed). Never found through a search path.
Error LoadQueueModule(const std::string& folder, std::unique_ptr<IPrintQueues>& queues);
