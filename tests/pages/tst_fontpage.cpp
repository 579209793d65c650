// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <optional>

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "fonts/FontResolver.h"
#include "pages/FontChooser.h"
#include "pages/FontPage.h"
#include "tests/pages/PageHarness.h"

namespace {

// The record byte for byte, so that a difference shows where it lies.
QByteArray Bytes(const LogFont& font) {
    // The raw bytes also take in whatever lies behind the end of the face name, which a comparison
    // field by field could pass over. QByteArray copies them, so the result stays valid when the
    // font changes later.
    return QByteArray(reinterpret_cast<const char*>(&font), sizeof font);
}

// Answers the chooser with a prepared font, or Cancel, and remembers how it was asked.
class FakeFontChooser : public IFontChooser {
public:
    // An empty answer stands for Cancel. It is the initial state, so a test that sets nothing gets
    // a cancelled dialog.
    std::optional<QFont> answer;
    int calls = 0;
    QFont initial;
    bool fixedPitchOnly = false;

    // Opens no window and returns at once, so a click on the page's button runs through to the
    // stored result within one call. The arguments are kept for the test to check; the parent
    // widget is not needed.
    std::optional<QFont> ChooseFont(const QFont& start, bool fixedOnly, QWidget*) override {
        ++calls;
        initial = start;
        fixedPitchOnly = fixedOnly;
        return answer;
    }
};

// The families the dialog lists: its first list view.
QStringList ListedFamilies(const QFontDialog& dialog) {
    // The result is a copy of the displayed names, in the order of the rows. It stays empty when
    // there is no list or no model, so a caller's check for a family fails there instead of
    // dereferencing null.
    QStringList families;
    const QListView* list = dialog.findChild<QListView*>();
    if (list == nullptr || list->model() == nullptr)
        return families;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        families << list->model()->index(row, 0).data().toString();
    return families;
}

// Reads the label itself, so a comparison with it proves that the page was updated and not just
// the document.
QString Text(const CFontPage& page, int id) {
    return Find<QLabel>(page, id)->text();
}

} // namespace

// Each test builds its own harness, document and page, so no setting carries over from one to the
// next. What is written to the document before Create is shown at once; what is written later
// reaches the labels when the page handles a click, RefreshFromSettings or OnPrinterChanged. The
// page is declared after the harness and after any fake chooser, so it is destroyed before them.
class TestFontPage : public QObject {
    Q_OBJECT

private slots:
    void showsTheRecord() {
        PageHarness h;
        CFontPage page;
        QVERIFY(h.Create(page));
        // The label holds two names: the stored face, then in brackets the family that is printed
        // in its place.
        QCOMPARE(Text(page, CFontPage::IDC_FACE), "Courier New (Liberation Mono)");
        QCOMPARE(Text(page, CFontPage::IDC_SIZE), "8");
        QCOMPARE(Text(page, CFontPage::IDC_STYLE), "Normal");
        QVERIFY(Find<QCheckBox>(page, CFontPage::IDC_FIXED_PITCH_ONLY)->isChecked());
        QVERIFY(Find<QRadioButton>(page, CFontPage::IDC_WRAP_WORDS)->isChecked());
        QVERIFY(Find<QCheckBox>(page, CFontPage::IDC_WRAP_ARROW)->isChecked());
        int chars = 0;
        int lines = 0;
        h.doc.GetCharsPerLine(&chars);
        h.doc.GetLinesPerPage(&lines);
        // Without this, a label and a document that both stayed at 0 would agree and the
        // comparison below would prove nothing.
        QVERIFY(chars > 0);
        QCOMPARE(Text(page, CFontPage::IDC_CHARS_PER_LINE), QString::number(chars));
        QCOMPARE(Text(page, CFontPage::IDC_LINES_PER_PAGE), QString::number(lines));
    }

    // The limit lies between 500 and 501: only a weight above 500 counts as bold. Italic is added
    // independently, so 700 with italic gives both words and 500 with italic gives one.
    void styleNames_data() {
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("style");
        QTest::newRow("400") << 400 << false << "Normal";
        QTest::newRow("0 means normal") << 0 << false << "Normal";
        QTest::newRow("500 is not bold") << 500 << false << "Normal";
        QTest::newRow("501") << 501 << false << "Bold";
        QTest::newRow("600") << 600 << false << "Bold";
        QTest::newRow("500 italic") << 500 << true << "Italic";
        QTest::newRow("700 italic") << 700 << true << "Bold Italic";
        QTest::newRow("900 italic") << 900 << true << "Bold Italic";
    }

