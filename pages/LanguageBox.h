// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QComboBox>

// The language an extension's files are highlighted as: "Automatic" (chosen from each
// file's name and content) or one of the highlighter's languages. The names are asked for
// only when the box is first opened or focused, since asking starts the highlighter.
class CLanguageBox : public QComboBox {
    Q_OBJECT
public:
    using Source = std::function<std::vector<std::string>()>;

    explicit CLanguageBox(QWidget* parent = nullptr);

    void SetSource(Source source) { m_source = std::move(source); }
    // Shows a language ("" is Automatic); one the list lacks is shown all the same.
    void SetLanguage(const std::string& language);
    std::string Language() const;
    // Asks the source for the names once.
    void LoadLanguages();

    void showPopup() override;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void AddName(const QString& name);

    Source m_source;
    bool m_loaded = false;
};
