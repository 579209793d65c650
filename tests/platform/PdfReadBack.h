// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include <QString>
#include <QStringList>

// Reads a PDF back with poppler's tools, so tests check what Qt really wrote.
struct PdfWord {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // points, origin top-left of the page
    QString text;
    int page = 0; // from 1
};

// True when pdftotext and pdffonts can be run.
bool PdfToolsAvailable();
// Every word with its box (pdftotext -bbox), in reading order.
std::vector<PdfWord> PdfWords(const QString& pdf);
// The names of the fonts embedded or used (pdffonts), subset prefixes removed.
QStringList PdfFontNames(const QString& pdf);
// pdfinfo's "Pages" figure, or -1.
int PdfPageCount(const QString& pdf);
