// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "interfaces/Error.h"
#include "output/PrivateFolder.h"
#include "output/RemoveOnSignal.h"

// File names here are the system's bytes, kept as they are: a name that is not valid
// UTF-8 is written under its own bytes.

// Why a PDF target is refused before anything is printed; empty when it may be written.
// "-" is standard output. Only a regular file or a new name is written: devices, FIFOs,
// sockets and folders are refused, and so is a file the user may not write. A symbolic
// link is followed to the file it names. A target that is one of the inputs (also through
// a link) or an existing file that is not a PDF is never overwritten; an empty file holds
// nothing to lose and is allowed.
Error CheckPdfTarget(const std::string& target, const std::vector<std::string>& inputs);

// The file a target names once symbolic links are followed (it may not exist yet).
std::string FollowLinks(const std::string& target);

// True when path holds a complete PDF: it starts with %PDF-, its cross-reference table
// sits where its trailer says, and it ends with %%EOF. A write that lost bytes (a full
// disk) shifts the table or cuts the tail, so it fails here.
bool IsCompletePdf(const std::string& path);

// Why writing into path failed, as the system's errno: a write of a little more shows the
// error (a full disk, a size limit) that the PDF writer met. 0 when no write fails.
int WriteFailureErrno(const std::string& path);

// A PDF written under a temporary name and put in place only when the job succeeded, so no
// partial file is ever left at the target: beside the file the target names, renamed over
// it (a link stays a link), or in a private folder and copied to standard output ("-").
class CPdfTarget {
public:
    explicit CPdfTarget(std::string target);
    ~CPdfTarget(); // removes the temporary file unless committed
    CPdfTarget(const CPdfTarget&) = delete;
    CPdfTarget& operator=(const CPdfTarget&) = delete;

    // Creates the temporary file (empty, mode 0600).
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

    std::string m_target;
    std::string m_temporary;
    int m_fd = -1; // held open, so the file can be named through /proc/self/fd
    CPrivateFolder m_folder;
    std::unique_ptr<CRemoveOnSignal> m_guard; // an interrupted run leaves no temporary file
};
