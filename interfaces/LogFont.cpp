// SPDX-License-Identifier: GPL-3.0-or-later
#include "interfaces/LogFont.h"

#include <cstring>

void LogFont::SetFaceName(std::string_view name) {
    std::size_t n = name.size() < kFaceNameSize - 1 ? name.size() : kFaceNameSize - 1;
    if (n < name.size()) {
        // Back off continuation bytes so a multi-byte character is not split.
        while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memcpy(faceName, name.data(), n);
    faceName[n] = '\0';
}

std::string_view LogFont::FaceName() const {
    return std::string_view(faceName, strnlen(faceName, kFaceNameSize));
}
