#include "pages/FontChooser.h"

#include <QFontDialog>

std::unique_ptr<QFontDialog> CQtFontChooser::Build(const QFont& initial, bool fixedPitchOnly,
                                                   QWidget* parent) {
    auto dialog = std::make_unique<QFontDialog>(initial, parent);
    dialog->setOption(QFontDialog::DontUseNativeDialog);
    dialog->setOption(QFontDialog::MonospacedFonts, fixedPitchOnly);
    return dialog;
}

std::optional<QFont> CQtFontChooser::ChooseFont(const QFont& initial, bool fixedPitchOnly,
                                                QWidget* parent) {
    const std::unique_ptr<QFontDialog> dialog = Build(initial, fixedPitchOnly, parent);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog->selectedFont();
}
