// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtMessageBox.h"

#include <iostream>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "text/ShownText.h"
#include "text/StreamMessageBox.h"

namespace {

// Turns a message request, given as a style word, into a Qt dialog, and the button pressed back
// into an ID code. Show first asks IsHeadless and, if so, hands the request to CStreamMessageBox;
// otherwise Build makes the dialog and exec waits for the answer. Build and Show sort the style
// with the same two predicates, so the buttons offered and the codes returned stay in step.
bool IsYesNo(unsigned style) {
    return (style & 0x0F) == MB_YESNO;
}

bool IsSaveDiscard(unsigned style) {
    // The low four bits are one number naming the button set, so they are compared whole; testing
    // single bits could take one set for another.
    return (style & 0x0F) == MB_YESNOCANCEL;
}

} // namespace

CQtMessageBox::CQtMessageBox(QWidget* parent) : m_parent(parent), m_err(&std::cerr) {}

// Worked out afresh for each Show. The cast below also gives null when no application object
// exists yet, so such early messages are written too.
bool CQtMessageBox::IsHeadless() const {
    if (m_headless)
        return true;
    // Widgets need a QApplication; without one there is nothing to show a dialog on.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return true;
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

std::unique_ptr<QMessageBox> CQtMessageBox::Build(std::string_view text, std::string_view caption,
                                                  unsigned style, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(QString::fromStdString(ShownText(caption)));
    box->setText(QString::fromStdString(ShownText(text)));
    box->setIcon((style & 0xF0) == MB_ICONWARNING ? QMessageBox::Warning : QMessageBox::NoIcon);
    if (IsYesNo(style)) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton((style & MB_DEFBUTTON2) ? QMessageBox::No : QMessageBox::Yes);
    } else if (IsSaveDiscard(style)) {
        box->setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Save);
        // Escape or closing the window then answers Cancel, which Show returns as IDCANCEL.
        box->setEscapeButton(QMessageBox::Cancel);
        // Qt's own words for these three carry no access key.
        box->button(QMessageBox::Save)
            ->setText(QCoreApplication::translate("CQtMessageBox", "&Save"));
        box->button(QMessageBox::Discard)
            ->setText(QCoreApplication::translate("CQtMessageBox", "&Discard"));
        box->button(QMessageBox::Cancel)
            ->setText(QCoreApplication::translate("CQtMessageBox", "&Cancel"));
    } else {
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
    }
    return box;
}

int CQtMessageBox::Show(std::string_view text, std::string_view caption, unsigned style) {
    if (IsHeadless()) {
        CStreamMessageBox lines;
        lines.SetErrorStream(*m_err);
        return lines.Show(text, caption, style);
    }
    const auto box = Build(text, caption, style, m_parent);
    const int answer = box->exec();
    // The caller asked a Yes/No/Cancel question and gets its codes back: Save is IDYES, Discard
    // IDNO.
    if (IsSaveDiscard(style))
        return answer == QMessageBox::Save      ? IDYES
               : answer == QMessageBox::Discard ? IDNO
                                                : IDCANCEL;
    if (!IsYesNo(style))
        return IDOK;
    return answer == QMessageBox::Yes ? IDYES : IDNO;
}
