#include "pages/FontChooser.h"

#include <QFontDialog>

std::optional<QFont> CQtFontChooser::ChooseFont(const QFont& initial, bool fixedPitchOnly,
                                                QWidget* parent) {
    QFontDialog dialog(initial, parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setOption(QFontDialog::MonospacedFonts, fixedPitchOnly);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}
