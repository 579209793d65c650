// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/FontChooser.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QSet>
#include <QStringListModel>
#include <QValidator>

#include "fonts/FontResolver.h"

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

// The dialog lists every family Qt knows, Type 1 and CFF ones too, which the PDF writer
// does not embed (it would print them in another face). Its family list (the first list
// view) keeps only the font layer's families; Qt refills it only when the writing system
// is changed in the dialog.
void KeepPrintableFamilies(QFontDialog& dialog, bool fixedPitchOnly) {
    auto* list = dialog.findChild<QListView*>();
    auto* model = list ? qobject_cast<QStringListModel*>(list->model()) : nullptr;
    if (!model)
        return;
    QSet<QString> printable;
    for (const std::string& family : CFontResolver::Shared().Families(fixedPitchOnly))
        printable.insert(QString::fromStdString(family));
    const QString current = list->currentIndex().data().toString();
    QStringList kept;
    for (const QString& family : model->stringList()) {
        // Qt tells families of the same name apart by their foundry: "Name [foundry]".
        if (printable.contains(family.section(QStringLiteral(" ["), 0, 0)))
            kept << family;
    }
    model->setStringList(kept);
    const qsizetype row = kept.indexOf(current);
    if (row >= 0)
        list->setCurrentIndex(model->index(static_cast<int>(row)));
}

// The dialog's size box: the one edit box that takes numbers.
QLineEdit* SizeBox(const QFontDialog& dialog) {
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        if (qobject_cast<const QIntValidator*>(edit->validator()) ||
            qobject_cast<const QDoubleValidator*>(edit->validator()))
            return edit;
    }
    return nullptr;
}

// Qt's size box takes whole numbers only, so "10.5" typed there became 105; it takes tenths
// here (with a '.'), and the size is read from it when the dialog is accepted.
void AcceptTenths(QFontDialog& dialog) {
    QLineEdit* size = SizeBox(dialog);
    if (!size)
        return;
    auto* validator = new QDoubleValidator(1.0, 999.9, 1, size);
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(QLocale::c());
    size->setValidator(validator);
}

} // namespace

QFont CQtFontChooser::ChosenFont(const QFontDialog& dialog) {
    QFont font = dialog.selectedFont();
    bool ok = false;
    const QLineEdit* size = SizeBox(dialog);
    const double points = size ? QLocale::c().toDouble(size->text(), &ok) : 0.0;
    if (ok && points >= 1.0)
        font.setPointSizeF(points);
    return font;
}

std::unique_ptr<QFontDialog> CQtFontChooser::Build(const QFont& initial, bool fixedPitchOnly,
                                                   QWidget* parent) {
    auto dialog = std::make_unique<QFontDialog>(parent);
    dialog->setOption(QFontDialog::DontUseNativeDialog);
    dialog->setOption(QFontDialog::MonospacedFonts, fixedPitchOnly);
    // The dialog filters its family list only when it fills it, which setCurrentFont does:
    // options given after a font would leave every family listed.
    dialog->setCurrentFont(InstalledFont(initial));
    KeepPrintableFamilies(*dialog, fixedPitchOnly);
    AcceptTenths(*dialog);
    return dialog;
}

std::optional<QFont> CQtFontChooser::ChooseFont(const QFont& initial, bool fixedPitchOnly,
                                                QWidget* parent) {
    const std::unique_ptr<QFontDialog> dialog = Build(initial, fixedPitchOnly, parent);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return ChosenFont(*dialog);
}
