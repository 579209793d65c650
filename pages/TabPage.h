// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QWidget>

class CQuenderlyDoc;

// Base of the six tab pages: created hidden inside the tab widget's display area, filled
// from the settings record, and never closed by Enter or Esc. The main window's accelerators
// are window-wide shortcuts, so they run before any control of a page sees the key (a text
// box keeps only the editing keys it claims, Delete among them).
class CTabPage : public QWidget {
    Q_OBJECT
public:
    explicit CTabPage(unsigned templateId, QWidget* parent = nullptr);

    // Creates the page's controls as a hidden child of parent, placed at rect.
    virtual bool CreatePage(const QRect& rect, QWidget* parent, CQuenderlyDoc* doc);

    virtual void RefreshFromSettings() {}
    virtual void OnPrinterChanged() {}

    CQuenderlyDoc* GetDocument() const { return m_pDoc; }
    unsigned GetTemplateId() const { return m_templateId; }

protected:
    // Builds the controls; the base hides the page and moves it to m_rect. Pages call the
    // base first, then set up their controls and call RefreshFromSettings.
    virtual bool OnInitDialog();
    void keyPressEvent(QKeyEvent* event) override; // Enter and Esc do nothing

    CQuenderlyDoc* m_pDoc = nullptr;
    QRect m_rect;
    unsigned m_templateId;
};
