#include "app/QuenderlyApp.h"

#include <QFile>

#include "app/AboutDialog.h"
#include "app/Commands.h"
#include "app/FileDropFilter.h"
#include "app/MainFrame.h"
#include "app/QuenderlyView.h"
#include "cli/CommandLine.h"
#include "platform/QtPrinterSettings.h"

CQuenderlyApp::CQuenderlyApp(ISettingsStore& store, CQtPrinterSettings& printer,
                             IMessageBox* messages, QObject* parent)
    : QObject(parent), m_printer(printer), m_doc(&store, &printer), m_override(messages) {}

CQuenderlyApp::~CQuenderlyApp() = default;

std::optional<int> CQuenderlyApp::InitInstance(const CCommandLine& line) {
    using Action = CCommandLine::Action;
    if (line.m_action == Action::Dde || line.m_action == Action::ShowText ||
        line.m_action == Action::UsageError)
        return line.m_action == Action::UsageError ? 2 : 0; // no window, nothing to do

    const bool printing = line.m_action == Action::PrintAll;
    m_messages.SetHeadless(printing);

    // Created hidden; the view's initial update loads the settings, then builds
    // the pages.
    m_frame = std::make_unique<CMainFrame>(m_doc, MessageBox(), m_printer);
    m_messages.SetParent(m_frame.get());
    connect(m_frame.get(), &CMainFrame::appCommand, this, [this](int command) {
        if (command == ID_APP_ABOUT)
            OnAppAbout();
        else if (command == ID_FILE_PRINT_SETUP)
            OnFilePrintSetup();
    });
    m_frame->InitialUpdate();

    CFilesPage& files = m_frame->View().FilesPage();
    for (const std::string& name : line.m_fileNames)
        files.AddFile(name);

    if (printing) {
        const PrintOutcome outcome = m_frame->View().PrintAllHeadless(
            QFile::decodeName(QByteArray::fromStdString(line.m_outputPdf)),
            QString::fromStdString(line.m_queue));
        return HeadlessExitStatus(outcome, m_frame->View().Job());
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
