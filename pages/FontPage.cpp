// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/FontPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "fonts/FontResolver.h"
#include "pages/FontChooser.h"
#include "pages/PageControls.h"
#include "pages/PageStrings.h"
#include "platform/QtFont.h"
#include "settings/QuenderlyDoc.h"

namespace {

// Shows the document's printer font, line wrapping and highlighting, and writes the user's changes
// straight back to it. OnInitDialog builds the controls, then fills them from the document; later
// edits go through the document's setters, followed by a fresh read of whatever they affect. A
// font change runs the chooser, stores the result in the document's font record, and redraws from
// that record instead of from the chooser's font. The printable-area figures are the document's
// own, asked for again after such changes and whenever the page is shown.
constexpr int kBoldAbove = 500;
// The low two bits of pitchAndFamily hold the pitch and the rest the family, so the pitch must be
// masked out before it is compared or replaced.
constexpr std::uint8_t kPitchMask = 0x03;
constexpr std::uint8_t kFixedPitch = 1;
constexpr std::uint8_t kVariablePitch = 2;

QLabel* MakeValue(int id, QWidget* parent) {
    auto* label = Numbered(new QLabel(parent), id);
    // A styled panel: a plain sunken panel's light edges vanish on a light background.
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // An empty label asks for no text height, and the layout would then cut its frame.
    label->setMargin(2);
    // Text height plus frame and margin on both sides: with a 16-pixel font and a 1-pixel frame,
    // 16 + 2 * (1 + 2) = 22. The 2 must match the margin set above.
    label->setMinimumHeight(label->fontMetrics().height() + 2 * (label->frameWidth() + 2));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

// Returns an empty string when no face resolves, which FaceText takes as having no other family to
// name.
std::string PrintedFamily(const std::string& face, int weight, bool italic, bool fixedPitch) {
    const FacePtr printed = CFontResolver::Shared().Resolve(face, weight, italic, fixedPitch);
    return printed ? printed->Family() : std::string();
}

} // namespace

// m_chooser starts on the owned Qt chooser. SetFontChooser only redirects this pointer, so
// m_ownChooser lives until the page is destroyed either way.
CFontPage::CFontPage()
    : CTabPage(IDD), m_ownChooser(std::make_unique<CQtFontChooser>()),
      m_chooser(m_ownChooser.get()), m_resolve(PrintedFamily) {}

// The comparison ignores case, so "courier new" printed in "Courier New" is shown alone, without a
// family in parentheses.
QString CFontPage::FaceText(const std::string& face, const std::string& printed) {
    const QString shown = QString::fromStdString(face);
    const QString family = QString::fromStdString(printed);
    if (family.isEmpty() || family.compare(shown, Qt::CaseInsensitive) == 0)
        return shown;
    // The two-argument arg() fills both places in one pass, so a "%2" inside a face name stays
    // literal text.
    return QStringLiteral("%1 (%2)").arg(shown, family);
}

// Defined here because the header only forward-declares IFontChooser, and unique_ptr needs the
// complete type to delete it.
CFontPage::~CFontPage() = default;

bool CFontPage::OnInitDialog() {
    CTabPage::OnInitDialog();
    // Must come before the refresh, which uses the control pointers without checking them.
    BuildControls();
    RefreshFromSettings();
    return true;
}

void CFontPage::BuildControls() {
    auto* font = new QGroupBox(tr("Printer Font"), this);
    auto* fontLayout = new QVBoxLayout(font);
    auto* fontForm = new QFormLayout;
    m_face = MakeValue(IDC_FACE, font);
    m_size = MakeValue(IDC_SIZE, font);
    m_style = MakeValue(IDC_STYLE, font);
    fontForm->addRow(tr("Fo&nt:"), m_face);
    fontForm->addRow(tr("Si&ze:"), m_size);
    fontForm->addRow(tr("&Style:"), m_style);
    // Bold and italic members of the same face, so every row keeps its columns.
    m_highlight = Numbered(new QComboBox(font), IDC_HIGHLIGHT);
    // The item index is itself the stored highlighting mode, so reordering these items would
    // change the meaning of saved settings.
    m_highlight->addItem(tr("Off"));
    m_highlight->addItem(tr("Print (bold and italic)"));
    m_highlight->addItem(tr("Color"));
    fontForm->addRow(tr("Highligh&ting:"), m_highlight);
    // activated fires for user choices only, so setCurrentIndex in RefreshFromSettings does not
    // write the setting back.
    connect(m_highlight, &QComboBox::activated, this,
            [this](int mode) { m_pDoc->SetHighlighting(mode); });
    fontLayout->addLayout(fontForm);
    m_fixedPitchOnly =
        Numbered(new QCheckBox(tr("Show fixed pitch fonts onl&y\nin font selection dialog"), font),
                 IDC_FIXED_PITCH_ONLY);
    m_setFont = Numbered(new QPushButton(tr("Set F&ont..."), font), IDC_SET_FONT);
    m_setFont->setAutoDefault(false);
    fontLayout->addWidget(m_fixedPitchOnly);
    fontLayout->addWidget(m_setFont, 0, Qt::AlignLeft);
    connect(m_fixedPitchOnly, &QCheckBox::clicked, this,
            [this](bool on) { m_pDoc->SetOnlyFixedPitch(on ? 1 : 0); });
    connect(m_setFont, &QPushButton::clicked, this, &CFontPage::OnSetFont);

    // The figures follow every click that changes them.
    auto* wrap = new QGroupBox(tr("Line wrap options"), this);
    auto* wrapLayout = new QVBoxLayout(wrap);
    m_wrap = new QButtonGroup(this);
    const struct {
        int id;
        int option;
        const char* caption;
    } kWrapOptions[] = {
        {IDC_WRAP_TRUNCATE, WRAP_TRUNCATE, QT_TR_NOOP("Tr&uncate\ninstead of wrap")},
        {IDC_WRAP_CHARACTERS, WRAP_CHARACTERS, QT_TR_NOOP("Wr&ap characters")},
        {IDC_WRAP_WORDS, WRAP_WORDS, QT_TR_NOOP("W&rap words")},
    };
    for (const auto& entry : kWrapOptions) {
        auto* radio = Numbered(new QRadioButton(tr(entry.caption), wrap), entry.id);
        // The control ID doubles as the group ID, by which RefreshFromSettings finds the button to
        // check.
        m_wrap->addButton(radio, entry.id);
        wrapLayout->addWidget(radio);
        // Copied so that the lambda captures a plain value; kWrapOptions is a local array and is
        // gone when the click arrives.
        const int option = entry.option;
        connect(radio, &QRadioButton::clicked, this, [this, option] {
            m_pDoc->SetLineWrapOption(option);
            OnPrinterChanged();
        });
    }
    wrapLayout->addStretch();

    auto* area = new QGroupBox(tr("Printable area"), this);
    auto* areaLayout = new QVBoxLayout(area);
    auto* areaForm = new QFormLayout;
    m_charsPerLine = MakeValue(IDC_CHARS_PER_LINE, area);
    m_linesPerPage = MakeValue(IDC_LINES_PER_PAGE, area);
    m_charsPerLine->setAlignment(Qt::AlignCenter);
    m_linesPerPage->setAlignment(Qt::AlignCenter);
    areaForm->addRow(tr("&Characters per line:"), m_charsPerLine);
    areaForm->addRow(tr("&Lines per virtual page:"), m_linesPerPage);
    areaLayout->addLayout(areaForm);
    m_wrapArrow =
        Numbered(new QCheckBox(tr("Print &wrap arrow\nwhen wrapping lines"), area), IDC_WRAP_ARROW);
    areaLayout->addWidget(m_wrapArrow);
    connect(m_wrapArrow, &QCheckBox::clicked, this, [this](bool on) {
        m_pDoc->SetPrintWrapArrow(on ? 1 : 0);
        OnPrinterChanged();
    });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(wrap);
    bottom->addWidget(area);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(font);
    layout->addLayout(bottom);
    layout->addStretch();
}

QString CFontPage::StyleName(int weight, bool italic) {
    // Strictly above the limit: 500 still counts as normal, 501 as bold.
    const bool bold = weight > kBoldAbove;
    const int id = bold && italic ? IDS_STYLE_BOLD_ITALIC
                   : bold         ? IDS_STYLE_BOLD
                   : italic       ? IDS_STYLE_ITALIC
                                  : IDS_STYLE_NORMAL;
    return PageText(id);
}

void CFontPage::ShowFont() {
    const LogFont& record = m_pDoc->m_printerFont;
    int points = 0;
    m_pDoc->GetPointHeight(&points);
    const std::string face(record.FaceName());
    const bool fixed = (record.pitchAndFamily & kPitchMask) == kFixedPitch;
    // The label names the family the face resolves to with this weight, slant and pitch; without a
    // resolver the face stands for itself, and no parentheses appear.
    m_face->setText(FaceText(
        face, m_resolve ? m_resolve(face, record.weight, record.italic != 0, fixed) : face));
    m_size->setText(QString::number(points));
    m_style->setText(StyleName(record.weight, record.italic != 0));
    int fixedOnly = 0;
    m_pDoc->GetOnlyFixedPitch(&fixedOnly);
    m_fixedPitchOnly->setChecked(fixedOnly != 0);
}

void CFontPage::RefreshFromSettings() {
    ShowFont();
    int option = 0;
    m_pDoc->GetLineWrapOption(&option);
    // Any option other than truncate or characters selects word wrapping, so the lookup below
    // always gets the ID of an existing button.
    const int id = option == WRAP_TRUNCATE     ? IDC_WRAP_TRUNCATE
                   : option == WRAP_CHARACTERS ? IDC_WRAP_CHARACTERS
                                               : IDC_WRAP_WORDS;
    m_wrap->button(id)->setChecked(true);
    int arrow = 0;
    m_pDoc->GetPrintWrapArrow(&arrow);
    m_wrapArrow->setChecked(arrow != 0);
    m_highlight->setCurrentIndex(m_pDoc->GetHighlighting());
    OnPrinterChanged();
}

// The getters recompute when the record changed since the last figures; when they cannot
// (no printer, an unusable grid) they keep the last ones, which are shown.
void CFontPage::OnPrinterChanged() {
    // The value labels exist only after BuildControls, so a printer change reported before then is
    // ignored; the figures are read when the page is initialized.
    if (m_linesPerPage == nullptr)
        return;
    int lines = 0;
    int chars = 0;
    m_pDoc->GetLinesPerPage(&lines);
    m_pDoc->GetCharsPerLine(&chars);
    m_linesPerPage->setText(QString::number(lines));
    m_charsPerLine->setText(QString::number(chars));
}

void CFontPage::showEvent(QShowEvent* event) {
    CTabPage::showEvent(event);
    OnPrinterChanged();
}

QFont CFontPage::ToQFont(const LogFont& record, int pointHeight) {
    const std::string_view face = record.FaceName();
    QFont font(QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())));
    // Qt accepts only positive point sizes, so for zero or less the font keeps its default size.
    if (pointHeight > 0)
        font.setPointSize(pointHeight);
    font.setWeight(static_cast<QFont::Weight>(QtFontWeight(record.weight)));
    font.setItalic(record.italic != 0);
    return font;
}

