// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fontconfig/fontconfig.h>

// What a path looked like when fontconfig was loaded; a path that did not exist counts too,
// since a configuration file or font folder created there later would change the answers.
struct FileState {
    std::string path;
    bool exists = false;
    std::int64_t mtimeNs = 0;
    std::int64_t size = 0;
    bool operator==(const FileState&) const = default;
};

// The state fontconfig's answers depend on: its version, the environment it reads, and every
// configuration file, configuration folder, font folder and cache folder.
struct FontconfigStamp {
    int version = 0;
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    std::vector<FileState> files;
    bool operator==(const FontconfigStamp&) const = default;
};

FileState StateOf(const std::string& path);

// Taken right after config was loaded.
FontconfigStamp StampOf(FcConfig* config);

// Whether fontconfig loaded now would read what the stamp recorded. Stats each recorded
// path; never loads fontconfig.
bool IsCurrent(const FontconfigStamp& stamp);
