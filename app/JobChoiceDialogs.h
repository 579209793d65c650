// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>

#include "platform/PrintDialogs.h"

class CQuenderlyDoc;

// The print dialogs as the view offers them: odd or even pages, reverse order and pages
// per sheet chosen in the print dialog are applied to the job that follows, through the
// settings record, and EndJob puts the record back, so the settings stay as they were.
class CJobChoiceDialogs : public IPrintDialogs {
public:
    explicit CJobChoiceDialogs(CQuenderlyDoc& doc) : m_doc(doc) {}
    ~CJobChoiceDialogs() override;

    // The dialogs asked; nullptr gives Qt's.
    void SetInner(IPrintDialogs* inner) { m_inner = inner; }

    bool Print(QPrinter& printer, PageSpans& pages, QWidget* parent) override;
    bool PageSetup(QPrinter& printer, QWidget* parent) override;
    QString PdfFileName(QWidget* parent) override;

    // The job that used the choices ended.
    void EndJob();

private:
    struct Saved {
        int odd = 1;
        int even = 1;
        int reverse = 0;
        int rows = 1;
        int columns = 1;
    };

    IPrintDialogs& Inner();
    void Apply(const DialogJobChoices& choices);

    CQuenderlyDoc& m_doc;
    IPrintDialogs* m_inner = nullptr;
    std::unique_ptr<IPrintDialogs> m_qt;
    std::optional<Saved> m_saved;
};
