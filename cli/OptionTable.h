// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/CommandLine.h"

// The command line's options, one row each: the parser reads words by this table and
// --help lists it, so an option is added in one place.

// What the words read so far ask for.
struct OptionState {
    CCommandLine line;
    std::string_view workingDir;
    std::string error; // why a value was refused
    bool switchesEnded = false;
    bool ended = false; // --help or --version: the words after it are not read
    bool printAll = false;
    bool dde = false;
    bool odd = false;
    bool even = false;
};

enum class OptionValue {
    None,     // a switch: the whole word only
    Required, // "-o FILE", "--output FILE" or "--output=FILE"
    Optional, // "--wait" or "--wait=SECONDS", never the next word
};

// Where --help lists a row.
enum class OptionGroup { Printing, Settings, General, Hidden };

struct OptionRow {
    // Spellings with one dash (or "--"), separated by spaces: "-p -P -print"; may be empty.
    std::string_view shortNames;
    std::string_view longName; // "--print"; may be empty
    OptionValue value;
    std::string_view valueName; // what --help calls the value: "FILE"
    OptionGroup group;
    // Applies the option. name is its long spelling (the short one when it has none);
    // value is empty for a switch or an optional value not given. False refuses the
    // value, with the reason in state.error.
    bool (*apply)(OptionState& state, std::string_view name, std::optional<std::string_view> value);
    // The --help description, marked for translation, lines of at most 80 columns in
    // English; translations are wrapped. Null lists the row on the line of the row above.
    const char* help;
    // What a missing value is called in the usage error.
    const char* missing = "a value";

    // The spelling errors and messages name the option by.
    std::string_view Name() const {
        return longName.empty() ? shortNames.substr(0, shortNames.find(' ')) : longName;
    }
    bool Spells(std::string_view word) const;
};

std::span<const OptionRow> OptionTable();
