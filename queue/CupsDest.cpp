// SPDX-License-Identifier: GPL-3.0-or-later
#include "queue/CupsDest.h"

// Splits a "queue/instance" name, puts it back together as a label and looks the destination up in
// libcups. Only the first slash divides: "office/draft/x" gives "office" and "draft/x", and
// "office/" has an empty instance, which FindDest passes on as null.
DestName SplitDestName(std::string_view name) {
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos)
        return DestName{std::string(name), {}};
    return DestName{std::string(name.substr(0, slash)), std::string(name.substr(slash + 1))};
}

std::string DestLabel(const cups_dest_t& dest) {
    std::string label = dest.name ? dest.name : "";
    if (dest.instance && *dest.instance)
        label += std::string("/") + dest.instance;
    return label;
}

DestPtr FindDest(http_t* http, const std::string& name) {
    const DestName split = SplitDestName(name);
    // An empty name, or one such as "/draft", finds nothing, without a call to libcups.
    if (split.queue.empty())
        return nullptr;
    return DestPtr(cupsGetNamedDest(http, split.queue.c_str(),
                                    split.instance.empty() ? nullptr : split.instance.c_str()));
}
