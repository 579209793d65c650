// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The whole content of a small file the program keeps for itself (settings, remembered
// choices); none when it cannot be opened or read, or holds more than limit bytes.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit);
// The same for a descriptor already open, read from where it stands; it stays open.
std::optional<std::string> ReadWholeDescriptor(int fd, std::size_t limit);
