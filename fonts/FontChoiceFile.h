// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "fonts/FontconfigStamp.h"

// A question put to the resolver.
struct FontChoiceKey {
    std::string family;
    int weight = 400;
    bool italic = false;
    bool monospaceHint = false;
    // Asks for the condensed member of the family named (a face's own family name).
    bool condensed = false;
    // clang-tidy 14 takes the defaulted comparison's zero for a null pointer.
    auto operator<=>(const FontChoiceKey&) const = default; // NOLINT(modernize-use-nullptr)
};

// Fontconfig's answer, with the face file as it was when chosen; an empty path where it
// had none (a family without a condensed member).
struct FontChoice {
    std::string path;
    int index = 0;
    std::string family;
    std::int64_t size = 0;
    std::int64_t mtimeNs = 0;
    bool operator==(const FontChoice&) const = default;
};

// Fontconfig's answers remembered between runs, valid while the stamp is current.
struct FontChoices {
    FontconfigStamp stamp;
    std::map<FontChoiceKey, FontChoice> choices;
    bool operator==(const FontChoices&) const = default;
};

// Text with a version line and a closing checksum line. Anything malformed, truncated, from
// another version or with trailing bytes gives nullopt as a whole.
std::string FormatFontChoices(const FontChoices& choices);
std::optional<FontChoices> ParseFontChoices(std::string_view text);

// nullopt when the file is missing, unreadable, oversized or malformed, and when it is not a
// regular file of the user's that no one else may write (it is never followed as a link).
std::optional<FontChoices> ReadFontChoiceFile(const std::string& path);
// Replaces the file atomically (a temporary file in the same folder, renamed over it), mode
// 0600, creating missing folders 0700. false when any step failed; the old file then stays.
bool WriteFontChoiceFile(const std::string& path, const FontChoices& choices);
