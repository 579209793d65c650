// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QTest>

#include "pages/HeaderFooterPage.h"
#include "tests/pages/PageHarness.h"

namespace {

// Checks that the check boxes of the header and footer page and the two option words in the
// document stay in step, one bit per box. Two tables pair a box id with its bit, and both the
// helper and the tests walk them, so a new box needs a row there. Words are written into the
// harness document before the page is created, because creation fills the boxes from them. After
// that the tests click boxes and compare the words.
struct Box {
    int id;
    int bit;
};

// Header and footer use the same nine bits, each in its own word, so a bit alone does not identify
// a box; the id does.
const Box kHeaderBoxes[] = {
    {CHeaderFooterPage::IDC_HEADER_FILENAME, HF_FILENAME},
    {CHeaderFooterPage::IDC_HEADER_FULL_PATH, HF_FULL_PATH},
    {CHeaderFooterPage::IDC_HEADER_PAGE_NUMBER, HF_PAGE_NUMBER},
    {CHeaderFooterPage::IDC_HEADER_PAGES_TOTAL, HF_PAGES_TOTAL},
    {CHeaderFooterPage::IDC_HEADER_DATE_MODIFIED, HF_DATE_MODIFIED},
    {CHeaderFooterPage::IDC_HEADER_TIME_MODIFIED, HF_TIME_MODIFIED},
    {CHeaderFooterPage::IDC_HEADER_DATE_PRINTED, HF_DATE_PRINTED},
    {CHeaderFooterPage::IDC_HEADER_TIME_PRINTED, HF_TIME_PRINTED},
    {CHeaderFooterPage::IDC_HEADER_GRAY, HF_GRAY_BACKGROUND},
};

const Box kFooterBoxes[] = {
    {CHeaderFooterPage::IDC_FOOTER_FILENAME, HF_FILENAME},
    {CHeaderFooterPage::IDC_FOOTER_FULL_PATH, HF_FULL_PATH},
    {CHeaderFooterPage::IDC_FOOTER_PAGE_NUMBER, HF_PAGE_NUMBER},
    {CHeaderFooterPage::IDC_FOOTER_PAGES_TOTAL, HF_PAGES_TOTAL},
    {CHeaderFooterPage::IDC_FOOTER_DATE_MODIFIED, HF_DATE_MODIFIED},
    {CHeaderFooterPage::IDC_FOOTER_TIME_MODIFIED, HF_TIME_MODIFIED},
    {CHeaderFooterPage::IDC_FOOTER_DATE_PRINTED, HF_DATE_PRINTED},
    {CHeaderFooterPage::IDC_FOOTER_TIME_PRINTED, HF_TIME_PRINTED},
    {CHeaderFooterPage::IDC_FOOTER_GRAY, HF_GRAY_BACKGROUND},
};

// The two words as the boxes show them.
void Shown(const CHeaderFooterPage& page, int& header, int& footer) {
    // The bits are or-ed in below, so a value left by the caller would look like checked boxes.
    header = footer = 0;
    for (const Box& box : kHeaderBoxes)
        header |= Find<QCheckBox>(page, box.id)->isChecked() ? box.bit : 0;
    for (const Box& box : kFooterBoxes)
        footer |= Find<QCheckBox>(page, box.id)->isChecked() ? box.bit : 0;
}

} // namespace

class TestHeaderFooterPage : public QObject {
    Q_OBJECT

private slots:
    void eighteenBoxesMirrorTheWords_data() {
        QTest::addColumn<int>("header");
        QTest::addColumn<int>("footer");
        QTest::newRow("defaults") << 0x103 << 0x0FC;
        // 0x155 sets bits 0, 2, 4, 6 and 8, and 0x0AA sets bits 1, 3, 5 and 7, so a swap of the
        // two words would show.
        QTest::newRow("alternate bits") << 0x155 << 0x0AA;
        QTest::newRow("everything") << 0x1FF << 0x1FF;
        // Bits 9 and up have no box: 0x7E00 & 0x1FF is 0, so the header boxes must all be off.
        QTest::newRow("nothing, high bits only") << 0x7E00 << 0x200;
    }

