// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DialogKeys.h"

#include <cstddef>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLatin1String>
#include <QPushButton>
#include <QWidget>

namespace {

// Must equal the context written in each QT_TRANSLATE_NOOP: translations are collected under that
// literal and looked up under this one, and a mismatch would leave the English words.
constexpr const char* kContext = "DialogKeys";

// A control of Qt's dialog by its object name (for a label: its buddy's), and its words.
struct Keyed {
    const char* name;
    // The untranslated source text. Give translates it when it runs, so the tables can be
    // constexpr and still follow the translator installed by then.
    const char* text;
};

// Beside "&Print", "&Options" and "&Name"; the Copies and the Options tab each on its own.
constexpr Keyed kPrintButtons[] = {
    {"properties", QT_TRANSLATE_NOOP("DialogKeys", "P&roperties")},
    {"preview", QT_TRANSLATE_NOOP("DialogKeys", "Pr&eview")},
    {"printAll", QT_TRANSLATE_NOOP("DialogKeys", "Print &all")},
    {"printRange", QT_TRANSLATE_NOOP("DialogKeys", "Sheets &from")},
    {"printCurrentPage", QT_TRANSLATE_NOOP("DialogKeys", "Curren&t Sheet")},
    {"printSelection", QT_TRANSLATE_NOOP("DialogKeys", "&Selection")},
    {"collate", QT_TRANSLATE_NOOP("DialogKeys", "Co&llate")},
    {"reverse", QT_TRANSLATE_NOOP("DialogKeys", "Re&verse")},
    {"color", QT_TRANSLATE_NOOP("DialogKeys", "Co&lor")},
    {"grayscale", QT_TRANSLATE_NOOP("DialogKeys", "&Grayscale")},
    {"noDuplex", QT_TRANSLATE_NOOP("DialogKeys", "O&ff")},
    {"duplexLong", QT_TRANSLATE_NOOP("DialogKeys", "Long side &binding")},
    {"duplexShort", QT_TRANSLATE_NOOP("DialogKeys", "&Short side binding")},
};
// Labels are found through the control they belong to, so "copies" names the buddy field, not the
// label itself.
constexpr Keyed kPrintLabels[] = {
    {"filename", QT_TRANSLATE_NOOP("DialogKeys", "O&utput file:")},
    {"copies", QT_TRANSLATE_NOOP("DialogKeys", "Cop&ies:")},
};

constexpr Keyed kSetupButtons[] = {
    {"portrait", QT_TRANSLATE_NOOP("DialogKeys", "P&ortrait")},
    {"landscape", QT_TRANSLATE_NOOP("DialogKeys", "L&andscape")},
    {"reverseLandscape", QT_TRANSLATE_NOOP("DialogKeys", "Reverse &landscape")},
    {"reversePortrait", QT_TRANSLATE_NOOP("DialogKeys", "&Reverse portrait")},
};
constexpr Keyed kSetupLabels[] = {
    {"pageSizeCombo", QT_TRANSLATE_NOOP("DialogKeys", "Page &size:")},
    {"pageWidth", QT_TRANSLATE_NOOP("DialogKeys", "&Width:")},
    {"pageHeight", QT_TRANSLATE_NOOP("DialogKeys", "&Height:")},
    {"paperSource", QT_TRANSLATE_NOOP("DialogKeys", "&Paper source:")},
};

QString Words(const char* text) {
    // Without a matching translation this returns the source text, access key included.
    return QCoreApplication::translate(kContext, text);
}

// The array sizes are deduced, so a table can gain or lose entries without a count to keep in
// step.
template <std::size_t Buttons, std::size_t Labels>
void Give(QWidget& dialog, const Keyed (&buttons)[Buttons], const Keyed (&labels)[Labels]) {
    for (const Keyed& keyed : buttons) {
        // The search covers children at every depth and gives null when the dialog has no such
        // control; that entry is then skipped.
        if (auto* button = dialog.findChild<QAbstractButton*>(QLatin1String(keyed.name)))
            button->setText(Words(keyed.text));
    }
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        // A label's access key moves the focus to its buddy, so one without a buddy has no use for
        // a key, and the name comparison below needs the pointer.
        if (!label->buddy())
            continue;
        for (const Keyed& keyed : labels) {
            if (label->buddy()->objectName() == QLatin1String(keyed.name))
                label->setText(Words(keyed.text));
        }
    }
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
        // Cancel is found by its standard role instead of an object name. Neither pair of tables
        // uses C as a key, so it clashes with none of their entries.
        if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel))
            cancel->setText(Words(QT_TRANSLATE_NOOP("DialogKeys", "&Cancel")));
    }
}

} // namespace

void GivePrintDialogKeys(QWidget& dialog) {
    // Only controls that exist at the time of the call are changed, so the dialog must be built
    // first.
    Give(dialog, kPrintButtons, kPrintLabels);
}

void GivePageSetupKeys(QWidget& dialog) {
    Give(dialog, kSetupButtons, kSetupLabels);
}
