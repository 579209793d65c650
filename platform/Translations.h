// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QCoreApplication;
class CCommandLine;

// Installs the program's translation for the user's language (LANG, LC_ALL, LC_MESSAGES,
// LANGUAGE), and Qt's own for its standard buttons and dialogs when it is installed.
// English is the source language and needs none.
void InstallTranslations(QCoreApplication& app);

// The text of --help, --version or a usage error in the user's language. It is printed
// before any application object exists, so the translation is read here directly.
std::string ShownCommandLineText(const CCommandLine& line);

// A message of main() printed before any application object exists, in the user's language.
std::string ShownEarlyText(const char* source);
