// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <memory>

#include "interfaces/MessageBox.h"

class QMessageBox;
class QWidget;

// Message boxes over QMessageBox. Without a display (a headless print, or Qt's offscreen
// and minimal platforms) nobody could answer, so the text goes to the error stream as
// "caption: text" and a Yes/No question takes Yes, its default button.
class CQtMessageBox : public IMessageBox {
public:
    explicit CQtMessageBox(QWidget* parent = nullptr);

    void SetParent(QWidget* parent) { m_parent = parent; }
    void SetHeadless(bool headless) { m_headless = headless; }
    // Where headless messages go (std::cerr unless a test says otherwise).
    void SetErrorStream(std::ostream& stream) { m_err = &stream; }

    // True when messages are written instead of shown.
    bool IsHeadless() const;

    int Show(std::string_view text, std::string_view caption, unsigned style) override;

    // The dialog Show runs in the GUI, built but not shown.
    static std::unique_ptr<QMessageBox> Build(std::string_view text, std::string_view caption,
                                              unsigned style, QWidget* parent);

private:
    QWidget* m_parent = nullptr;
    bool m_headless = false;
    std::ostream* m_err;
};
