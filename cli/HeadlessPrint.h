// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "job/FileListModel.h"
#include "job/PrintJob.h"
#include "run/JobRunner.h"
#include "settings/QuenderlyDoc.h"
#include "text/StreamMessageBox.h"

class CInputCopies;
class IJobPrinter;
class ISettingsStore;
struct CCommandLine;

// A print run that shows no window (-p, -o, -d): the document on the store, the command
// line's files in a list without widgets, and the job through the PDF writer. It needs no
// Qt; with the PDF stand-in's printer settings and -o it makes no call to the queues
// either, which may then be absent. Messages go to stderr unless a replacement is
// given.
class CHeadlessPrint {
public:
    CHeadlessPrint(ISettingsStore& store, IJobPrinter& printer, IPrintQueues* queues,
                   IMessageBox* messages = nullptr);
    ~CHeadlessPrint();
    CHeadlessPrint(const CHeadlessPrint&) = delete;
    CHeadlessPrint& operator=(const CHeadlessPrint&) = delete;

    // Loads the settings, adds the files, prints them; the exit status.
    int Run(const CCommandLine& line);

    CQuenderlyDoc& Document() { return m_doc; }
    CFileListModel& Files() { return m_files; }
    CPrintJob& Job() { return m_job; }
    CJobRunner& Driver() { return m_driver; }

    // What the command line asks of a print that shows no window.
    static PrintOptions OptionsFor(const CCommandLine& line);

private:
    IMessageBox& Messages() { return m_override ? *m_override : m_messages; }

    CStreamMessageBox m_messages;
    IMessageBox* m_override;
    CQuenderlyDoc m_doc;
    CFileListModel m_files{m_doc};
    CPrintJob m_job;
    CJobRunner m_driver;
    std::unique_ptr<CInputCopies> m_inputs;
};
