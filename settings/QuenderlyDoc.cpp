// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/QuenderlyDoc.h"

#include "settings/PrinterSettings.h"

// Holds the in-memory side of the print settings record: plain getters and setters over the
// fields, plus the cached page figures. Setters that bear on layout clear m_metricsValid, and the
// next GetLinesPerPage or GetCharsPerLine runs ComputeMetrics to fill both figures again.
// Orientation is the exception, since it is read from and written to the printer settings object
// instead of a field here. Both injected pointers may be null, and the orientation accessors then
// return false.
CQuenderlyDoc::CQuenderlyDoc(ISettingsStore* store, IPrinterSettings* printer)
    : m_store(store), m_printer(printer) {}

namespace {

// The overload is picked by the type of out, which must not be null. Reading a field cannot fail,
// so the result is constant.
bool Read(int value, int* out) {
    *out = value;
    return true;
}

bool Read(double value, double* out) {
    *out = value;
    return true;
}

// T is deduced from both arguments, so a value whose type differs from the field's does not
// compile instead of being converted silently.
template <typename T> bool Store(T& field, T value) {
    field = value;
    return true;
}

// Clears the flag even when the value is unchanged, and computes nothing itself: setting all four
// margins in a row costs one ComputeMetrics, at the next request for a figure.
template <typename T> bool StoreAndInvalidate(T& field, T value, int& metricsValid) {
    field = value;
    metricsValid = 0;
    return true;
}

} // namespace

bool CQuenderlyDoc::GetTopMargin(double* out) const {
    return Read(m_topMargin, out);
}
bool CQuenderlyDoc::SetTopMargin(double value) {
    return StoreAndInvalidate(m_topMargin, value, m_metricsValid);
}
bool CQuenderlyDoc::GetBottomMargin(double* out) const {
    return Read(m_bottomMargin, out);
}
bool CQuenderlyDoc::SetBottomMargin(double value) {
    return StoreAndInvalidate(m_bottomMargin, value, m_metricsValid);
}
bool CQuenderlyDoc::GetLeftMargin(double* out) const {
    return Read(m_leftMargin, out);
}
bool CQuenderlyDoc::SetLeftMargin(double value) {
    return StoreAndInvalidate(m_leftMargin, value, m_metricsValid);
}
bool CQuenderlyDoc::GetRightMargin(double* out) const {
    return Read(m_rightMargin, out);
}
bool CQuenderlyDoc::SetRightMargin(double value) {
    return StoreAndInvalidate(m_rightMargin, value, m_metricsValid);
}

// The live orientation belongs to the application's printer settings; both directions
// mark the figures stale because the printer may have changed under us.
bool CQuenderlyDoc::GetOrientation(int* out) {
    // Cleared before the printer is asked, so a failed read also leaves the figures stale.
    // ComputeMetrics calls this method itself and therefore sets the flag only at its end.
    m_metricsValid = 0;
    bool landscape = false;
    // On failure out keeps its old value; ComputeMetrics relies on this by filling its variable
    // with m_orientation first.
    if (m_printer == nullptr || !m_printer->GetLandscape(landscape))
        return false;
    *out = landscape ? ORIENT_LANDSCAPE : ORIENT_PORTRAIT;
    return true;
}

bool CQuenderlyDoc::SetOrientation(int value) {
    // LoadFrom writes margins, rows and columns straight into the fields, so its call to this
    // method or to GetOrientation is what marks the figures stale after a load.
    m_metricsValid = 0;
    if (m_printer == nullptr)
        return false;
    // Any value but ORIENT_LANDSCAPE selects portrait. m_orientation is not updated here; LoadFrom
    // assigns it separately.
    return m_printer->SetLandscape(value == ORIENT_LANDSCAPE);
}