    void eighteenBoxesMirrorTheWords() {
        QFETCH(int, header);
        QFETCH(int, footer);
        PageHarness h;
        h.doc.m_headerOptions = header;
        h.doc.m_footerOptions = footer;
        CHeaderFooterPage page;
        QVERIFY(h.Create(page));
        // Nine per table. A box on the page that has no table row would break this count.
        QCOMPARE(page.findChildren<QCheckBox*>().size(), 18);
        int shownHeader = 0;
        int shownFooter = 0;
        Shown(page, shownHeader, shownFooter);
        QCOMPARE(shownHeader, header & 0x1FF);
        QCOMPARE(shownFooter, footer & 0x1FF);
        // Creating the page must not write back what the boxes show, or 0x7E00 would end up as 0.
        QCOMPARE(h.doc.m_headerOptions, header);
        QCOMPARE(h.doc.m_footerOptions, footer);
    }

    // Every box, twice: on and off again. Only its own bit of its own word moves; bits above
    // the nine fields survive.
    void aClickChangesOneBit_data() {
        QTest::addColumn<bool>("isHeader");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("bit");
        for (const Box& box : kHeaderBoxes)
            QTest::addRow("header %d", box.id) << true << box.id << box.bit;
        for (const Box& box : kFooterBoxes)
            QTest::addRow("footer %d", box.id) << false << box.id << box.bit;
    }

    void aClickChangesOneBit() {
        QFETCH(bool, isHeader);
        QFETCH(int, id);
        QFETCH(int, bit);
        PageHarness h;
        // The header starts at 0x7F03. A box whose bit is 0x100 must turn that into 0x7E03 and, on
        // the second click, back into 0x7F03.
        h.doc.m_headerOptions = 0x7E00 | 0x103;
        h.doc.m_footerOptions = 0x40000 | 0x0FC;
        CHeaderFooterPage page;
        h.Create(page);
        // References, so the comparisons after each click read the live fields; before and
        // otherBefore are copies.
        int& word = isHeader ? h.doc.m_headerOptions : h.doc.m_footerOptions;
        const int& other = isHeader ? h.doc.m_footerOptions : h.doc.m_headerOptions;
        const int before = word;
        const int otherBefore = other;
        auto* box = Find<QCheckBox>(page, id);
        box->click();
        QCOMPARE(word, before ^ bit);
        QCOMPARE(box->isChecked(), (word & bit) != 0);
        QCOMPARE(other, otherBefore);
        // Marked valid by hand here, so the 0 expected at the end comes from the second click.
        h.doc.m_metricsValid = 1;
        box->click();
        QCOMPARE(word, before);
        QCOMPARE(other, otherBefore);
        QCOMPARE(h.doc.m_metricsValid, 0); // the bands' height may have changed
    }

    void allHeaderBoxesOffGivesZero() {
        PageHarness h;
        CHeaderFooterPage page;
        h.Create(page);
        for (const Box& box : kHeaderBoxes) {
            auto* check = Find<QCheckBox>(page, box.id);
            // A click toggles, so clicking a box that is already off would set its bit.
            if (check->isChecked())
                check->click();
        }
        QCOMPARE(h.doc.m_headerOptions, 0);
        QCOMPARE(h.doc.m_footerOptions, 0x0FC);
    }

    void restoreOriginalSettingsShowsTheDefaults() {
        PageHarness h;
        CHeaderFooterPage page;
        h.Create(page);
        for (const Box& box : kHeaderBoxes)
            Find<QCheckBox>(page, box.id)->click();
        for (const Box& box : kFooterBoxes)
            Find<QCheckBox>(page, box.id)->click();
        // Each header bit was flipped once: 0x103 becomes 0x0FC.
        QCOMPARE(h.doc.m_headerOptions, 0x1FF & ~0x103);
        // The altered words are saved first, so the defaults expected after the restore differ
        // from the last saved values.
        h.doc.SaveSettings();
        h.Restore(page);
        int header = 0;
        int footer = 0;
        Shown(page, header, footer);
        QCOMPARE(header, 0x103);
        QCOMPARE(footer, 0x0FC);
    }
};

// Supplies main and runs the slots. The moc output is included below because the Q_OBJECT class is
// defined in this source file.
QTEST_MAIN(TestHeaderFooterPage)
#include "tst_headerfooterpage.moc"
