// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/platform/PdfReadBack.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace {

// Runs poppler's command-line tools and turns their text output into words, font names or a page
// count. The three readers share Run, which returns an empty string if a tool cannot start,
// exceeds a minute, crashes or exits non-zero. Callers then see an empty list or -1 rather than an
// error.
QString Run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Looks all three tools up on the PATH without running them.
bool PdfToolsAvailable() {
    return !QStandardPaths::findExecutable("pdftotext").isEmpty() &&
           !QStandardPaths::findExecutable("pdffonts").isEmpty() &&
           !QStandardPaths::findExecutable("pdfinfo").isEmpty();
}

std::vector<PdfWord> PdfWords(const QString& pdf) {
    std::vector<PdfWord> words;
    QXmlStreamReader xml(Run("pdftotext", {"-bbox", pdf, "-"}));
    int page = 0;
    // A parse error also ends this loop, so words read before it are still returned.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const auto attributes = xml.attributes();
            PdfWord word;
            word.xMin = attributes.value("xMin").toDouble();
            word.yMin = attributes.value("yMin").toDouble();
            word.xMax = attributes.value("xMax").toDouble();
            word.yMax = attributes.value("yMax").toDouble();
            word.page = page;
            // This moves the reader to the word's end tag, so the attributes are taken first.
            word.text = xml.readElementText();
            words.push_back(word);
        }
    }
    return words;
}

QStringList PdfFontNames(const QString& pdf) {
    QStringList names;
    const QStringList lines = Run("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts);
    // Two heading lines, then one font a line with its name first.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QString name = lines[i].section(' ', 0, 0, QString::SectionSkipEmpty);
        // "ABCDEF+Sans" becomes "Sans"; a name without such a prefix stays whole.
        name.remove(QRegularExpression("^[A-Z]{6}\\+"));
        names << name;
    }
    return names;
}

int PdfPageCount(const QString& pdf) {
    // Without the multiline option, ^ would match only at the start of the whole output.
    const QRegularExpression pages("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption);
    const auto match = pages.match(Run("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}