bool CQuenderlyDoc::GetUseDefaultOrientation(int* out) const {
    return Read(m_useDefaultOrientation, out);
}
bool CQuenderlyDoc::SetUseDefaultOrientation(int value) {
    // Takes effect at the next load: non-zero then takes the orientation from the printer, zero
    // hands the stored one to it.
    return Store(m_useDefaultOrientation, value);
}
bool CQuenderlyDoc::GetPrintOddPages(int* out) const {
    return Read(m_printOddPages, out);
}
bool CQuenderlyDoc::SetPrintOddPages(int value) {
    return Store(m_printOddPages, value);
}
bool CQuenderlyDoc::GetPrintEvenPages(int* out) const {
    return Read(m_printEvenPages, out);
}
bool CQuenderlyDoc::SetPrintEvenPages(int value) {
    return Store(m_printEvenPages, value);
}
bool CQuenderlyDoc::GetReverseOrder(int* out) const {
    return Read(m_reverseOrder, out);
}
bool CQuenderlyDoc::SetReverseOrder(int value) {
    return Store(m_reverseOrder, value);
}
bool CQuenderlyDoc::GetSwapMargins(int* out) const {
    return Read(m_swapMargins, out);
}
bool CQuenderlyDoc::SetSwapMargins(int value) {
    // The figures stay valid because ComputeMetrics uses only the sum of the left and right
    // margins for the width, which an exchange would not alter.
    return Store(m_swapMargins, value);
}
bool CQuenderlyDoc::GetRows(int* out) const {
    return Read(m_rows, out);
}
bool CQuenderlyDoc::SetRows(int value) {
    return StoreAndInvalidate(m_rows, value, m_metricsValid);
}
bool CQuenderlyDoc::GetColumns(int* out) const {
    return Read(m_columns, out);
}
bool CQuenderlyDoc::SetColumns(int value) {
    return StoreAndInvalidate(m_columns, value, m_metricsValid);
}
bool CQuenderlyDoc::GetPageBreakOption(int* out) const {
    return Read(m_pageBreakOption, out);
}
bool CQuenderlyDoc::SetPageBreakOption(int value) {
    return Store(m_pageBreakOption, value);
}
bool CQuenderlyDoc::GetHeaderOptions(int* out) const {
    return Read(m_headerOptions, out);
}
bool CQuenderlyDoc::SetHeaderOptions(int value) {
    return StoreAndInvalidate(m_headerOptions, value, m_metricsValid);
}
bool CQuenderlyDoc::GetFooterOptions(int* out) const {
    return Read(m_footerOptions, out);
}
bool CQuenderlyDoc::SetFooterOptions(int value) {
    return StoreAndInvalidate(m_footerOptions, value, m_metricsValid);
}
bool CQuenderlyDoc::GetPointHeight(int* out) const {
    return Read(m_pointHeight, out);
}
bool CQuenderlyDoc::SetPointHeight(int value) {
    return StoreAndInvalidate(m_pointHeight, value, m_metricsValid);
}
bool CQuenderlyDoc::GetPointWidth(int* out) const {
    return Read(m_pointWidth, out);
}
bool CQuenderlyDoc::SetPointWidth(int value) {
    return StoreAndInvalidate(m_pointWidth, value, m_metricsValid);
}
bool CQuenderlyDoc::GetOnlyFixedPitch(int* out) const {
    return Read(m_onlyFixedPitch, out);
}
bool CQuenderlyDoc::SetOnlyFixedPitch(int value) {
    return Store(m_onlyFixedPitch, value);
}
bool CQuenderlyDoc::GetLineWrapOption(int* out) const {
    return Read(m_lineWrapOption, out);
}
bool CQuenderlyDoc::SetLineWrapOption(int value) {
    return StoreAndInvalidate(m_lineWrapOption, value, m_metricsValid);
}
bool CQuenderlyDoc::GetPrintWrapArrow(int* out) const {
    return Read(m_printWrapArrow, out);
}
bool CQuenderlyDoc::SetPrintWrapArrow(int value) {
    // Only the value 1 doubles the gutter on both sides. With a virtual page 5000 wide and
    // characters of 50, a row holds (5000 - 200) / 50 = 96 characters instead of 98.
    return StoreAndInvalidate(m_printWrapArrow, value, m_metricsValid);
}
bool CQuenderlyDoc::GetOnlyDefaultTab(int* out) const {
    return Read(m_onlyDefaultTab, out);
}
bool CQuenderlyDoc::SetOnlyDefaultTab(int value) {
    return StoreAndInvalidate(m_onlyDefaultTab, value, m_metricsValid);
}

int CQuenderlyDoc::GetViewWarnings() const {
    return m_viewWarnings;
}
int CQuenderlyDoc::GetPrintRowNumbers() const {
    return m_printRowNumbers;
}
void CQuenderlyDoc::SetPrintRowNumbers(int value) {
    m_printRowNumbers = value;
}
int CQuenderlyDoc::GetHighlighting() const {
    // Only the reading is limited: a stored 7 reads as 0 here, yet SaveSettings takes the field
    // directly and writes 7.
    return m_highlighting >= 0 && m_highlighting <= 2 ? m_highlighting : 0;
}
void CQuenderlyDoc::SetHighlighting(int value) {
    m_highlighting = value;
}
int CQuenderlyDoc::GetRowNumbersGray() const {
    return m_rowNumbersGray;
}
void CQuenderlyDoc::SetRowNumbersGray(int value) {
    m_rowNumbersGray = value;
}
bool CQuenderlyDoc::GetNumbers(int* out) const {
    return Read(m_numbers, out);
}
bool CQuenderlyDoc::SetNumbers(int value) {
    return Store(m_numbers, value);
}
bool CQuenderlyDoc::GetFormFeed(int* out) const {
    return Read(m_formFeed, out);
}
bool CQuenderlyDoc::SetFormFeed(int value) {
    return Store(m_formFeed, value);
}
bool CQuenderlyDoc::GetContents(int* out) const {
    return Read(m_contents, out);
}
bool CQuenderlyDoc::SetContents(int value) {
    return Store(m_contents, value);
}
bool CQuenderlyDoc::IsMetricsValid() const {
    return m_metricsValid != 0;
}
bool CQuenderlyDoc::SetMetricsValid(int value) {
    // Passing 0 forces a recomputation, which is needed after editing m_printerFont directly,
    // since no setter sees that change. A non-zero value declares the present figures current
    // without computing them.
    return Store(m_metricsValid, value);
}
bool CQuenderlyDoc::GetExtensionsChanged(int* out) const {
    return Read(m_extensionsChanged, out);
}
bool CQuenderlyDoc::SetExtensionsChanged(int value) {
    return Store(m_extensionsChanged, value);
}

bool CQuenderlyDoc::GetLinesPerPage(int* out) {
    // The result of ComputeMetrics is not passed on, so true does not prove fresh figures; before
    // the first success the figure is 0. After a failure each call tries again.
    if (m_metricsValid == 0)
        ComputeMetrics();
    *out = m_linesPerPage;
    return true;
}

bool CQuenderlyDoc::GetCharsPerLine(int* out) {
    if (m_metricsValid == 0)
        ComputeMetrics();
    *out = m_charsPerLine;
    return true;
}

bool CQuenderlyDoc::OnSaveSettings() {
    return SaveSettings();
}

void CQuenderlyDoc::OnToggleWarnings() {
    // Any non-zero value turns to 0, so a loaded 5 goes to 0 and then to 1. The change stays in
    // memory until SaveSettings runs.
    m_viewWarnings = m_viewWarnings == 0 ? 1 : 0;
}