    void styleNames() {
        QFETCH(int, weight);
        QFETCH(bool, italic);
        QFETCH(QString, style);
        PageHarness h;
        h.doc.m_printerFont.weight = weight;
        h.doc.m_printerFont.italic = italic ? 1 : 0;
        CFontPage page;
        h.Create(page);
        QCOMPARE(Text(page, CFontPage::IDC_STYLE), style);
    }

    void wrapRadios_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("checked");
        QTest::newRow("truncate") << 0 << int(CFontPage::IDC_WRAP_TRUNCATE);
        QTest::newRow("characters") << 1 << int(CFontPage::IDC_WRAP_CHARACTERS);
        QTest::newRow("words") << 2 << int(CFontPage::IDC_WRAP_WORDS);
        // A value outside 0 to 2 is displayed as word wrap, but stays 7 in the document until the
        // user picks a mode.
        QTest::newRow("unknown 7") << 7 << int(CFontPage::IDC_WRAP_WORDS);
    }

    void wrapRadios() {
        QFETCH(int, stored);
        QFETCH(int, checked);
        PageHarness h;
        h.doc.m_lineWrapOption = stored;
        CFontPage page;
        h.Create(page);
        // All three buttons are checked, not just the expected one, so a second button left on
        // would be noticed.
        for (int id : {CFontPage::IDC_WRAP_TRUNCATE, CFontPage::IDC_WRAP_CHARACTERS,
                       CFontPage::IDC_WRAP_WORDS})
            QCOMPARE(Find<QRadioButton>(page, id)->isChecked(), id == checked);
        // Displaying a record must not write to it. In the row with 7 the words button is on, yet
        // the stored value has to be 7 still.
        QCOMPARE(h.doc.m_lineWrapOption, stored);

        // Words comes last on purpose. It is already on in two of the rows, and after the click on
        // characters it has to change from off to on in every row.
        Find<QRadioButton>(page, CFontPage::IDC_WRAP_TRUNCATE)->click();
        QCOMPARE(h.doc.m_lineWrapOption, int(WRAP_TRUNCATE));
        Find<QRadioButton>(page, CFontPage::IDC_WRAP_CHARACTERS)->click();
        QCOMPARE(h.doc.m_lineWrapOption, int(WRAP_CHARACTERS));
        Find<QRadioButton>(page, CFontPage::IDC_WRAP_WORDS)->click();
        QCOMPARE(h.doc.m_lineWrapOption, int(WRAP_WORDS));
    }

    void fixedPitchBoxOnlyFiltersTheChooser() {
        PageHarness h;
        FakeFontChooser chooser;
        CFontPage page;
        page.SetFontChooser(&chooser);
        h.Create(page);
        // A copy, not a reference: it must keep the state from before the clicks.
        const LogFont before = h.doc.m_printerFont;
        auto* box = Find<QCheckBox>(page, CFontPage::IDC_FIXED_PITCH_ONLY);
        // The box starts out checked, so this first click clears it and the second one below sets
        // it again.
        box->click();
        QCOMPARE(h.doc.m_onlyFixedPitch, 0);
        QCOMPARE(Bytes(h.doc.m_printerFont), Bytes(before));
        Find<QPushButton>(page, CFontPage::IDC_SET_FONT)->click();
        // The fake's flag is false from the start, so the next check means something only once the
        // chooser has really been asked.
        QCOMPARE(chooser.calls, 1);
        QVERIFY(!chooser.fixedPitchOnly);
        box->click();
        QCOMPARE(h.doc.m_onlyFixedPitch, 1);
        // Called directly this time; the button above leads to the same chooser.
        page.OnSetFont();
        QVERIFY(chooser.fixedPitchOnly);
        // The chooser starts from the stored face, neither from the substitute nor from the
        // label's text with the brackets.
        QCOMPARE(chooser.initial.family(), "Courier New");
        QCOMPARE(chooser.initial.pointSize(), 8);
    }

    // Qt's own dialog, so that the monospaced filter holds whatever the desktop offers. A
    // face that is not installed by that name ("Courier New") starts the dialog on the
    // family fontconfig prints it with, not on the application's font.
    void realChooserOptions_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<bool>("fixedOnly");
        QTest::newRow("installed, fixed pitch only") << "Liberation Mono" << true;
        QTest::newRow("installed, all fonts") << "Liberation Mono" << false;
        QTest::newRow("substituted, fixed pitch only") << "Courier New" << true;
        QTest::newRow("substituted, all fonts") << "Courier New" << false;
    }

    void realChooserOptions() {
        QFETCH(QString, face);
        QFETCH(bool, fixedOnly);
        QFont start(face);
        start.setPointSize(9);
        // QFont::family() returns the name that was asked for, while QFontInfo returns the family
        // that was matched. For "Courier New" without such a font installed the two differ, and
        // the dialog has to start on the matched one.
        const QString printed = QFontInfo(start).family();
        const auto dialog = CQtFontChooser::Build(start, fixedOnly, nullptr);
        // ListedFamilies reads the widgets of Qt's own dialog, so the checks below depend on this
        // option too.
        QVERIFY(dialog->testOption(QFontDialog::DontUseNativeDialog));
        QCOMPARE(dialog->testOption(QFontDialog::MonospacedFonts), fixedOnly);
        // With neither pitch option set the dialog does not filter by pitch, which is what the
        // rows for all fonts need.
        QVERIFY(!dialog->testOption(QFontDialog::ProportionalFonts));
        QCOMPARE(dialog->currentFont().pointSize(), 9);
        QCOMPARE(dialog->currentFont().family(), printed);

        const QStringList listed = ListedFamilies(*dialog);
        QVERIFY(listed.contains(printed));
        // Only families the PDF writer embeds: no Type 1 or CFF-only family.
        const std::vector<std::string> printable = CFontResolver::Shared().Families(fixedOnly);
        for (const QString& family : listed) {
            QVERIFY2(!family.startsWith("Nimbus Mono PS"), qPrintable(family));
            // Qt adds the foundry in brackets when several foundries offer the same family. The
            // part before " [" is the plain name: "Liberation Mono [x]" gives "Liberation Mono",
            // and a name without brackets is returned whole.
            const std::string name = family.section(" [", 0, 0).toStdString();
            QVERIFY2(std::find(printable.begin(), printable.end(), name) != printable.end(),
                     qPrintable(family));
        }
        const auto proportional = [](const QString& family) {
            return !QFontDatabase::isFixedPitch(family);
        };
        const bool anyProportional = std::any_of(listed.begin(), listed.end(), proportional);
        if (fixedOnly) {
            QVERIFY2(!anyProportional, qPrintable(listed.join(", ")));
        } else {
            // The list can show a proportional family only if one is installed. If there is none,
            // the test is skipped here, after the checks above have already run.
            const QStringList all = QFontDatabase::families();
            if (std::none_of(all.begin(), all.end(), proportional))
                QSKIP("no proportional font is installed");
            QVERIFY(anyProportional);
        }
    }

    // Sizes are cut to whole points from tenths; the face is cut to 31 bytes.
    void fontChosen_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("storedPoints");
        QTest::addColumn<QString>("style");
        // Cut, not rounded: rounding half up would give 11 here and 9 in the next row.
        QTest::newRow("10.5 gives 10")
            << "Liberation Mono" << 10.5 << 400 << false << "Liberation Mono" << 10 << "Normal";
        QTest::newRow("8.5 gives 8")
            << "Liberation Mono" << 8.5 << 700 << false << "Liberation Mono" << 8 << "Bold";
        QTest::newRow("12 bold italic")
            << "DejaVu Sans" << 12.0 << 700 << true << "DejaVu Sans" << 12 << "Bold Italic";
        // The family has 43 characters. The first 31, one byte each, end exactly after "Family",
        // so " Name Indeed" is lost. The label has to show the cut name as well.
        QTest::newRow("long family cut")
            << "An Exceedingly Long Font Family Name Indeed" << 9.0 << 400 << true
            << "An Exceedingly Long Font Family" << 9 << "Italic";
    }

    void fontChosen() {
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(int, weight);
        QFETCH(bool, italic);
        QFETCH(QString, face);
        QFETCH(int, storedPoints);
        QFETCH(QString, style);
        PageHarness h;
        FakeFontChooser chooser;
        QFont font(family);
        font.setPointSizeF(points);
        // QFont's Normal is 400 and its Bold 700, the same scale as the record's weight, so the
        // number goes through the cast unchanged.
        font.setWeight(static_cast<QFont::Weight>(weight));
        font.setItalic(italic);
        font.setUnderline(true); // not part of the printer font
        chooser.answer = font;
        // Any value but 0 will do: the check below for 0 then proves that choosing a font resets
        // the width.
        h.doc.m_pointWidth = 5;
        CFontPage page;
        page.SetFontChooser(&chooser);
        // Resolves each face to itself, so the label shows the plain name without brackets,
        // whatever is installed. The cut family, for one, need not exist.
        page.SetFamilyResolver([](const std::string& face, int, bool, bool) { return face; });
        h.Create(page);
        h.doc.m_metricsValid = 1;
        Find<QPushButton>(page, CFontPage::IDC_SET_FONT)->click();

        QCOMPARE(QString::fromStdString(std::string(h.doc.m_printerFont.FaceName())), face);
        QCOMPARE(h.doc.m_pointHeight, storedPoints);
        QCOMPARE(h.doc.m_pointWidth, 0);
        QCOMPARE(h.doc.m_printerFont.weight, weight);
        QCOMPARE(h.doc.m_printerFont.italic, italic ? 1 : 0);
        // The chosen font was underlined, so a page that copied every attribute would fail here.
        QCOMPARE(h.doc.m_printerFont.underline, 0);
        QCOMPARE(Text(page, CFontPage::IDC_FACE), face);
        QCOMPARE(Text(page, CFontPage::IDC_SIZE), QString::number(storedPoints));
        QCOMPARE(Text(page, CFontPage::IDC_STYLE), style);
        // The figures were brought up to date for the new font.
        QCOMPARE(h.doc.m_metricsValid, 1);
        QCOMPARE(Text(page, CFontPage::IDC_CHARS_PER_LINE), QString::number(h.doc.m_charsPerLine));
    }

    void cancelChangesNothing() {
        PageHarness h;
        FakeFontChooser chooser; // no answer: Cancel
        // Weight and size differ from the defaults of 400 and 8, so a Cancel that fell back to the
        // defaults would be noticed too.
        h.doc.m_printerFont.weight = 700;
        h.doc.m_pointHeight = 11;
        CFontPage page;
        page.SetFontChooser(&chooser);
        h.Create(page);
        const LogFont before = h.doc.m_printerFont;
        // Taken before the click, to be compared with the labels after it.
        const QString shown[] = {Text(page, CFontPage::IDC_FACE), Text(page, CFontPage::IDC_SIZE),
                                 Text(page, CFontPage::IDC_STYLE)};
        Find<QPushButton>(page, CFontPage::IDC_SET_FONT)->click();
        QCOMPARE(chooser.calls, 1);
        QCOMPARE(Bytes(h.doc.m_printerFont), Bytes(before));
        QCOMPARE(h.doc.m_pointHeight, 11);
        QCOMPARE(Text(page, CFontPage::IDC_FACE), shown[0]);
        QCOMPARE(Text(page, CFontPage::IDC_SIZE), shown[1]);
        QCOMPARE(Text(page, CFontPage::IDC_STYLE), "Bold");
        QCOMPARE(Text(page, CFontPage::IDC_STYLE), shown[2]);
    }

    // The mode is stored as it is chosen, shown from the record, and changes no figure.
    void highlightingModeFollowsTheRecord() {
        PageHarness h;
        CFontPage page;
        h.Create(page);
        auto* mode = Find<QComboBox>(page, CFontPage::IDC_HIGHLIGHT);
        QCOMPARE(mode->currentIndex(), 0);
        QCOMPARE(mode->count(), 3);
        const QString chars = Text(page, CFontPage::IDC_CHARS_PER_LINE);
        // The box starts at 0, so with this order each step is a real change, and the last one
        // leaves it at 0 for the check at the end.
        for (const int chosen : {2, 1, 0}) {
            mode->setCurrentIndex(chosen);
            // Qt emits activated only when the user picks an entry, not for setCurrentIndex, so
            // the test has to emit it itself.
            emit mode->activated(chosen);
            QCOMPARE(h.doc.GetHighlighting(), chosen);
            QCOMPARE(Text(page, CFontPage::IDC_CHARS_PER_LINE), chars);
        }
        // Changed behind the page's back: the box is still at 0 and takes the 2 from the record
        // only through RefreshFromSettings.
        h.doc.SetHighlighting(2);
        page.RefreshFromSettings();
        QCOMPARE(mode->currentIndex(), 2);
    }

    // The figures follow a wrap change at once, shown or not.
    void figuresFollowAtOnce() {
        PageHarness h;
        CFontPage page;
        h.Create(page);
        auto* chars = Find<QLabel>(page, CFontPage::IDC_CHARS_PER_LINE);
        const int withArrow = chars->text().toInt();
        Find<QCheckBox>(page, CFontPage::IDC_WRAP_ARROW)->click();
        QCOMPARE(h.doc.m_printWrapArrow, 0);
        // The wrap arrow takes two columns of the line, so switching it off gives two characters
        // more and switching it on again takes them back.
        QCOMPARE(chars->text().toInt(), withArrow + 2);
        Find<QCheckBox>(page, CFontPage::IDC_WRAP_ARROW)->click();
        QCOMPARE(chars->text().toInt(), withArrow);
        // Whatever the mode, the box shows the figure the record gives now.
        for (const int id : {int(CFontPage::IDC_WRAP_TRUNCATE), int(CFontPage::IDC_WRAP_CHARACTERS),
                             int(CFontPage::IDC_WRAP_WORDS)}) {
            Find<QRadioButton>(page, id)->click();
            int now = 0;
            // The document is asked afresh for each mode and has to succeed; otherwise the 0 above
            // would be what the label is compared with.
            QVERIFY(h.doc.GetCharsPerLine(&now));
            QCOMPARE(chars->text().toInt(), now);
        }

        // A hidden page must not put off its update until it is shown again.
        page.hide();
        h.doc.SetRows(2);
        auto* lines = Find<QLabel>(page, CFontPage::IDC_LINES_PER_PAGE);
        const int oneRow = lines->text().toInt();
        // SetRows alone does not reach the label; this call makes the page compute again. Two rows
        // share the height of the sheet, so each page holds fewer lines than before.
        page.OnPrinterChanged();
        QVERIFY(lines->text().toInt() < oneRow);
    }

    // The face shows what prints: the family the font layer resolves it to.
    void faceShowsWhatPrints_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("stand-in") << "Courier New"
                                  << "Liberation Mono"
                                  << "Courier New (Liberation Mono)";
        QTest::newRow("installed") << "Liberation Mono"
                                   << "Liberation Mono"
                                   << "Liberation Mono";
        // A difference in case alone is not a substitution: the stored spelling is shown, without
        // brackets.
        QTest::newRow("case only") << "liberation mono"
                                   << "Liberation Mono"
                                   << "liberation mono";
        // With no printed family the face stands alone, not followed by empty brackets.
        QTest::newRow("nothing resolved") << "Nowhere"
                                          << ""
                                          << "Nowhere";
    }
    void faceShowsWhatPrints() {
        QFETCH(QString, face);
        QFETCH(QString, printed);
        QFETCH(QString, shown);
        QCOMPARE(CFontPage::FaceText(face.toStdString(), printed.toStdString()), shown);
    }

    // No resolver is set here, unlike in fontChosen, so the name in brackets comes from the page's
    // own way to the font layer.
    void faceResolvedByTheFontLayer() {
        PageHarness h;
        h.doc.m_printerFont.SetFaceName("Courier New");
        CFontPage page;
        h.Create(page);
        QCOMPARE(Text(page, CFontPage::IDC_FACE), QString("Courier New (Liberation Mono)"));
        // The value boxes are tall enough for their text and their whole frame.
        auto* face = Find<QLabel>(page, CFontPage::IDC_FACE);
        // The frame takes its width at the top and at the bottom. With text 16 pixels high and a
        // frame of 2, the label needs at least 20.
        QVERIFY(face->minimumHeight() >= face->fontMetrics().height() + 2 * face->frameWidth());
    }

    // Qt's size box takes whole numbers only; the chooser's takes tenths, which the page
    // then cuts to whole points.
    void tenthsTypedInTheChooser_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("points");
        QTest::newRow("10.5") << "10.5" << 10.5 << 10;
        // The row that tells cutting from rounding most clearly: 8.9 rounded would be 9.
        QTest::newRow("8.9") << "8.9" << 8.9 << 8;
        QTest::newRow("12") << "12" << 12.0 << 12;
    }
    void tenthsTypedInTheChooser() {
        QFETCH(QString, typed);
        QFETCH(double, size);
        QFETCH(int, points);
        QFont start("Liberation Mono");
        // The size box is recognised below by this number, so the two have to be changed together.
        start.setPointSize(9);
        const auto dialog = CQtFontChooser::Build(start, true, nullptr);
        dialog->show();
        QLineEdit* box = nullptr;
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            if (edit->text() == "9")
                box = edit;
        }
        QVERIFY(box);
        // What is typed has to replace the 9, not be added to it.
        box->selectAll();
        QTest::keyClicks(box, typed);
        // A box that accepts whole numbers only would refuse the point and turn "10.5" into "105".
        QCOMPARE(box->text(), typed);
        dialog->accept();
        const QFont chosen = CQtFontChooser::ChosenFont(*dialog);
        // QCOMPARE compares doubles with a small tolerance, which a size such as 8.9 needs, having
        // no exact binary form.
        QCOMPARE(chosen.pointSizeF(), size);
        QCOMPARE(CFontPage::WholePoints(chosen), points);
    }

    // With an unusable grid the figures cannot be computed: the last ones stay.
    void lastFiguresStayWhenTheyCannotBeComputed() {
        PageHarness h;
        CFontPage page;
        h.Create(page);
        const QString chars = Text(page, CFontPage::IDC_CHARS_PER_LINE);
        // With no columns there is no width to divide into characters. The label has to keep its
        // text, not turn to 0 or go blank.
        h.doc.SetColumns(0);
        page.OnPrinterChanged();
        QCOMPARE(Text(page, CFontPage::IDC_CHARS_PER_LINE), chars);
    }

    void restoreOriginalSettingsShowsTheDefaults() {
        PageHarness h;
        FakeFontChooser chooser;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(14);
        font.setBold(true);
        chooser.answer = font;
        CFontPage page;
        page.SetFontChooser(&chooser);
        h.Create(page);
        // From here on each setting is moved away from its default, so that every check after
        // Restore can fail.
        page.OnSetFont();
        Find<QCheckBox>(page, CFontPage::IDC_FIXED_PITCH_ONLY)->click();
        Find<QCheckBox>(page, CFontPage::IDC_WRAP_ARROW)->click();
        Find<QRadioButton>(page, CFontPage::IDC_WRAP_TRUNCATE)->click();
        // Saved first, so that merely reading the stored settings back would bring up the changed
        // values and not the defaults.
        h.doc.SaveSettings();
        h.Restore(page);
        QCOMPARE(Text(page, CFontPage::IDC_FACE), "Courier New (Liberation Mono)");
        QCOMPARE(Text(page, CFontPage::IDC_SIZE), "8");
        QCOMPARE(Text(page, CFontPage::IDC_STYLE), "Normal");
        QVERIFY(Find<QCheckBox>(page, CFontPage::IDC_FIXED_PITCH_ONLY)->isChecked());
        QVERIFY(Find<QCheckBox>(page, CFontPage::IDC_WRAP_ARROW)->isChecked());
        QVERIFY(Find<QRadioButton>(page, CFontPage::IDC_WRAP_WORDS)->isChecked());
        // Truncate was the last button clicked, so it has to be released as well as words being
        // set.
        QVERIFY(!Find<QRadioButton>(page, CFontPage::IDC_WRAP_TRUNCATE)->isChecked());
        QCOMPARE(Text(page, CFontPage::IDC_CHARS_PER_LINE), QString::number(h.doc.m_charsPerLine));
    }
};

// Supplies the main function with a QApplication, which widgets need. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestFontPage)
#include "tst_fontpage.moc"
