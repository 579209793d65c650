// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <KSyntaxHighlighting/Definition>
#include <KSyntaxHighlighting/Repository>

// The language of a file: the one asked for (by name, in any case), else by its name and
// extension, then its MIME type from the content, then its #! line; an invalid definition
// when none fits, and the file prints plain.
KSyntaxHighlighting::Definition ChooseLanguage(const KSyntaxHighlighting::Repository& repository,
                                               const QString& path, const QString& name,
                                               const QString& asked);
