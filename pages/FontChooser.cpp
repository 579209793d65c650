#include "pages/FontChooser.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

namespace {

// A face that is not installed ("Courier New" on a plain Linux system) is not in the
// dialog's list, which would then start on the application's own font, so OK without a
// change would swap the printer font. Start on the family fontconfig prints it with.
QFont InstalledFont(const QFont& font) {
    if (font.family().isEmpty() || QFontDatabase::families().contains(font.family()))
        return font;
    QFont installed(font);
    installed.setFamily(QFontInfo(font).family());
    return installed;
}

} // namespace

std::unique_ptr<QFontDialog> CQtFontChooser::Build(const QFont& initial, bool fixedPitchOnly,
                                                   QWidget* parent) {
    auto dialog = std::make_unique<QFontDialog>(parent);
    dialog->setOption(QFontDialog::DontUseNativeDialog);
    dialog->setOption(QFontDialog::MonospacedFonts, fixedPitchOnly);
    // The dialog filters its family list only when it fills it, which setCurrentFont does:
    // options given after a font would leave every family listed.
    dialog->setCurrentFont(InstalledFont(initial));
    return dialog;
}

std::optional<QFont> CQtFontChooser::ChooseFont(const QFont& initial, bool fixedPitchOnly,
                                                QWidget* parent) {
    const std::unique_ptr<QFontDialog> dialog = Build(initial, fixedPitchOnly, parent);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog->selectedFont();
}
