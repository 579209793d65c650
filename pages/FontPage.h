// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QString>

#include "pages/TabPage.h"

class IFontChooser;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFont;
class QLabel;
class QPushButton;
struct LogFont;

// The "Font" tab: the printer font, line wrapping, the wrap arrow, and the printable area
// that results (characters per line, lines per virtual page).
class CFontPage : public CTabPage {
    Q_OBJECT
public:
    enum : int {
        IDD = 134,
        IDC_FACE = 1070,
        IDC_SIZE = 1071,
        IDC_STYLE = 1072,
        IDC_FIXED_PITCH_ONLY = 1031,
        IDC_SET_FONT = 1069,
        IDC_WRAP_TRUNCATE = 1056,
        IDC_WRAP_CHARACTERS = 1050,
        IDC_WRAP_WORDS = 1051,
        IDC_CHARS_PER_LINE = 1073,
        IDC_LINES_PER_PAGE = 1074,
        IDC_WRAP_ARROW = 1032,
        IDC_HIGHLIGHT = 1090,
    };

    CFontPage();
    ~CFontPage() override;

    void RefreshFromSettings() override;
    void OnPrinterChanged() override;

    // Face, size, style and the fixed-pitch box from the record.
    void ShowFont();
    // "Set Font...": runs the chooser and stores the choice on OK.
    void OnSetFont();
    // Replaces the font dialog (tests); the page does not take ownership.
    void SetFontChooser(IFontChooser* chooser) { m_chooser = chooser; }
    // The family a face prints in (fontconfig's choice through the font layer); tests
    // answer it themselves.
    using FamilyResolver = std::function<std::string(const std::string& face, int weight,
                                                     bool italic, bool fixedPitch)>;
    void SetFamilyResolver(FamilyResolver resolver) { m_resolve = std::move(resolver); }
    // "Courier New (Liberation Mono)" where the face prints in another family.
    static QString FaceText(const std::string& face, const std::string& printed);

    // The style name a font record shows: bold means a weight above 500.
    static QString StyleName(int weight, bool italic);
    // The chooser's starting font for the record and its size in points.
    static QFont ToQFont(const LogFont& record, int pointHeight);
    // Whole points from the chooser's size, truncated from tenths (10.5 gives 10).
    static int WholePoints(const QFont& font);

protected:
    bool OnInitDialog() override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void StoreFont(const QFont& font);

    std::unique_ptr<IFontChooser> m_ownChooser;
    IFontChooser* m_chooser;
    FamilyResolver m_resolve;
    QLabel* m_face = nullptr;
    QLabel* m_size = nullptr;
    QLabel* m_style = nullptr;
    QCheckBox* m_fixedPitchOnly = nullptr;
    QPushButton* m_setFont = nullptr;
    QButtonGroup* m_wrap = nullptr;
    QLabel* m_charsPerLine = nullptr;
    QLabel* m_linesPerPage = nullptr;
    QCheckBox* m_wrapArrow = nullptr;
    QComboBox* m_highlight = nullptr;
};
