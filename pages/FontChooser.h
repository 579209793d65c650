// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>

#include <QFont>

class QFontDialog;
class QWidget;

// The font dialog behind "Set Font...", replaceable so that tests never open a modal dialog.
class IFontChooser {
public:
    virtual ~IFontChooser() = default;
    // Runs the chooser from `initial`; the chosen font on OK, nothing on Cancel.
    virtual std::optional<QFont> ChooseFont(const QFont& initial, bool fixedPitchOnly,
                                            QWidget* parent) = 0;
};

// Qt's own font dialog (never the desktop's, whose options Qt cannot restrict). The
// installed fontconfig families stand in for the printer's fonts.
class CQtFontChooser : public IFontChooser {
public:
    std::optional<QFont> ChooseFont(const QFont& initial, bool fixedPitchOnly,
                                    QWidget* parent) override;

    // The dialog ChooseFont runs, built but not shown.
    static std::unique_ptr<QFontDialog> Build(const QFont& initial, bool fixedPitchOnly,
                                              QWidget* parent);
    // The font an accepted dialog chose, with the size typed in tenths.
    static QFont ChosenFont(const QFontDialog& dialog);
};
