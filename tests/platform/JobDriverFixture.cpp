// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/platform/JobDriverFixture.h"

#include <QFile>
#include <QPrinter>

// Stands in for the user and holds the helpers that the driver tests share. The constructor wires
// the driver to the fakes, so a test sets their answers, prints, then reads counters, messages and
// folder entries. A dialog counts its call and runs choose even when accept is false, so a
// cancelled dialog can still change the printer.
bool FakePrintDialogs::Print(QPrinter& printer, PageSpans& chosen, QWidget*) {
    ++printShown;
    if (choose)
        choose(printer);
    chosen = pages;
    return accept;
}

bool FakePrintDialogs::PageSetup(QPrinter& printer, QWidget*) {
    ++setupShown;
    if (choose)
        choose(printer);
    return accept;
}

QString FakePrintDialogs::PdfFileName(QWidget*) {
    ++pdfNameAsked;
    return pdfName;
}

JobDriverTest::JobDriverTest() {
    m_driver.SetDialogs(&m_dialogs);
    m_driver.SetProgress(&m_progress);
    m_driver.SetErrorStream(m_err);
}

QString JobDriverTest::AddFile(const QString& name, const QByteArray& text) {
    const QString path = Path(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    m_list.AddFile(path.toStdString());
    return path;
}

QStringList JobDriverTest::Entries() const {
    // Folders are left out and names come sorted, so tests can compare the whole list.
    return QDir(m_dir.path())
        .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

PrintOutcome JobDriverTest::PrintInto(const QString& pdf) {
    PrintOptions options;
    options.headless = true;
    options.outputPdf = QFile::encodeName(pdf).toStdString();
    return m_driver.Print(m_job, options, nullptr);
}
