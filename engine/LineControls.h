// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Where the bytes below 0x20 of an ASCII line lie (tabs, NULs, other controls; its final
// line feed apart), as the reader found them while it looked for the line's end, so that
// the layout need not look at the line's bytes again.
struct LineControls {
    static constexpr std::size_t kListed = 15;
    static constexpr std::uint8_t kUnlisted = 0xFF;

    // No control byte lies at or past end; npos when nothing is known.
    std::size_t end = std::string_view::npos;
    // The number of positions in at, or kUnlisted when the line holds more than fit.
    std::uint8_t count = kUnlisted;
    std::uint16_t at[kListed] = {};
    // Listed controls that are the tabs the line begins with (the first of at).
    std::uint8_t leadingTabs = 0;

    bool Listed() const { return count <= kListed; }
};
