// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text for the translation tools, as Qt's macro of the same name does.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

// The words the print path shows, in the user's language. The program with the window
// installs Qt's translator here; without one (the command, which runs only where English
// is shown) the source text stands. Texts are UTF-8.
using TextTranslator = std::string (*)(const char* context, const char* source);
void SetTextTranslator(TextTranslator translator);
std::string Translate(const char* context, const char* source);

// Most of the print path's sentences are Qt's "QObject" context.
inline std::string Tr(const char* source) {
    return Translate("QObject", source);
}

// text with its placeholders %1 to %99 replaced in one pass, the lowest-numbered by the
// first argument, the next by the second and so on, as QString::arg with several
// arguments does; a placeholder without an argument stays. The arguments are names and
// reasons from outside, put in with their control characters escaped (Escaped).
std::string Arg(std::string_view text, std::initializer_list<std::string_view> args);
