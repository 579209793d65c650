// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <cups/cups.h>

// A destination as lp names it: "queue", or "queue/instance" for an instance of the queue
// (lpoptions -p queue/instance ...), which carries options of its own.
struct DestName {
    std::string queue;
    std::string instance; // empty: the queue's primary instance
};

DestName SplitDestName(std::string_view name);

// "queue" or "queue/instance", as lp and lpstat show it.
std::string DestLabel(const cups_dest_t& dest);

struct DestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestFree>;

// The destination named, with its options (lpoptions of the instance included), or null
// when the scheduler has no such queue. An instance lpoptions does not know is the
// queue's primary instance, as lp takes it.
DestPtr FindDest(http_t* http, const std::string& name);
