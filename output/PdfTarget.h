// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "interfaces/Error.h"
#include "output/PrivateFolder.h"
#include "output/RemoveOnSignal.h"
#include "output/TargetEntry.h"

// File names here are the system's bytes, kept as they are: a name that is not valid
// UTF-8 is written under its own bytes.

// Why a PDF target is refused before anything is printed; empty when it may be written.
// "-" is standard output. Only a regular file or a new name is written: devices, FIFOs,
// sockets and folders are refused, and so is a file the user may not write. A symbolic
// link is followed to the file it names, except one in a sticky folder others may write
// that belongs to neither the user nor the folder's owner (the kernel's protected_symlinks
// rule). A target that is one of the inputs (also through
// a link) or an existing file that is not a PDF is never overwritten; an empty file holds
// nothing to lose and is allowed.
Error CheckPdfTarget(const std::string& target, const std::vector<std::string>& inputs);

// True for "-", and for a name of the process's own standard output when that is a pipe or
// a socket (-o /dev/stdout | wc): such a stream gets the PDF once it is whole, as "-" does.
bool NamesStandardOutput(const std::string& target);

// True when path holds a complete PDF: it starts with %PDF-, its cross-reference table or
// stream sits where its trailer says, and it ends with %%EOF. A write that lost bytes (a full
// disk) shifts the table or cuts the tail, so it fails here.
bool IsCompletePdf(const std::string& path);
bool IsCompletePdf(int fd);

// Why writing into path failed, as the system's errno: a write of a little more shows the
// error (a full disk, a size limit) that the PDF writer met. 0 when no write fails.
int WriteFailureErrno(const std::string& path);
int WriteFailureErrno(int fd);

// A PDF written under a temporary name and put in place only when the job succeeded, so no
// partial file is ever left at the target: beside the file the target names, renamed over
// it (a link stays a link), or in a private folder and copied to standard output ("-").
// The target is resolved and checked once, when the temporary file is made, and its folder
// held from then on: the rename happens in that folder, and only when the target still names
// the file checked then.
class CPdfTarget {
public:
    explicit CPdfTarget(std::string target, std::vector<std::string> inputs = {});
    ~CPdfTarget(); // removes the temporary file unless committed
    CPdfTarget(const CPdfTarget&) = delete;
    CPdfTarget& operator=(const CPdfTarget&) = delete;

    // Checks the target as CheckPdfTarget does and creates the temporary file (empty, mode
    // 0600) beside the file it names.
    Error Create();
    const std::string& TemporaryPath() const { return m_temporary; }
    // The temporary file, open for reading and writing while it is held.
    int Descriptor() const { return m_fd; }
    const std::string& Target() const { return m_target; }

    // Checks the written file, flushes it to disk and renames it over the target (or copies
    // it to standard output).
    Error Commit();
    // Removes the temporary file.
    void Discard();

private:
    Error CommitToStandardOutput();
    bool TargetUnchanged() const;

    std::string m_target;
    std::vector<std::string> m_inputs;
    bool m_toStandardOutput = false; // NamesStandardOutput
    CTargetEntry m_entry;            // the folder the target's file is in, held open, and its name
    struct stat m_found {};          // the target's file when it was checked
    bool m_existed = false;
    std::string m_temporary;     // its path, for messages and the signal guard
    std::string m_temporaryName; // its name in the held folder
    int m_fd = -1;               // held open, so the file can be named through /proc/self/fd
    CPrivateFolder m_folder;
    std::unique_ptr<CRemoveOnSignal> m_guard; // an interrupted run leaves no temporary file
};
