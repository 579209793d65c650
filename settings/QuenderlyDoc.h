// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "interfaces/LogFont.h"
#include "settings/Options.h"

class ISettingsStore;
class IPrinterSettings;

struct ExtensionEntry {
    std::string m_name; // without the dot, compared byte for byte
    int m_tabSpacing = 0;
    // The language its files are highlighted as, by the highlighter's name for it; empty
    // chooses one from the file's name and content.
    std::string m_language{};
    bool operator==(const ExtensionEntry&) const = default;
};

// The one document: the print settings record, its persistence and the printable area.
// The store and the printer settings are injected (the program's or a test's fakes).
class CQuenderlyDoc {
public:
    CQuenderlyDoc(ISettingsStore* store = nullptr, IPrinterSettings* printer = nullptr);

    void SetStore(ISettingsStore* store) { m_store = store; }
    void SetPrinterSettings(IPrinterSettings* printer) { m_printer = printer; }
    ISettingsStore* GetStore() const { return m_store; }
    IPrinterSettings* GetPrinterSettings() const { return m_printer; }

    // Accessors: getters write to out and return true; setters store without checks.
    bool GetTopMargin(double* out) const;
    bool SetTopMargin(double value);
    bool GetBottomMargin(double* out) const;
    bool SetBottomMargin(double value);
    bool GetLeftMargin(double* out) const;
    bool SetLeftMargin(double value);
    bool GetRightMargin(double* out) const;
    bool SetRightMargin(double value);
    bool GetOrientation(int* out);
    bool SetOrientation(int value);
    bool GetUseDefaultOrientation(int* out) const;
    bool SetUseDefaultOrientation(int value);
    bool GetPrintOddPages(int* out) const;
    bool SetPrintOddPages(int value);
    bool GetPrintEvenPages(int* out) const;
    bool SetPrintEvenPages(int value);
    bool GetReverseOrder(int* out) const;
    bool SetReverseOrder(int value);
    bool GetSwapMargins(int* out) const;
    bool SetSwapMargins(int value);
    bool GetRows(int* out) const;
    bool SetRows(int value);
    bool GetColumns(int* out) const;
    bool SetColumns(int value);
    bool GetPageBreakOption(int* out) const;
    bool SetPageBreakOption(int value);
    bool GetHeaderOptions(int* out) const;
    bool SetHeaderOptions(int value);
    bool GetFooterOptions(int* out) const;
    bool SetFooterOptions(int value);
    bool GetPointHeight(int* out) const;
    bool SetPointHeight(int value);
    bool GetPointWidth(int* out) const;
    bool SetPointWidth(int value);
    bool GetOnlyFixedPitch(int* out) const;
    bool SetOnlyFixedPitch(int value);
    bool GetLineWrapOption(int* out) const;
    bool SetLineWrapOption(int value);
    bool GetPrintWrapArrow(int* out) const;
    bool SetPrintWrapArrow(int value);
    bool GetOnlyDefaultTab(int* out) const;
    bool SetOnlyDefaultTab(int value);
    int GetViewWarnings() const;
    int GetPrintRowNumbers() const;
    void SetPrintRowNumbers(int value);
    int GetRowNumbersGray() const;
    void SetRowNumbersGray(int value);
    // 0 off, 1 weights for black-and-white printers, 2 weights and colours; anything
    // else reads as off.
    int GetHighlighting() const;
    void SetHighlighting(int value);
    bool GetNumbers(int* out) const;
    bool SetNumbers(int value);
    bool GetFormFeed(int* out) const;
    bool SetFormFeed(int value);
    // 1: the job begins with sheets that list its files (absent in older files: 0).
    bool GetContents(int* out) const;
    bool SetContents(int value);
    bool IsMetricsValid() const;
    bool SetMetricsValid(int value);
    bool GetExtensionsChanged(int* out) const;
    bool SetExtensionsChanged(int value);

    // Derived figures; computed lazily while m_metricsValid is clear. When the computation
    // fails (rows or columns below 1, no printer, a font too small to measure) the previous
    // figures are delivered and the flag stays clear.
    bool GetLinesPerPage(int* out);
    bool GetCharsPerLine(int* out);

    // Extension table lookups. GetDefaultTabSpacing fails only on the empty table the
    // record has before it is first loaded.
    bool GetDefaultTabSpacing(int* out) const;
    bool FindTabSpacing(const std::string& extension, int* out) const;
    // The language of the first row of the extension; empty when none is chosen there.
    std::string FindLanguage(const std::string& extension) const;
    int CompareExtensionOrder(const std::string& a, const std::string& b) const;
    bool AreExtensionsListed(const std::string& a, const std::string& b) const;

    // Persistence and the printable area.
    bool LoadSettings();
    bool SaveSettings();
    bool RemoveSettings();
    bool ComputeMetrics();

    // Document commands.
    // False when the store did not keep the record; the store's LastError says why.
    bool OnSaveSettings();
    void OnToggleWarnings();
    bool OnUpdateToggleWarnings() const { return m_viewWarnings != 0; } // check mark

    // The record. The font and the extension table are edited directly by their pages.
    LogFont m_printerFont;
    std::vector<ExtensionEntry> m_extensions;
    int m_lineWrapOption = WRAP_WORDS;
    int m_printWrapArrow = 1;
    int m_headerOptions = 0x103;
    int m_footerOptions = 0x0FC;
    double m_topMargin = 20.0;
    double m_bottomMargin = 15.0;
    double m_leftMargin = 15.0;
    double m_rightMargin = 15.0;
    int m_swapMargins = 0;
    int m_rows = 1;
    int m_columns = 2;
    int m_pageBreakOption = BREAK_SAME_NAME;
    int m_pointHeight = 8;
    int m_pointWidth = 0;
    int m_onlyFixedPitch = 1;
    int m_useDefaultOrientation = 0;
    int m_orientation = ORIENT_LANDSCAPE;
    int m_printOddPages = 1;
    int m_printEvenPages = 1;
    int m_reverseOrder = 0;
    int m_metricsValid = 0;
    int m_onlyDefaultTab = 0;
    int m_extensionsChanged = 0;
    int m_linesPerPage = 0;
    int m_charsPerLine = 0;
    int m_viewWarnings = 1;
    int m_printRowNumbers = 1;
    int m_rowNumbersGray = 0;
    int m_highlighting = 0;
    int m_numbers = NUMBERS_ROWS;
    int m_formFeed = FORMFEED_SHOW;
    int m_contents = 0;

private:
    void LoadFrom(ISettingsStore& store);

    ISettingsStore* m_store;
    IPrinterSettings* m_printer;
};

// Margin text: "%gmm" with a '.' decimal point when writing; when reading, the longest
// leading decimal number (accepting '.' or the locale's separator), 0 when there is none.
std::string FormatMargin(double mm);
double ParseMargin(const std::string& text);
// A length as typed in a margin box: a decimal number ('.' or the locale's separator,
// optional exponent) with an optional unit, "mm", "cm" or "in" (any case, blanks
// around), in millimetres; nothing for anything else, an empty text too.
std::optional<double> ParseTypedLength(const std::string& text);