// QFont::pointSize rounds (10.5 would become 11), so the tenths are cut instead.
int CFontPage::WholePoints(const QFont& font) {
    // For 10.5 points this gives 105, and the integer division then gives 10; 10.9 also gives 10.
    const int tenths = static_cast<int>(font.pointSizeF() * 10);
    return tenths / 10;
}

void CFontPage::OnSetFont() {
    int points = 0;
    int fixedOnly = 0;
    m_pDoc->GetPointHeight(&points);
    m_pDoc->GetOnlyFixedPitch(&fixedOnly);
    const std::optional<QFont> chosen =
        m_chooser->ChooseFont(ToQFont(m_pDoc->m_printerFont, points), fixedOnly != 0, this);
    // Cancel leaves the record, the labels and the figures as they were.
    if (!chosen)
        return;
    // Must precede ShowFont, which reads the record and not the chosen font.
    StoreFont(*chosen);
    ShowFont();
    OnPrinterChanged();
}

// Underline and strike-out are not part of the printer font here; the record keeps its own.
void CFontPage::StoreFont(const QFont& font) {
    LogFont& record = m_pDoc->m_printerFont;
    record.SetFaceName(font.family().toStdString());
    record.weight = font.weight();
    record.italic = font.italic() ? 1 : 0;
    // QFontInfo describes the font actually matched on this system, so the pitch comes from that
    // match and not from the request.
    const std::uint8_t pitch = QFontInfo(font).fixedPitch() ? kFixedPitch : kVariablePitch;
    // Replaces the pitch bits and keeps the family bits: 0x32 with a fixed-pitch font becomes 0x30
    // | 1 = 0x31.
    record.pitchAndFamily =
        static_cast<std::uint8_t>((record.pitchAndFamily & ~kPitchMask) | pitch);
    m_pDoc->SetPointHeight(WholePoints(font));
    // Resets the width along with the height, so an explicit width set for the previous font does
    // not carry over.
    m_pDoc->SetPointWidth(0);
}
