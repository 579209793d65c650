// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class IPrintQueues;

// The name the command looks the entry up by in the module.
constexpr const char* kCupsModuleEntry = "QuenderlyNewCupsQueues";

// A new set of CUPS queues, owned by the caller.
extern "C" IPrintQueues* QuenderlyNewCupsQueues();
