// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of the CUPS module the command loads for a print on a queue, so that its -o
// runs never load libcups and the libraries it brings.
#include "queue/CupsModule.h"

#include "queue/CupsQueues.h"

extern "C" IPrintQueues* QuenderlyNewCupsQueues() {
    return new CCupsQueues;
}
