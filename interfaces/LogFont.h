// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

// The printer font description. Field order matches the stored "Printer Font" section.
struct LogFont {
    static constexpr int kFaceNameSize = 32; // 31 characters and the terminator

    std::int32_t height = 0;      // device units; negative = character height
    std::int32_t width = 0;       // device units; 0 = natural width
    std::int32_t escapement = 0;  // tenths of a degree
    std::int32_t orientation = 0; // tenths of a degree
    std::int32_t weight = 400;    // 0..1000, 0 = normal
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 2;
    std::uint8_t clipPrecision = 1;
    std::uint8_t quality = 2;
    std::uint8_t pitchAndFamily = 1;
    char faceName[kFaceNameSize] = "Courier New";

    // Copies at most 31 bytes, never ending inside a UTF-8 sequence.
    void SetFaceName(std::string_view name);
    std::string_view FaceName() const;
};
