// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/QueueModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include "queue/CupsModule.h"
#include "text/Text.h"

#ifndef QUENDERLY_CUPS_MODULE
// Appended directly to the command's folder, so "/usr/bin/" leads to
// "/usr/bin/../libexec/quenderly/". A build may define another path.
#define QUENDERLY_CUPS_MODULE "../libexec/quenderly/quenderly-cups.so"
#endif

Error LoadQueueModule(const std::string& folder, std::unique_ptr<IPrintQueues>& queues) {
    // Cleared first, so a caller holds no earlier queues after an error return.
    queues.reset();
    std::string module;
    for (const std::string& candidate :
         {folder + QUENDERLY_CUPS_MODULE, folder + "quenderly-cups.so"}) {
        // The first readable candidate wins, the installed place before the build tree's.
        if (access(candidate.c_str(), R_OK) == 0) {
            module = candidate;
            break;
        }
    }
    if (module.empty())
        return Error{Tr(QT_TRANSLATE_NOOP("QObject", "The CUPS module quenderly-cups.so is not "
                                                     "installed beside the program."))};
    // Kept loaded for the rest of the run: the queues' code lives in it.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    using Entry = IPrintQueues* (*)();
    // A failed dlopen and a missing symbol both leave entry null and share the error below.
    const auto entry = handle ? reinterpret_cast<Entry>(dlsym(handle, kCupsModuleEntry)) : nullptr;
    if (!entry) {
        // Read once into a variable, because dlerror clears its message when called.
        const char* reason = dlerror();
        return Error{Arg(Tr(QT_TRANSLATE_NOOP("QObject", "Cannot load %1: %2")),
                         {module, reason ? reason : "no entry"})};
    }
    queues.reset(entry());
    return Error{};
}
