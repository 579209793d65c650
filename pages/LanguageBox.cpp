// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/LanguageBox.h"

#include <algorithm>

#include <QSignalBlocker>

// A language picker whose row 0 is "Automatic", with empty data, and whose other rows carry their
// name as data. The full list is fetched on first popup or focus; until then SetLanguage adds the
// name it has to show.
CLanguageBox::CLanguageBox(QWidget* parent) : QComboBox(parent) {
    addItem(tr("Automatic"), QString());
}

void CLanguageBox::AddName(const QString& name) {
    if (findData(name) < 0)
        addItem(name, name);
}

void CLanguageBox::SetLanguage(const std::string& language) {
    const QSignalBlocker blocker(this);
    const QString name = QString::fromStdString(language);
    if (!name.isEmpty())
        AddName(name);
    // findData returns -1 without a match, which max turns into row 0, "Automatic".
    setCurrentIndex(std::max(0, findData(name)));
}

std::string CLanguageBox::Language() const {
    return currentData().toString().toStdString();
}

void CLanguageBox::LoadLanguages() {
    if (m_loaded || !m_source)
        return;
    // Set whatever the source returns, so even an empty list is not fetched again.
    m_loaded = true;
    const std::string shown = Language();
    const QSignalBlocker blocker(this);
    // The names in the highlighter's order; one shown before the list came stays.
    while (count() > 1)
        removeItem(1);
    for (const std::string& name : m_source())
        AddName(QString::fromStdString(name));
    SetLanguage(shown);
}

void CLanguageBox::showPopup() {
    LoadLanguages();
    QComboBox::showPopup();
}

void CLanguageBox::focusInEvent(QFocusEvent* event) {
    LoadLanguages();
    QComboBox::focusInEvent(event);
}
