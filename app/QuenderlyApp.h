// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>

#include <QObject>

#include "app/ScreenFit.h"
#include "platform/QtMessageBox.h"
#include "settings/QuenderlyDoc.h"

class CInputCopies;
class CMainFrame;
class CQtPrinterSettings;
class ISettingsStore;
struct CCommandLine;

// The application: the one document on the injected store and printer, the main window,
// start-up for a command line, and the About and Print Setup commands.
class CQuenderlyApp : public QObject {
    Q_OBJECT
public:
    // messages replaces the Qt message boxes (tests answer them); nullptr keeps them.
    CQuenderlyApp(ISettingsStore& store, CQtPrinterSettings& printer,
                  IMessageBox* messages = nullptr, QObject* parent = nullptr);
    ~CQuenderlyApp() override;

    // Start-up. Interactive: the window is shown and nothing is returned (run the event
    // loop). A print without a window (-p, -o, -d) is not this program's: no window is
    // built and the usage error's status comes back.
    std::optional<int> InitInstance(const CCommandLine& line);

    CQuenderlyDoc& Document() { return m_doc; }
    CMainFrame* MainFrame() const { return m_frame.get(); }
    CQtMessageBox& Messages() { return m_messages; }
    // The message boxes in use: the replacement if there is one.
    IMessageBox& MessageBox() { return m_override ? *m_override : m_messages; }

    void OnAppAbout();
    void OnFilePrintSetup();
    // What keeps the window's dialogs on the screen.
    CScreenFit& ScreenFit() { return m_screenFit; }

private:
    CQtPrinterSettings& m_printer;
    CQuenderlyDoc m_doc;
    CQtMessageBox m_messages;
    IMessageBox* m_override;
    CScreenFit m_screenFit;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CInputCopies> m_inputs; // copies of standard input and pipes
};
