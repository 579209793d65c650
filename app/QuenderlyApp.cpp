// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QuenderlyApp.h"

#include <QApplication>
#include <QFile>

#include "app/AboutDialog.h"
#include "app/Commands.h"
#include "app/FileDropFilter.h"
#include "app/MainFrame.h"
#include "app/QuenderlyView.h"
#include "cli/CommandLine.h"
#include "engine/Encoding.h"
#include "output/InputCopies.h"
#include "platform/QtPrinterSettings.h"
#include "resources/StringTable.h"

CQuenderlyApp::CQuenderlyApp(ISettingsStore& store, CQtPrinterSettings& printer,
                             IMessageBox* messages, QObject* parent)
    : QObject(parent), m_printer(printer), m_doc(&store, &printer), m_override(messages) {}

CQuenderlyApp::~CQuenderlyApp() {
    if (qApp)
        qApp->removeEventFilter(&m_screenFit);
}

std::optional<int> CQuenderlyApp::InitInstance(const CCommandLine& line) {
    using Action = CCommandLine::Action;
    if (line.EndsAtOnce())
        return line.TextExitStatus(); // no window, nothing to do

    // Checked when the command line was read.
    SetForcedEncoding(line.m_encoding);

    // A print without a window is the command's; main refuses it with a usage message.
    if (line.m_action == Action::PrintAll)
        return 2;

    // Every dialog of the window, Qt's own too, stays on the screen.
    qApp->installEventFilter(&m_screenFit);
    // Created hidden; the view's initial update loads the settings, then builds the pages.
    m_frame = std::make_unique<CMainFrame>(m_doc, MessageBox(), m_printer);
    m_messages.SetParent(m_frame.get());
    connect(m_frame.get(), &CMainFrame::appCommand, this, [this](int command) {
        if (command == ID_APP_ABOUT)
            OnAppAbout();
        else if (command == ID_FILE_PRINT_SETUP)
            OnFilePrintSetup();
    });
    m_frame->InitialUpdate();
    // The table's default row is never loaded from the store, so --tab is applied here.
    if (line.m_tabSpacing > 0 && !m_doc.m_extensions.empty())
        m_doc.m_extensions.front().m_tabSpacing = line.m_tabSpacing;

    // Standard input and pipes are copied once, so the job can read them twice.
    CFilesPage& files = m_frame->View().FilesPage();
    m_inputs = std::make_unique<CInputCopies>(line.m_title);
    for (const std::string& name : line.m_fileNames) {
        std::string path;
        if (const Error error = m_inputs->Resolve(name, path); error.Failed()) {
            m_messages.Show(ErrorText(error), LoadResString(IDS_APP_TITLE), MB_OK);
            continue;
        }
        files.AddFile(path);
    }

    m_frame->Drops().SetEnabled(true);
    m_frame->LoadWindowPlacement();
    m_frame->show();
    return std::nullopt;
}

void CQuenderlyApp::OnAppAbout() {
    CAboutDialog about(m_frame.get());
    about.exec();
}

void CQuenderlyApp::OnFilePrintSetup() {
    if (m_frame)
        m_frame->View().OnPrintSetup();
}
